#pragma once

#include <QList>

// A vehicle driving over the axle scale at a steady speed: its axles roll over the platform one
// after the other, and its body interrupts the light barrier before and the one behind the
// platform on its way.
struct Ueberfahrt {
    QList<double> achslasten{6000, 8000}; // kg, front axle first
    QList<double> achsabstaende{3.5};     // m between neighbouring axles; the last one repeats
    double geschwindigkeit = 5;           // km/h
    bool vonRechts = false;               // drives in from the side of barrier 2

    // Geometry of the scale and the vehicle in m.
    static constexpr double plattform = 0.8;
    static constexpr double schrankenabstand = 0.5; // each barrier from its platform edge
    static constexpr double ueberhang = 1.0;        // body beyond the front and rear axles
    static constexpr double anlauf = 2.0;           // from the start to barrier 1 or 2
    static constexpr double aufstandslaenge = 0.2;  // tyre contact: the load ramps over it

    struct Lage {
        double last = 0; // kg on the platform
        bool l1 = false; // barrier 1 interrupted
        bool l2 = false;
    };
    Lage lageNach(double sekunden) const;
    // Seconds until the vehicle has left both barriers behind by its run-up.
    double dauer() const;

private:
    double achsabstand(int vorAchse) const;
    double radstand() const;
};
