/*
 * Turns raw readings into kilograms, averages them in two stages and lets the zero follow slow
 * drift. Readings add up to a stage-1 mean for the weighing, those means to a stage-2 mean, and
 * stage-2 means near zero feed the tracking, whose offset is added to later readings. All state
 * lies in the Waagenzustand passed in. After each completed stage-1 value the caller must call
 * stufe1Abschliessen, or the next reading is added to the finished mean.
 */
#include "acquisition/waagenmittelung.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Zero tracking of the amplifier: 30 stage-2 means within +-15 kg move the offset by 1 kg
// towards a mean of 1 kg.
constexpr double verstaerkerLastgrenze = 15;
constexpr short verstaerkerFenster = 30;
constexpr double verstaerkerZiel = 1;
constexpr double verstaerkerSchritt = 1;

// Zero tracking of the corners: 5 stage-2 means within +-25 kg move each corner by 0.25 kg
// towards 0.25 kg.
constexpr double eckenLastgrenze = 25;
constexpr short eckenFenster = 5;
constexpr double eckenZiel = 0.25;
constexpr double eckenSchritt = 0.25;

// Caps a corner from above only, so the four together give at most 60,000 kg.
constexpr double eckenhoechstwert = 15000;
constexpr double eckenteiler = 214.44;
constexpr qint32 lesezaehlerHoechstwert = 999'999'999;

double kanalsumme(const std::array<double, 4>& werte) {
    return std::accumulate(werte.begin(), werte.end(), 0.0);
}

// One mean beyond the limit empties the window, so the 30 means must follow each other without a
// load. A window mean of 3 lowers the offset by 1 kg, one of 0.4 raises it by 1 kg, and exactly 1
// leaves it, though nachgefuehrt is set all the same.
void verstaerkerNachfuehren(Waagenzustand& z, Mittelungsschritt& schritt) {
    ++z.mittelanzahl;
    z.mittelsumme += z.gewicht2;
    if (std::abs(z.gewicht2) > verstaerkerLastgrenze) {
        z.mittelsumme = 0;
        z.mittelanzahl = 0;
        schritt.belastet = true;
    }
    if (z.mittelanzahl < verstaerkerFenster) return;
    z.nullmittel = z.mittelsumme / z.mittelanzahl;
    z.mittelsumme = 0;
    z.mittelanzahl = 0;
    if (z.nullmittel > verstaerkerZiel) z.nullnachfuehrung -= verstaerkerSchritt;
    if (z.nullmittel < verstaerkerZiel) z.nullnachfuehrung += verstaerkerSchritt;
    schritt.nachgefuehrt = true;
}

// The load limit is tested on the whole weight, while each corner moves by its own mean: 0.5 kg
// lowers that corner's offset by 0.25 kg. Four corners at their target of 0.25 kg make 1 kg, the
// amplifier's target.
void eckenNachfuehren(Waagenzustand& z, Mittelungsschritt& schritt) {
    ++z.mittelanzahl;
    for (int i = 0; i < 4; ++i)
        z.eckennullsumme[i] += z.eckenmittel[i];
    if (std::abs(z.gewicht2) > eckenLastgrenze) {
        z.eckennullsumme.fill(0);
        z.mittelanzahl = 0;
        schritt.belastet = true;
    }
    if (z.mittelanzahl < eckenFenster) return;
    for (int i = 0; i < 4; ++i) {
        z.eckennullmittel[i] = z.eckennullsumme[i] / z.mittelanzahl;
        if (z.eckennullmittel[i] > eckenZiel) z.eckennachfuehrung[i] -= eckenSchritt;
        if (z.eckennullmittel[i] < eckenZiel) z.eckennachfuehrung[i] += eckenSchritt;
    }
    z.eckennullsumme.fill(0);
    z.mittelanzahl = 0;
    schritt.nachgefuehrt = true;
}

} // namespace

// A kalfaktor of 1000 is neutral: a reading of 2 with an amplifier factor of 500 gives 1000 kg.
double verstaerkerUmrechnen(double messwert, double verstaerkerfaktor, double kalfaktor) {
    return kalfaktor * messwert / 1000 * verstaerkerfaktor;
}

Mittelungsschritt messungAufnehmen(Waagenzustand& z, double messwert, double verstaerkerfaktor,
                                   const Waageneinstellungen& e) {
    Mittelungsschritt schritt;
    ++z.anzahl1;
    z.gewicht1 +=
        verstaerkerUmrechnen(messwert, verstaerkerfaktor, e.kalfaktor) + z.nullnachfuehrung;
    // With mitteln 5 and mittelna 4, a stage-1 value comes every 5 readings, a stage-2 value every
    // 20, and an unloaded tracking window ends after 600.
    if (z.anzahl1 < e.mitteln) return schritt;

    schritt.stufe1 = true;
    // Divides by the count, not the setting, which may be 0; the count is at least 1 here.
    z.gewicht1 /= z.anzahl1;
    z.gewichtaktuell = z.gewicht1;
    ++z.anzahl2;
    z.summe2 += z.gewicht1;
    if (z.anzahl2 < e.mittelna) return schritt;

    schritt.stufe2 = true;
    z.gewicht2 = z.summe2 / z.anzahl2;
    z.summe2 = 0;
    z.anzahl2 = 0;
    verstaerkerNachfuehren(z, schritt);
    return schritt;
}

double eckeUmrechnen(const Waagenzustand& z, int ecke, qint32 roh, double kalfaktor) {
    // A raw reading 21,444 above the corner's zero gives 100 kg at a kalfaktor of 1000.
    return (roh - z.eckennull[ecke]) * kalfaktor / 1000 / eckenteiler;
}

Mittelungsschritt satzAufnehmen(Waagenzustand& z, const Elektronikdatensatz& satz,
                                const Waageneinstellungen& e) {
    Mittelungsschritt schritt;
    z.eckenroh = satz.ecken;
    z.ueberlast = z.ueberlast || satz.ueberlast();
    ++z.anzahl1;
    // The bound holds for each corner's reading, so that averaging does not lower it.
    for (int i = 0; i < 4; ++i)
        z.eckengewicht[i] +=
            std::min(eckeUmrechnen(z, i, z.eckenroh[i], e.kalfaktor) + z.eckennachfuehrung[i],
                     eckenhoechstwert);
    if (z.anzahl1 < e.mitteln) return schritt;

    schritt.stufe1 = true;
    for (double& ecke : z.eckengewicht)
        ecke /= z.anzahl1;
    z.gewicht1 = kanalsumme(z.eckengewicht);
    z.gewichtaktuell = z.gewicht1;
    ++z.anzahl2;
    for (int i = 0; i < 4; ++i)
        z.eckensumme[i] += z.eckengewicht[i];
    // No early return here, unlike for the amplifier: the time and status below belong to every
    // stage-1 value.
    if (z.anzahl2 >= e.mittelna) {
        schritt.stufe2 = true;
        for (int i = 0; i < 4; ++i)
            z.eckenmittel[i] = z.eckensumme[i] / z.anzahl2;
        z.gewicht2 = kanalsumme(z.eckenmittel);
        z.eckensumme.fill(0);
        z.anzahl2 = 0;
        eckenNachfuehren(z, schritt);
    }
    z.telegrammzeit = satz.zeit;
    z.fehlerstatus = satz.status;
    return schritt;
}

// The stage-2 sums and gewichtaktuell stay, since they run on across stage-1 values.
void stufe1Abschliessen(Waagenzustand& z) {
    z.gewicht1 = 0;
    z.anzahl1 = 0;
    z.ueberlast = false;
    z.eckengewicht.fill(0);
}

// Takes the latest single record, not a mean; before the first record the raw values are still 0.
void eckenNullstellen(Waagenzustand& z) {
    for (int i = 0; i < 4; ++i)
        z.eckennull[i] = z.eckenroh[i];
    z.eckennachfuehrung.fill(0);
}

void verstaerkernachfuehrungZuruecksetzen(Waagenzustand& z) {
    z.mittelsumme = 0;
    z.mittelanzahl = 0;
    z.nullnachfuehrung = 0;
}

void lesezaehlerErhoehen(qint32& lesezaehler) {
    // Compared before adding, so that the counter cannot overflow.
    lesezaehler = lesezaehler >= lesezaehlerHoechstwert ? 1 : lesezaehler + 1;
}
