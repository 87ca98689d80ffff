#pragma once

#include <QString>

// Realistic contents for a main database of version 0 (as the template lays it out): master
// rows, and weighings spread over ten years in the order they were taken, each with three to
// five axles and their measuring points. Written in one transaction through prepared inserts.
struct Wiegungsvorgaben {
    int wiegungen = 100000;
    int punkteJeAchse = 10;
    unsigned saat = 1; // the same seed gives the same database
};

// Adds the rows to the existing file. Raises Fehler.
void wiegungenErzeugen(const QString& datei, const Wiegungsvorgaben& vorgaben);

// A new main database with those rows at the file's place (replacing it); with aktualisieren
// upgraded to the current version as the program's start does it. Raises Fehler.
void wiegungsdatenbankErzeugen(const QString& datei, const Wiegungsvorgaben& vorgaben,
                               bool aktualisieren);
