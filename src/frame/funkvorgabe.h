#pragma once

#include <QtGlobal>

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
