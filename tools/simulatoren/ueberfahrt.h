#pragma once

#include <QList>

// A vehicle driving over the axle scale at a steady speed: its axles roll over the platform one
// after the other. The two light barriers shine low across the platform, so that each wheel
// interrupts them in turn while its axle stands on the scale; the time between the two gives the
// axle's speed.
struct Ueberfahrt {
    QList<double> achslasten{6000, 8000}; // kg, front axle first
    QList<double> achsabstaende{3.5};     // m between neighbouring axles; the last one repeats
    double geschwindigkeit = 5;           // km/h
    bool vonRechts = false;               // drives in from the side of barrier 2

    // Geometry of the scale and the wheels in m.
    static constexpr double plattform = 0.8;
    static constexpr double schrankenabstand = 0.6; // between the barriers, centred on the platform
    static constexpr double reifen = 0.1;           // a wheel blocks a barrier this far either side
    static constexpr double anlauf = 2.0;           // from the start to the platform, and beyond it
    static constexpr double aufstandslaenge = 0.2;  // tyre contact: the load ramps over it

    struct Lage {
        double last = 0; // kg on the platform
        bool l1 = false; // barrier 1 interrupted
        bool l2 = false;
    };
    Lage lageNach(double sekunden) const;
    // Seconds until the last axle has left the platform behind by the run-up.
    double dauer() const;

private:
    double achsabstand(int vorAchse) const;
    double radstand() const;
};
