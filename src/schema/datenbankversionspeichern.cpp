#include "schema/datenbankaktualisieren.h"

#include "frame/datenbestand.h"
#include "platform/fehler.h"
#include "schema/schrittoperationen.h"

void datenbankversionspeichern(short& version) {
    Datenansicht& einstellungen = *datenbestand().datEinstellungen;
    einstellungen.setDatabaseName(aktualisierung::zieldatei());
    einstellungen.setRecordSource(QStringLiteral("Select * From Einstellungen"));
    einstellungen.refresh();
    Datensatzgruppe& zeile = einstellungen.recordset();
    zeile.moveFirst();
    zeile.edit();
    zeile.setField(QStringLiteral("datenbankversion3"), version);
    try {
        zeile.update();
    } catch (const Fehler&) {
        // The shared view keeps no edit of a row that was not written. The step fails with its
        // version: its savepoint goes back, so that it is not kept as done without it and met
        // again at the next start as columns that exist already.
        if (zeile.isEditing()) zeile.cancelUpdate();
        throw;
    }
}
