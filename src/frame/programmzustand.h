#pragma once

#include <QString>

// Paths and the state of the run
struct Programmzustand {
    QString programmpfad;  // the program folder
    QString datenpfad;     // the data folder (the program folder)
    QString datenbankname; // "kelon.mdb"
    QString druckerll;     // the report printer, empty for the default
};
extern Programmzustand programm;
