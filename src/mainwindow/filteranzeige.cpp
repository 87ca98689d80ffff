// The list filters show their chosen master row as number and name ("alle" by its name alone)
// and keep its key in the tag, which the list query reads.
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/listenbereich.h"

short Listenbereich::textanzeigefilterartikel(const int& lnummer) {
    return steuerung(m_cbofilterartikel)->textAnzeigen(lnummer);
}

short Listenbereich::textanzeigefilteradresse(const int& lnummer) {
    return steuerung(m_cbofilteradresse)->textAnzeigen(lnummer);
}

short Listenbereich::textanzeigefilterschlag(const int& lnummer) {
    return steuerung(m_cbofilterschlag)->textAnzeigen(lnummer);
}

short Listenbereich::TextAnzeigeFilterZuordnung(const int& lnummer) {
    return steuerung(m_cboFZuordnung)->textAnzeigen(lnummer);
}

short Listenbereich::TextAnzeigeFilterFahrzeug1(const int& lnummer) {
    return steuerung(m_cboFFahrzeug1)->textAnzeigen(lnummer);
}

short Listenbereich::TextAnzeigeFilterFahrzeug2(const int& lnummer) {
    return steuerung(m_cboFFahrzeug2)->textAnzeigen(lnummer);
}
