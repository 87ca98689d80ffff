/*
 * Computes from the time since the start where each axle stands, and from that the load on the
 * platform and the state of both barriers. Nothing is kept between calls, so times may be asked in
 * any order.
 */
#include "simulatoren/ueberfahrt.h"

#include <algorithm>
#include <cmath>

namespace {
// Share of a tyre's contact past an edge, x metres behind it: 0 at -0.1, 0.5 at 0, 1 at 0.1.
double anteil(double x) {
    return std::clamp(x / Ueberfahrt::aufstandslaenge + 0.5, 0.0, 1.0);
}
} // namespace

Ueberfahrt::Lage Ueberfahrt::lageNach(double sekunden) const {
    // Positions along the direction of travel: the platform lies from 0 to its length; the
    // first barrier the vehicle meets lies before its middle, the second behind it.
    const double weg = geschwindigkeit / 3.6 * sekunden;
    const double erste = (plattform - schrankenabstand) / 2;
    const double zweite = erste + schrankenabstand;
    double achse = -anlauf + weg;
    bool ersteUnterbrochen = false;
    bool zweiteUnterbrochen = false;
    Lage lage;
    for (int i = 0; i < achslasten.size(); ++i) {
        if (i > 0) achse -= achsabstand(i);
        // Past the front edge less past the rear edge: a 6000 kg axle at 0 counts (0.5 - 0) * 6000
        // = 3000 kg.
        lage.last += achslasten[i] * (anteil(achse) - anteil(achse - plattform));
        ersteUnterbrochen = ersteUnterbrochen || std::abs(achse - erste) <= reifen;
        zweiteUnterbrochen = zweiteUnterbrochen || std::abs(achse - zweite) <= reifen;
    }
    lage.l1 = vonRechts ? zweiteUnterbrochen : ersteUnterbrochen;
    lage.l2 = vonRechts ? ersteUnterbrochen : zweiteUnterbrochen;
    return lage;
}

double Ueberfahrt::dauer() const {
    const double strecke = 2 * anlauf + plattform + radstand();
    return strecke / (geschwindigkeit / 3.6);
}

double Ueberfahrt::achsabstand(int vorAchse) const {
    if (achsabstaende.isEmpty()) return 0;
    // Axle 1 takes the first distance; axles beyond the list take the last.
    return achsabstaende.value(vorAchse - 1, achsabstaende.last());
}

double Ueberfahrt::radstand() const {
    double summe = 0;
    for (int i = 1; i < achslasten.size(); ++i)
        summe += achsabstand(i);
    return summe;
}
