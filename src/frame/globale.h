#pragma once

#include <QString>

// The process-wide shared variables of the program. Each subsystem adds its own here in a
// block of its own; the settings copies are loaded from the settings row.

// Paths and storage mode
inline QString programmpfad;  // the program folder
inline QString datenpfad;     // the data folder (the program folder)
inline QString datenbankname; // "kelon.mdb"
inline short datenbank = 0;   // 1: the linked business program's database holds the data
inline QString datenbankpfadre;
inline QString datenbankdateire;
inline QString druckerll; // the report printer, empty for the default

// Language and message titles
inline short sprachnummer = 1;
inline short entertaste = 0;
inline QString titeleingabefehler;
inline QString titelbedienungsfehler;
inline QString titelsicherheitsabfrage;
inline QString titelsicherheitsabfrage2;
inline QString titelinformation;
inline QString titelwarnung;
