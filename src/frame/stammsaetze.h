#pragma once

#include <QString>

// A master row as new weighings copy it: key, number and a name of exactly 30 characters.
struct Stammsatz {
    int lnummer = 0;
    short nummer = 0;
    QString bezeichnung = QString(30, u' ');
};
// The first row by number of each master table
struct Erstestammsaetze {
    Stammsatz ersterschlag;
    Stammsatz ersteadresse;
    Stammsatz ersterartikel;
    Stammsatz erstezuordnung;
    Stammsatz erstesfahrzeug;
};
extern Erstestammsaetze stammsaetze;
