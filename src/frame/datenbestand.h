#pragma once

#include "platform/datenansicht.h"

#include <QObject>

// The program's data views, apart from any window: the settings row, the database version, a
// scratch view, the UI texts and the event log, and the views of the weighings, their axles and
// measuring points, with the locks that keep a view's own handlers quiet while code moves,
// re-reads or writes it. The start-up creates it; every subsystem and window works through it.
class Datenbestand : public QObject {
public:
    Datenbestand();

    Datenansicht* const datEinstellungen;
    Datenansicht* const datversion;
    Datenansicht* const datTemp;
    Datenansicht* const dattexte;
    Datenansicht* const datProtokoll;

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
// The database that holds the weighings, their axles and points: the linked one in the linked
// mode, else kelon.mdb.
QString wiegungsdatenbank();

// The process-wide instance, created on first use.
Datenbestand& datenbestand();
// Destroys the instance (the next use creates a new one).
void datenbestandFreigeben();
