/*
 * Answers questions about a master-data table's numbers and keys with short queries on the
 * database file. It keeps no state between calls and catches no database error, so the caller
 * handles a failed read.
 */
#include "masterdata/nummerierung.h"

#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"

#include <algorithm>

int neueNummer(const QString& datei, const Stammseite& seite) {
    const QVariant hoechste = db::wert(
        datei,
        QStringLiteral("Select top 1 nummer from %1 order by nummer desc").arg(seite.tabelle));
    if (hoechste.isNull()) return 1;
    const qint64 nummer = hoechste.toLongLong();
    // A highest number of 998 proposes 999; from 999 on it is 0.
    return nummer < 999 ? int(nummer + 1) : 0;
}

bool wirdVerwendet(const QString& datei, const Stammseite& seite, qint64 schluessel) {
    // An empty condition would leave the query below ending in a bare "where".
    if (seite.referenzbedingung.isEmpty()) return false;
    return !db::wert(datei, QStringLiteral("Select top 1 Lnummer from Wiegungen where ") +
                                seite.referenzbedingung.arg(schluessel))
                .isNull();
}

bool nummerEingebaut(const QString& datei, const Stammseite& seite, int nummer) {
    const QList<Indexdefinition> indizes = Schema(datei).indizes(seite.tabelle);
    // Only a unique index on nummer alone counts: one that spans a second field would still let
    // the same number occur twice.
    const bool eindeutig = std::any_of(indizes.cbegin(), indizes.cend(), [](const auto& index) {
        return index.eindeutig && index.felder.size() == 1 &&
               index.felder.first().compare(QLatin1String("nummer"), Qt::CaseInsensitive) == 0;
    });
    if (!eindeutig) return false;
    return !db::wert(datei,
                     QStringLiteral("Select top 1 Lnummer from %1 where nummer = ? and Aktiv = -1")
                         .arg(seite.tabelle),
                     {nummer})
                .isNull();
}
