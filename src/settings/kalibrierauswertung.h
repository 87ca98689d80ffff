#pragma once

#include "platform/currency.h"

#include <QList>
#include <optional>

// The calibration wizard's collection and evaluation, apart from its window: the new averages of
// the scale collected while the time runs, and the factor that the reference weight gives.
class Kalibriersammlung {
public:
    // Takes a new average when it differs from the last one taken; the collection starts from 0,
    // so a first average of exactly 0 is not taken.
    void aufnehmen(double gewicht);
    const QList<double>& messwerte() const { return m_messwerte; }

    struct Ergebnis {
        bool bestanden = false;
        double faktor = 0; // the new factor when passed
        Currency kleinster;
        Currency groesster;
    };
    // None when nothing was collected. Passed when the smallest reading is at least the largest
    // less `abweichung` per cent of it; the new factor is reference × factor in force / mean.
    std::optional<Ergebnis> auswerten(double referenz, double kalfaktor, Currency abweichung) const;

private:
    QList<double> m_messwerte;
    double m_letzter = 0;
};
