#include "masterdata/nummerierung.h"

#include "platform/datenbank.h"

int neueNummer(const QString& datei, const Stammseite& seite) {
    const QVariant hoechste = db::wert(
        datei,
        QStringLiteral("Select top 1 nummer from %1 order by nummer desc").arg(seite.tabelle));
    if (hoechste.isNull()) return 1;
    const qint64 nummer = hoechste.toLongLong();
    return nummer < 999 ? int(nummer + 1) : 0;
}

bool wirdVerwendet(const QString& datei, const Stammseite& seite, qint64 schluessel) {
    if (seite.referenzbedingung.isEmpty()) return false;
    return !db::wert(datei, QStringLiteral("Select top 1 Lnummer from Wiegungen where ") +
                                seite.referenzbedingung.arg(schluessel))
                .isNull();
}
