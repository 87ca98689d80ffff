#include "simulatoren/ueberfahrt.h"

#include <algorithm>

namespace {
double anteil(double x) {
    return std::clamp(x / Ueberfahrt::aufstandslaenge + 0.5, 0.0, 1.0);
}
} // namespace

Ueberfahrt::Lage Ueberfahrt::lageNach(double sekunden) const {
    // Positions along the direction of travel: the platform lies from 0 to its length; the
    // first barrier the vehicle meets before it, the second behind it.
    const double weg = geschwindigkeit / 3.6 * sekunden;
    const double front = -schrankenabstand - anlauf + weg;
    double achse = front - ueberhang;
    Lage lage;
    for (int i = 0; i < achslasten.size(); ++i) {
        if (i > 0) achse -= achsabstand(i);
        lage.last += achslasten[i] * (anteil(achse) - anteil(achse - plattform));
    }
    const double heck = achse - ueberhang;
    const auto unterbrochen = [&](double schranke) {
        return heck <= schranke && schranke <= front;
    };
    const bool erste = unterbrochen(-schrankenabstand);
    const bool zweite = unterbrochen(plattform + schrankenabstand);
    lage.l1 = vonRechts ? zweite : erste;
    lage.l2 = vonRechts ? erste : zweite;
    return lage;
}

double Ueberfahrt::dauer() const {
    const double strecke = 2 * (anlauf + schrankenabstand) + plattform + radstand() + 2 * ueberhang;
    return strecke / (geschwindigkeit / 3.6);
}

double Ueberfahrt::achsabstand(int vorAchse) const {
    if (achsabstaende.isEmpty()) return 0;
    return achsabstaende.value(vorAchse - 1, achsabstaende.last());
}

double Ueberfahrt::radstand() const {
    double summe = 0;
    for (int i = 1; i < achslasten.size(); ++i)
        summe += achsabstand(i);
    return summe;
}
