#include "records/nachbarhaken.h"

#include "frame/globale.h"
#include "mainwindow/haupt.h"

void voreinstellungenfunklöschen() {
    Funkvorgabe& funk = haupt().funkvorgabe;
    funk.artikel = ersterartikel.lnummer;
    funk.adresse = ersteadresse.lnummer;
    funk.schlag = ersterschlag.lnummer;
    funk.zuordnung = erstezuordnung.lnummer;
    funk.fahrzeug1 = erstesfahrzeug.lnummer;
    funk.fahrzeug2 = erstesfahrzeug.lnummer;
    funk.fahrzeug3 = erstesfahrzeug.lnummer;
    funk.leergewichtverwenden = 0;
}

void voreinstellungenanzeigen() {
    // The presets fields of the main window are not there yet: nothing to show.
}
