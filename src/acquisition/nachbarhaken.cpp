#include "acquisition/nachbarhaken.h"

#include "mainwindow/haupt.h"

namespace nachbarhaken {

void ladenwiegungen(Haupt&) {}

void funkempfangZuruecksetzen(Haupt&) {}

Currency BerechnenFM(Currency, Currency, Currency) {
    return {};
}

void berechnenprotokoll(short) {}

} // namespace nachbarhaken
