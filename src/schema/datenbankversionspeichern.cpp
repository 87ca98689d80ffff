#include "schema/datenbankaktualisieren.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/zeichenketten.h"
#include "schema/schrittoperationen.h"

void datenbankversionspeichern(short& version) {
    try {
        Datenansicht& einstellungen = *datenbestand().datEinstellungen;
        einstellungen.setDatabaseName(aktualisierung::zieldatei());
        einstellungen.setRecordSource(QStringLiteral("Select * From Einstellungen"));
        einstellungen.refresh();
        Datensatzgruppe& zeile = einstellungen.recordset();
        zeile.moveFirst();
        zeile.edit();
        zeile.setField(QStringLiteral("datenbankversion3"), version);
        zeile.update();
    } catch (const Fehler& f) {
        rueckmeldung::frage(textladen(QStringLiteral("Aktualisierung"), QStringLiteral("meldung"),
                                      QStringLiteral("versionNichtGespeichert"),
                                      QStringLiteral("Fehler %1 beim Speichern der "
                                                     "Datenbankversion.\n\n%2"))
                                .arg(QString::number(f.nummer()), mitPunkt(fehlerursache(f))),
                            meldung::Critical, sprache.titelbedienungsfehler);
    }
}
