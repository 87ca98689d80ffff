// The list filters show their chosen master row as number and name ("alle" by its name alone)
// and keep its key in the tag, which the list query reads.
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/haupt.h"

short Haupt::textanzeigefilterartikel(const int& lnummer) {
    return steuerung(cbofilterartikel)->textAnzeigen(lnummer);
}

short Haupt::textanzeigefilteradresse(const int& lnummer) {
    return steuerung(cbofilteradresse)->textAnzeigen(lnummer);
}

short Haupt::textanzeigefilterschlag(const int& lnummer) {
    return steuerung(cbofilterschlag)->textAnzeigen(lnummer);
}

short Haupt::TextAnzeigeFilterZuordnung(const int& lnummer) {
    return steuerung(cboFZuordnung)->textAnzeigen(lnummer);
}

short Haupt::TextAnzeigeFilterFahrzeug1(const int& lnummer) {
    return steuerung(cboFFahrzeug1)->textAnzeigen(lnummer);
}

short Haupt::TextAnzeigeFilterFahrzeug2(const int& lnummer) {
    return steuerung(cboFFahrzeug2)->textAnzeigen(lnummer);
}
