/*
 * Judges a database copy in two steps. einstellungsstandLesen() reads the row count and version
 * and keeps an error in its result instead of raising it; programmdatenbankPruefen() later turns
 * that result into a version or an exception. The texts are loaded only in the second step, so the
 * reading needs nothing but the copy.
 */
#include "backup/programmdatenbank.h"

#include "frame/fehlerursache.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "schema/schritte.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString quelltext(const char* eigenschaft) {
    return textladen(QStringLiteral("rsichern"), QStringLiteral("quelle"),
                     QString::fromUtf8(eigenschaft));
}

} // namespace

Einstellungsstand einstellungsstandLesen(const QString& kopie) {
    Einstellungsstand stand;
    try {
        const db::EigeneVerbindung verbindung(kopie);
        // Gives 0 for an empty result as well as for NULL; a failed query throws and ends the
        // whole reading.
        const auto zahl = [&](const QString& sql) {
            QSqlQuery abfrage(verbindung.datenbank());
            abfrage.setForwardOnly(true);
            if (!abfrage.exec(sql)) throw Fehler::ausSqlFehler(abfrage.lastError());
            return abfrage.next() ? abfrage.value(0).toInt() : 0;
        };
        stand.zeilen = zahl(QStringLiteral("SELECT count(*) FROM Einstellungen"));
        // A copy without the row holds no version.
        if (stand.zeilen > 0)
            stand.version = zahl(QStringLiteral("SELECT max(coalesce(datenbankversion3, 0)) "
                                                "FROM Einstellungen"));
    } catch (const Fehler& fehler) {
        stand.fehler = fehler;
    }
    return stand;
}

int programmdatenbankPruefen(const QString& name, const Einstellungsstand& stand) {
    const QString datei = QDir::toNativeSeparators(name);
    // Has to come before the row count: a failed first query leaves `zeilen` at 0, which would
    // otherwise be reported as a missing row.
    if (stand.fehler) {
        // A format error passes on unchanged; any other kind becomes one, with its cause in
        // brackets.
        if (stand.fehler->art() == Fehlerart::format) throw *stand.fehler;
        throw Fehler(fehlernummer::unbekanntesFormat, quelltext("fremd").arg(datei) +
                                                          QStringLiteral(" (") +
                                                          fehlerursache(*stand.fehler) + u')');
    }
    if (stand.zeilen == 0)
        throw Fehler(fehlernummer::unbekanntesFormat, quelltext("ohneZeile").arg(datei));
    // Only a newer version is refused. An equal or older one is returned, down to 0 where the
    // column holds NULL.
    if (stand.version > aktualisierung::aktuelleVersion)
        throw Fehler(fehlernummer::unbekanntesFormat, quelltext("version")
                                                          .arg(datei)
                                                          .arg(stand.version)
                                                          .arg(aktualisierung::aktuelleVersion));
    return stand.version;
}
