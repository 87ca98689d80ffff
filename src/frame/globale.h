#pragma once

#include "acquisition/waagenmittelung.h"

#include <QByteArray>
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

// Settings copies that the scale, the traffic light and the extra display read
inline short waagentyp = 0; // 0 none, 1 amplifier, 2 weight indicator, 3 weighbridge electronics
inline short portwaage = 0; // amplifier channel (kind 1) or COM port (kinds 2 and 3)
inline double kalfaktor = 0;
inline short mitteln = 0;        // readings per stage-1 value
inline short mittelna = 0;       // stage-1 values per stage-2 value
inline short lichtschranken = 0; // 1: light barriers fitted
inline short lichtschrankentauschen = 0;
inline short schwellenwert = 0; // start threshold of an axle
inline short ampeltyp = 0;
inline short ampelport = 0;
inline short anzeigetyp = 0;
inline short portanzeige = 0;
inline int baudanzeige = 0;
inline short intervall = 0; // ms
inline short kameraaktiv = 0;
inline short funkbetrieb = 0;
inline short funkmodus = 0;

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
