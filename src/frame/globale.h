#pragma once

#include "acquisition/waagenmittelung.h"
#include "platform/currency.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <array>

class Kamerafenster;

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

// Copies of the settings row (table Einstellungen), loaded by einstellungenladen
inline QString firmenname; // header lines, each exactly 40 characters
inline QString anschrift1;
inline QString anschrift2;
inline QString zusatz1;
inline QString zusatz2;
inline QString zusatz3;
inline short waagentyp = 0; // 0 none, 1 amplifier, 2 weight indicator, 3 weighbridge electronics
inline short lichtschranken = 0; // 1: light barriers fitted
inline QString druckername1;     // tickets and lists
inline QString druckername2;     // measuring protocol, "-" for none
inline short ampeltyp = 0;
inline short anzeigetyp = 0;
inline short kameraaktiv = 0;
inline short richtunglinks = 0;
inline short lichtschrankentauschen = 0;
inline short messverfahren = 0;
inline short messverfahrenalt = 0;
inline short schwellenwertt = 0; // zero threshold
inline short schwellenwert = 0;  // start threshold of an axle
inline Currency abweichung;
inline short fahrzeugende = 0;
inline short gewichtsanzeige = 0; // seconds
inline short nummernanzeige = 0;  // seconds
inline short portwaage = 0;
inline short mitteln = 0;
inline short mittelna = 0;
inline double kalfaktor = 0;
inline short auswiegung = 0;
inline short ausprotokoll = 0;
inline QString auswiegungformular;
inline QString ausprotokollformular;
inline short nadeldrucker = 0;
inline short nadeldrucker1 = 0;
inline short abstand = 0;
inline short portanzeige = 0;
inline int baudanzeige = 0;
inline short intervall = 0; // ms
inline short ampelport = 0;
inline short bildfortlaufend = 0;
inline short bildachse = 0;
inline short bildabstand = 0; // seconds
inline QString bildpfad;
inline short feuchtemessg = 0;
inline short ffahrtrichtung = 0;
inline int fkalibrierung = 0;
inline short fzuordnung = 0;
inline short fcomport = 0;
inline std::array<short, 14> druckoptionen{}; // elements 1 to 13
inline short q1 = 0;
inline Currency q2;
inline Currency q3;
inline Currency q4;
inline short funkbetrieb = 0;
inline short funkcomport = 0;
inline short funksignalisierung = 0;
inline short funkablauf = 0;
inline short funkmodus = 0;

// Default rows of the linked database, loaded by standarddatensaetzeladen
inline int aktivkunde = 0;
inline int aktivlagerstelle = 0;
inline int aktivartikel = 0;
inline int aktivschlag = 0;
inline int aktivzuordnung = 0;
inline int aktivfahrzeug = 0;
inline QString formulardrucker;
inline short formularkopien = 0;

// Presets of new weighings (keys, 0 for none), loaded by voreinstellungenladen
inline int vorgabeartikel = 0;
inline int vorgabeadresse = 0;
inline int vorgabeschlag = 0;
inline int vorgabezuordnung = 0;
inline int vorgabefahrzeug1 = 0;
inline int vorgabefahrzeug2 = 0;
inline int vorgabefahrzeug3 = 0;
inline short vorgabeleergewicht = 0; // 1: new weighings take the vehicles' tare weights

// Scale link and signals
inline int baudrate = 0;             // the amplifier's baud rate (command-line letter b)
inline double verstaerkerfaktor = 0; // the amplifier's scaling factor, 1.0 without amplifier
inline short waageok = 0;            // 1 while the scale link is known to answer
inline QString telegrammart;         // record variant last requested: "Short" or "Long"
inline short programmende = 0;       // 1 once the exit button was pressed
inline short einstellungenoffen = 0; // 1 while the settings window is open
inline short kalibrierstatus = 0;    // 0 while no calibration wizard is open
inline short funkangemeldet = 0;     // 1 while a radio transmitter is logged in
inline qint32 lesezaehler = 0;       // good readings, 1 to 999,999,999
inline QByteArray empfangspuffer;    // received from the electronics and not yet consumed
// The averaging, zero tracking and light-barrier state of the scale, with the names of its
// parts: gewicht1, gewicht2, gewichtaktuell, mittelsumme, nullnachfuehrung, eckenroh, ...
inline Waagenzustand waage;
inline QByteArray ampelziffer; // traffic light in front of the display: "0" off to "3" both
inline QByteArray anzeigetext; // the extra display's last text

// Weighing: the start letter e, the static and manual reading, the measuring protocol's quality
// lines and the camera pictures of the weighing shown
inline short exportieren = 0;    // 1: every closed weighing is written to an export file
inline short statischfehler = 0; // 9 once a static or manual reading of the weighing was given up
inline short manuelllinks = 0;   // the entry button was pressed, the reading is not yet taken
inline short manuellrechts = 0;  // the exit button likewise
inline QString protokolltext;    // the quality lines of the weighing for the measuring protocol
inline std::array<QString, 1001> bilder; // picture files of 12 characters, from position 1
inline short bilderanzahl = 0;
// The camera's capture window, null while the camera is not open.
inline QPointer<Kamerafenster> kamerafenster;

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
