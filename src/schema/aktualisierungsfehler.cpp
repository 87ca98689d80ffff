#include "schema/aktualisierungsfehler.h"

#include "frame/datenbestand.h"
#include "frame/fehlerursache.h"

#include "frame/sprachwerte.h"
#include "frame/start.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/zeichenketten.h"
#include "schema/schrittoperationen.h"

namespace aktualisierung {

// Shows the message for the error and ends the program early, except for a column that exists
// already: then the start goes on with the database as it is.
void fehlerMelden(const Fehler& fehler, short version) {
    const QString neustart = QStringLiteral("\n\nDas Programm muss neu gestartet werden.");
    const QString nichtGeoeffnet = QStringLiteral("Die Datenbank '") + hauptdatenbank() +
                                   QStringLiteral("' kann nicht geöffnet werden.\n\n");
    switch (fehler.nummer()) {
    case fehlernummer::feldVorhanden:
        meldung::MsgBox(QStringLiteral("Die Versionsnummer Ihrer Datenbank entspricht nicht den "
                                       "Tabellenfeldern.\n\n") +
                            mitPunkt(fehlerursache(fehler)),
                        meldung::Critical, sprache.titelbedienungsfehler);
        return;
    case fehlernummer::datentraegerFehler:
    case fehlernummer::unbekanntesFormat:
        meldung::MsgBox(nichtGeoeffnet + mitPunkt(fehlerursache(fehler)) + neustart,
                        meldung::Critical, sprache.titelbedienungsfehler);
        break;
    case fehlernummer::dateiNichtOeffenbar:
    case fehlernummer::tabelleGesperrt:
        meldung::MsgBox(nichtGeoeffnet +
                            QStringLiteral("Mögliche Ursachen sind:\n"
                                           "-Die Datenbank ist schreibgeschützt\n"
                                           "-Die Datenbank ist bereits geöffnet\n"
                                           "-Sie haben keine Berechtigung, auf dieses Laufwerk "
                                           "zu schreiben") +
                            neustart,
                        meldung::Critical, sprache.titelbedienungsfehler);
        break;
    case fehlernummer::sperreNichtMoeglich:
        meldung::MsgBox(QStringLiteral("Für die Anpassung der Datenbank '") + hauptdatenbank() +
                            QStringLiteral("' auf die Datenbankversion ") +
                            QString::number(version + 1) +
                            QStringLiteral(" muss das Programm beendet und neu gestartet "
                                           "werden.\n\nDiese Meldung kann auch mehrmals "
                                           "auftreten."),
                        meldung::Information, sprache.titelinformation);
        break;
    default:
        meldung::MsgBox(QStringLiteral("Bei der Anpassung der Datenbank '") + hauptdatenbank() +
                            QStringLiteral("' auf die Datenbankversion ") +
                            QString::number(version + 1) + QStringLiteral(" ist ein Fehler ") +
                            QString::number(fehler.nummer()) + QStringLiteral(" aufgetreten.\n\n") +
                            mitPunkt(fehlerursache(fehler)) + neustart,
                        meldung::Critical, sprache.titelbedienungsfehler);
        break;
    }
    programmbeenden();
}

void ohneEinstellungszeileMelden() {
    meldung::MsgBox(QStringLiteral("Die Datenbank '") + hauptdatenbank() +
                        QStringLiteral("' hat keine Einstellungen: die Tabelle 'Einstellungen' "
                                       "hat keine Zeile.\n\nErsetzen Sie die Datei durch eine "
                                       "Sicherung."),
                    meldung::Critical, sprache.titelbedienungsfehler);
    programmbeenden();
}

} // namespace aktualisierung
