#pragma once

#include "platform/currency.h"

#include <QString>

// The process-wide shared variables of the program. Each subsystem adds its own here in a
// block of its own; the settings copies are loaded from the settings row.

// Paths and storage mode
inline QString programmpfad; // the program folder
inline QString datenpfad;    // the data folder (the program folder)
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

// Axle evaluation and weighing records: settings copies (loaded with the settings row)
inline short waagentyp = 0;        // 3: the weighbridge electronics with four corner values
inline short lichtschranken = 0;   // 1: light barriers fitted
inline short messverfahren = 0;    // measuring method of new axles of a dynamic weighing
inline short messverfahrenalt = 0; // alternative method of the light-barrier method, 0 = none
inline short abstand = 0;          // distance between the two light barriers, mm
inline short q1 = 0;               // least number of used points of an axle
inline Currency q2;                // greatest axle speed, km/h
inline Currency q3;                // greatest spread of the used points, per cent
inline Currency q4;                // greatest slope angle of the curve, degrees

// Presets of new weighings (0 = none) and the linked database's default rows
inline int vorgabeartikel = 0;
inline int vorgabeadresse = 0;
inline int vorgabeschlag = 0;
inline int vorgabezuordnung = 0;
inline int vorgabefahrzeug1 = 0;
inline int vorgabefahrzeug2 = 0;
inline int vorgabefahrzeug3 = 0;
inline short vorgabeleergewicht = 0;
inline int aktivkunde = 0;
inline int aktivlagerstelle = 0;
inline QString formulardrucker;
inline short formularkopien = 0;

// A master row as new weighings copy it: key, number and a name of exactly 30 characters.
struct Stammsatz {
    int lnummer = 0;
    short nummer = 0;
    QString bezeichnung = QString(30, u' ');
};
// The first row by number of each master table
inline Stammsatz ersterschlag;
inline Stammsatz ersteadresse;
inline Stammsatz ersterartikel;
inline Stammsatz erstezuordnung;
inline Stammsatz erstesfahrzeug;

// Results of the axle evaluation
inline short punktzaehler = 0; // used points of the axle last selected or drawn
inline short achsefehler = 0;  // 1 when the axle last judged met every quality criterion
inline QString diagrammtext;   // its failed criteria, each line led by a line feed
