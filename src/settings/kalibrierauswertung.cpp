/*
 * Collects scale readings, dropping immediate repeats, and turns them into a calibration factor if
 * they lie close enough together.
 */
#include "settings/kalibrierauswertung.h"

void Kalibriersammlung::aufnehmen(double gewicht) {
    if (gewicht == m_letzter) return;
    m_letzter = gewicht;
    m_messwerte << gewicht;
}

std::optional<Kalibriersammlung::Ergebnis>
Kalibriersammlung::auswerten(double referenz, double kalfaktor, Currency abweichung) const {
    if (m_messwerte.isEmpty()) return std::nullopt;
    double summe = 0;
    Ergebnis e;
    e.kleinster = Currency::ausGanzzahl(99999999);
    for (double wert : m_messwerte) {
        summe += wert;
        const Currency c = Currency::ausDouble(wert);
        if (c > e.groesster) e.groesster = c;
        if (c < e.kleinster) e.kleinster = c;
    }
    const double mittel = summe / m_messwerte.size();
    // The product of the two fixed-point numbers, divided by 100 and rounded back to four places.
    const Currency anteil = Currency::ausDouble((e.groesster * abweichung).alsDouble() / 100);
    // With a largest reading of 1000 and an abweichung of 2 the share is 20 and the limit 980: a
    // smallest reading of 980 still passes, 979 does not.
    const Currency grenze = e.groesster - anteil;
    e.bestanden = e.kleinster >= grenze;
    if (e.bestanden) e.faktor = referenz * kalfaktor / mittel;
    return e;
}
