#pragma once

#include "platform/currency.h"

#include <QString>
#include <array>

// Copies of the settings row (table Einstellungen), loaded by einstellungenladen
struct Einstellungswerte {
    QString firmenname; // header lines, each exactly 40 characters
    QString anschrift1;
    QString anschrift2;
    QString zusatz1;
    QString zusatz2;
    QString zusatz3;
    short waagentyp = 0;      // 0 none, 1 amplifier, 2 weight indicator, 3 weighbridge electronics
    short lichtschranken = 0; // 1: light barriers fitted
    QString druckername1;     // tickets and lists
    QString druckername2;     // measuring protocol, "-" for none
    short ampeltyp = 0;
    short anzeigetyp = 0;
    short kameraaktiv = 0;
    short richtunglinks = 0;
    short lichtschrankentauschen = 0;
    short messverfahren = 0;
    short messverfahrenalt = 0;
    short schwellenwertt = 0; // zero threshold
    short schwellenwert = 0;  // start threshold of an axle
    Currency abweichung;
    short fahrzeugende = 0;
    short gewichtsanzeige = 0; // seconds
    short nummernanzeige = 0;  // seconds
    short portwaage = 0;
    short mitteln = 0;
    short mittelna = 0;
    double kalfaktor = 0;
    short auswiegung = 0;
    short ausprotokoll = 0;
    QString auswiegungformular;
    QString ausprotokollformular;
    short nadeldrucker = 0;
    short nadeldrucker1 = 0;
    short abstand = 0;
    short portanzeige = 0;
    int baudanzeige = 0;
    short intervall = 0; // ms
    short ampelport = 0;
    short bildfortlaufend = 0;
    short bildachse = 0;
    short bildabstand = 0; // seconds
    QString bildpfad;
    short feuchtemessg = 0;
    short ffahrtrichtung = 0;
    int fkalibrierung = 0;
    short fzuordnung = 0;
    short fcomport = 0;
    std::array<short, 14> druckoptionen{}; // elements 1 to 13
    short q1 = 0;
    Currency q2;
    Currency q3;
    Currency q4;
    short funkbetrieb = 0;
    short funkcomport = 0;
    short funksignalisierung = 0;
    short funkablauf = 0;
    short funkmodus = 0;
};

// The settings as their loader left them. Only the loader (frame) and the settings window
// (settings) change them, and the tests and the bench that set a scene: their libraries are built
// with EINSTELLUNGEN_SCHREIBEN. Every other folder reads them through a view that cannot write,
// and asks the acquisition for what the devices found at run time (acquisition/geraetefund.h).
extern Einstellungswerte geladeneEinstellungen;
#ifdef EINSTELLUNGEN_SCHREIBEN
static Einstellungswerte& einstellungen = geladeneEinstellungen;
#else
static const Einstellungswerte& einstellungen = geladeneEinstellungen;
#endif
