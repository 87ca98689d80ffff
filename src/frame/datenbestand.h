#pragma once

#include "platform/datenansicht.h"

#include <QObject>

class Fehler;

// The program's data views, apart from any window: the settings row, the database version, the
// scratch and report views, the UI texts and the event log, the pickers' row sources, and the
// views of the weighings, their axles, measuring points and moisture readings, with the locks
// that keep a view's own handlers quiet while code moves, re-reads or writes it. The start-up
// creates it; every subsystem and window works through it.
class Datenbestand : public QObject {
public:
    Datenbestand();

    // Points every view at its database by the storage mode: all at kelon.mdb when it runs on
    // its own; linked, the weighings, the pickers and the calibration at the linked database,
    // the report views at none (a report run points them itself), the settings, the version
    // and the radio transmitters always at kelon.mdb, the texts at texte.mdb.
    void datenbankenZuweisen();
    // The active calibration curves and the moisture readings by date, read anew.
    void kalibrierungAbfragen();
    // The master-data pickers list their active rows: by number, or linked the articles and the
    // customers by their short code.
    void pickerAbfragen();

    Datenansicht* const datEinstellungen;
    Datenansicht* const datversion;
    Datenansicht* const datTemp;
    Datenansicht* const datsender; // radio transmitters
    // Report data
    Datenansicht* const datTemp1;
    Datenansicht* const datTemp2;
    Datenansicht* const datLL1;
    Datenansicht* const datwiegungentemp; // list printout
    Datenansicht* const datw1;            // weighing tickets
    Datenansicht* const datw2;
    Datenansicht* const datw3;
    Datenansicht* const datw4;

    // Row sources of the master-data pickers, the calibration curves and the moisture readings
    Datenansicht* const datartikel;
    Datenansicht* const datadresse;
    Datenansicht* const datschlag;
    Datenansicht* const datzuordnung;
    Datenansicht* const datfahrzeug1;
    Datenansicht* const datfahrzeug2;
    Datenansicht* const datfahrzeug3;
    Datenansicht* const datKalibrierung;
    Datenansicht* const datMesswert;

    // Weighings, axles and measuring points: the list's and the editor's views, and the views
    // through which the weighing sequences add new rows.
    Datenansicht* const datwiegungen;
    Datenansicht* const datwiegungen1;
    Datenansicht* const datgewichte;
    Datenansicht* const datgewichted;
    Datenansicht* const datmesswerte;
    Datenansicht* const datmesswerted;
    Datenansicht* const datgewichte1;   // new axles
    Datenansicht* const datmesswerte1;  // new measuring points
    Datenansicht* const datmesswertetm; // moisture readings
    Datenansicht* const datwiegungenf;  // the weighing that receives a moisture reading

    short gewichtesperre = 0;
    short messwertesperre = 0;
    short gewichteanzeigesperre = 0;
    short wiegungensperre = 0;
    short speichernsperre = 0;
};

// kelon.mdb in the program folder.
QString hauptdatenbank();
// The linked business program's database.
QString verknuepftedatenbank();
// Reads each table that the program takes from the linked database, so that one it lacks raises
// the engine's error 3078 naming it before any view reads from the file.
void verknuepfteTabellenPruefen();
// Where the engine raised `fehler` for a table it did not find in the linked database `datei`:
// the text that names the file and the table, in the user's language. Empty for any other error.
QString verknuepfteTabelleFehlt(const QString& datei, const Fehler& fehler);
// The database that holds the weighings, their axles and points: the linked one in the linked
// mode, else kelon.mdb.
QString wiegungsdatenbank();

// The process-wide instance, created on first use.
Datenbestand& datenbestand();
// Destroys the instance (the next use creates a new one).
void datenbestandFreigeben();
