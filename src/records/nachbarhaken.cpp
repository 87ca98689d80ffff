#include "records/nachbarhaken.h"

#include "frame/globale.h"

void voreinstellungenfunklöschen() {
    Funkvorgabe& funk = funkvorgabe;
    funk.artikel = stammsaetze.ersterartikel.lnummer;
    funk.adresse = stammsaetze.ersteadresse.lnummer;
    funk.schlag = stammsaetze.ersterschlag.lnummer;
    funk.zuordnung = stammsaetze.erstezuordnung.lnummer;
    funk.fahrzeug1 = stammsaetze.erstesfahrzeug.lnummer;
    funk.fahrzeug2 = stammsaetze.erstesfahrzeug.lnummer;
    funk.fahrzeug3 = stammsaetze.erstesfahrzeug.lnummer;
    funk.leergewichtverwenden = 0;
}

void voreinstellungenanzeigen() {
    // The presets fields of the main window are not there yet: nothing to show.
}
