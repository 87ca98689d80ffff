#include "evaluation/punktauswahl.h"

#include "platform/fehler.h"

namespace {

using Statusliste = QVector<std::optional<short>>;

// A window of w points about the middle: it starts at point Int(n / 2) - w / 2 (counted from
// 1), one point before the exact middle for an even n, and is not moved to fit; points it would
// need before the first or after the last are simply missing.
void fenster(Statusliste& status, int w) {
    const int n = int(status.size());
    const int erster = n / 2 - w / 2;
    for (int i = 1; i <= n; ++i)
        status[i - 1] = short(i >= erster && i <= erster + w - 1 ? 1 : 0);
}

// The light-barrier method: the points where no barrier is interrupted, the second free run
// only when there are exactly three; the alternative method's window when the barrier states
// never change within the axle.
bool lichtschrankenauswahl(const QVector<Auswahlpunkt>& punkte, Statusliste& status,
                           short altverfahren) {
    int freieLaeufe = 0;
    int abgedeckteLaeufe = 0;
    for (int i = 0; i < punkte.size(); ++i) {
        const bool frei = !punkte[i].abgedeckt;
        status[i] = short(frei ? 1 : 0);
        if (i == 0 || frei == punkte[i - 1].abgedeckt) (frei ? freieLaeufe : abgedeckteLaeufe)++;
    }
    if (freieLaeufe == 3) {
        int lauf = 0;
        for (int i = 0; i < punkte.size(); ++i) {
            const bool frei = !punkte[i].abgedeckt;
            if (frei && (i == 0 || punkte[i - 1].abgedeckt)) ++lauf;
            status[i] = short(frei && lauf == 2 ? 1 : 0);
        }
    } else if (freieLaeufe == 1 && abgedeckteLaeufe == 0) {
        status.fill(short(0));
    }
    const bool ohneWechsel =
        (freieLaeufe == 0 && abgedeckteLaeufe > 0) || (freieLaeufe > 0 && abgedeckteLaeufe == 0);
    if (altverfahren == 0 || !ohneWechsel) return false;
    // Too short an axle for a window: nothing is used.
    fenster(status, punkte.size() < 11 ? 0 : fenstergroesse(altverfahren));
    return true;
}

// Drops the used points outside half and one and a half times their mean, taken once before.
short ausreisserEntfernen(const QVector<Auswahlpunkt>& punkte, Statusliste& status) {
    auto messwert = [&](int i) {
        if (!punkte[i].messwert) throw Fehler(fehlernummer::nullUnzulaessig);
        return *punkte[i].messwert;
    };
    double summe = 0;
    int anzahl = 0;
    for (int i = 0; i < punkte.size(); ++i) {
        if (status[i] != 1) continue;
        summe += messwert(i);
        ++anzahl;
    }
    const double mittel = anzahl > 0 ? summe / anzahl : 0;
    short punktzaehler = 0;
    for (int i = 0; i < punkte.size(); ++i) {
        if (status[i] != 1) continue;
        const double wert = messwert(i);
        if (wert < 0.5 * mittel || wert > 1.5 * mittel)
            status[i] = short(0);
        else
            ++punktzaehler;
    }
    return punktzaehler;
}

} // namespace

int fenstergroesse(short verfahren) {
    static constexpr int groessen[] = {4,  6,  8,  10, 12, 14, 16, 18, 20, 24,
                                       28, 32, 36, 40, 48, 56, 64, 72, 80};
    return verfahren >= 1 && verfahren <= 19 ? groessen[verfahren - 1] : 0;
}

Auswahlergebnis punkteauswaehlen(const QVector<Auswahlpunkt>& punkte, short verfahren,
                                 short altverfahren) {
    Auswahlergebnis ergebnis;
    ergebnis.status.reserve(punkte.size());
    for (const Auswahlpunkt& punkt : punkte)
        ergebnis.status.append(punkt.status);
    if (fenstergroesse(verfahren) > 0)
        fenster(ergebnis.status, fenstergroesse(verfahren));
    else if (verfahren == verfahren::lichtschranken)
        ergebnis.altverfahrenbenutzt = lichtschrankenauswahl(punkte, ergebnis.status, altverfahren);
    ergebnis.punktzaehler = ausreisserEntfernen(punkte, ergebnis.status);
    return ergebnis;
}
