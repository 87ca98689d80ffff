#pragma once

#include "platform/currency.h"

#include <QList>

// A calibration curve: its points, pairs of meter reading and moisture in per cent, sorted by
// reading. Read once, it turns any number of readings into moistures without touching the
// database again, so a recalculation over many weighings costs one query.
class Kalibrierkurve {
public:
    struct Punkt {
        Currency messwert;
        Currency feuchtigkeit;
    };

    Kalibrierkurve() = default;
    // The points in ascending order of reading; points of equal reading keep their order.
    explicit Kalibrierkurve(QList<Punkt> punkte);

    // The points of the curve with that Lnummer in Kalibrierungswerte, from the database that
    // holds the weighings (the linked one when linked). Raises Fehler when it cannot be read.
    static Kalibrierkurve lesen(int lnummer);

    bool leer() const { return m_punkte.isEmpty(); }
    const QList<Punkt>& punkte() const { return m_punkte; }

    // The moisture for a reading, rounded to two decimals halves away from zero: a point's own
    // moisture where the reading matches one; else the line through the enclosing points, or
    // through the two outermost at either end. 0 for a reading 0, a single point that does not
    // match, a line value above 99.9 and where no line can be drawn (two points of one reading).
    Currency feuchte(Currency messwert) const;

private:
    Currency geradenwert(const Punkt& unten, const Punkt& oben, Currency messwert) const;

    QList<Punkt> m_punkte;
};

// What BerechnenFM gives: the moisture in per cent, and whether the curve has no points at all
// (the weighing editor then marks its input as failed).
struct Feuchteergebnis {
    Currency feuchte;
    bool ohnePunkte = false;
};

// The moisture of a meter reading through the curve LNrKalibrierung. A reading 0 and the built-in
// curve "nicht zugeordnet" give 0 without reading the database. The temperature is accepted but
// not used: there is no temperature compensation. Never raises: any failure gives 0, logged.
Feuchteergebnis BerechnenFM(int LNrKalibrierung, Currency dblMesswert, Currency Temperatur);
