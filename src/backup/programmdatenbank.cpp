#include "backup/programmdatenbank.h"

#include "frame/fehlerursache.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "schema/schritte.h"

#include <QDir>

namespace {

QString quelltext(const char* eigenschaft) {
    return textladen(QStringLiteral("rsichern"), QStringLiteral("quelle"),
                     QString::fromUtf8(eigenschaft));
}

} // namespace

void programmdatenbankPruefen(const QString& name, const QString& kopie) {
    const QString datei = QDir::toNativeSeparators(name);
    int version = 0;
    try {
        if (db::wert(kopie, QStringLiteral("SELECT count(*) FROM Einstellungen")).toInt() == 0)
            throw Fehler(fehlernummer::unbekanntesFormat, quelltext("ohneZeile").arg(datei));
        version = db::wert(kopie, QStringLiteral("SELECT max(coalesce(datenbankversion3, 0)) "
                                                 "FROM Einstellungen"))
                      .toInt();
    } catch (const Fehler& fehler) {
        if (fehler.art() == Fehlerart::format) throw;
        throw Fehler(fehlernummer::unbekanntesFormat, quelltext("fremd").arg(datei) +
                                                          QStringLiteral(" (") +
                                                          fehlerursache(fehler) + u')');
    }
    if (version > aktualisierung::aktuelleVersion)
        throw Fehler(
            fehlernummer::unbekanntesFormat,
            quelltext("version").arg(datei).arg(version).arg(aktualisierung::aktuelleVersion));
}
