#include "acquisition/nachbarhaken.h"

#include "mainwindow/haupt.h"

namespace nachbarhaken {

void ladenwiegungen(Haupt&) {}
void hsb1_Change(Haupt&) {}

void timerkamera_Timer(Haupt& h) {
    ++h.bildlaufnummer;
}

void funkempfangZuruecksetzen(Haupt&) {}

Currency BerechnenFM(Currency, Currency, Currency) {
    return {};
}

void berechnenprotokoll(short) {}

} // namespace nachbarhaken
