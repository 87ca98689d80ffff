#pragma once

#include "platform/currency.h"

#include <QString>
#include <array>

// The process-wide shared state of the program, grouped by what it belongs to. Each group is a
// struct with its defaults, so that one assignment resets it (`einstellungen = {};`); all of them
// return to their defaults with the process state (platform/prozesszustand.h).

// Paths and the state of the run
struct Programmzustand {
    QString programmpfad;         // the program folder
    QString datenpfad;            // the data folder (the program folder)
    QString datenbankname;        // "kelon.mdb"
    QString druckerll;            // the report printer, empty for the default
    short exportieren = 0;        // 1: every closed weighing is written to an export file
    short programmende = 0;       // 1 once the exit button was pressed
    short einstellungenoffen = 0; // 1 while the settings window is open
    short kalibrierstatus = 0;    // 0 while no calibration wizard is open
    short funkangemeldet = 0;     // 1 while a radio transmitter is logged in
    short sicherunglaeuft = 0;    // 1 once a backup, restore or import has begun: the list's
                                  // handlers stay idle until the program ends
};
extern Programmzustand programm;

// Language and message titles
struct Sprachwerte {
    short sprachnummer = 1;
    short entertaste = 0;
    QString titeleingabefehler;
    QString titelbedienungsfehler;
    QString titelsicherheitsabfrage;
    QString titelsicherheitsabfrage2;
    QString titelinformation;
    QString titelwarnung;
};
extern Sprachwerte sprache;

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
extern Einstellungswerte einstellungen;

// The linked business program's database: whether it holds the data, where it lies, and its
// default rows, loaded by standarddatensaetzeladen
struct Verknuepfung {
    short datenbank = 0; // 1: the linked business program's database holds the data
    QString datenbankpfadre;
    QString datenbankdateire;
    int aktivkunde = 0;
    int aktivlagerstelle = 0;
    int aktivartikel = 0;
    int aktivschlag = 0;
    int aktivzuordnung = 0;
    int aktivfahrzeug = 0;
    QString formulardrucker;
    short formularkopien = 0;
};
extern Verknuepfung verknuepfung;

// Presets of new weighings (keys, 0 for none), loaded by voreinstellungenladen
struct Vorgaben {
    int vorgabeartikel = 0;
    int vorgabeadresse = 0;
    int vorgabeschlag = 0;
    int vorgabezuordnung = 0;
    int vorgabefahrzeug1 = 0;
    int vorgabefahrzeug2 = 0;
    int vorgabefahrzeug3 = 0;
    short vorgabeleergewicht = 0; // 1: new weighings take the vehicles' tare weights
};
extern Vorgaben vorgaben;

// The presets of a logged-in radio transmitter: master keys (the first record's key where the
// transmitter presets nothing) and its tare flag; then the login itself.
struct Funkvorgabe {
    int artikel = 0;
    int adresse = 0;
    int schlag = 0;
    int zuordnung = 0;
    int fahrzeug1 = 0;
    int fahrzeug2 = 0;
    int fahrzeug3 = 0;
    short leergewichtverwenden = 0;
    qint32 sender = 0;        // the logged-in transmitter's number, 0 for nobody
    short taste = 0;          // its key, or the number typed so far on the keypad
    short eingabeschritt = 0; // keypad entry: 0 none, 1 to 5 under way, 101 to 105 just ended
    short eingabesender = 0;  // the transmitter whose keypad entry is under way
    short ablaufzaehler = 0;  // ticks of the login time-out
};
extern Funkvorgabe funkvorgabe;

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

// Keys of the built-in rows that stand for "none", read at start: the calibration curve with
// Aktiv -1 and the moisture reading with Datum "0" and Messwert 0
struct Eingebautezeilen {
    int kalibrierungaktiv = 0;
    int messwerttmleer = 0;
};
extern Eingebautezeilen eingebautezeilen;
