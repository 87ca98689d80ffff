#pragma once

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
