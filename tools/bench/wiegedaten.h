#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <random>

// A throw-away program folder for the evaluation benchmarks: a main database with weighings,
// axles and points, the event log and the UI texts, and the program's data views pointed at it.
class Wiegedaten {
public:
    Wiegedaten();
    ~Wiegedaten();

    QString hauptdatei() const;
    int wiegungAnlegen(int nummer);
    int achseAnlegen(int wiegung, short achse, short verfahren);

    struct Punkt {
        double messwert = 0;
        short l1 = 0;
        short l2 = 0;
        int zeit = 0;
    };
    void punkteAnlegen(int achse, const QVector<Punkt>& punkte);

    // Points the weighings and axle views at the weighing, standing on its first axle.
    void wiegungZeigen(int wiegung);

private:
    QTemporaryDir m_ordner;
};

// A synthetic axle crossing the scale: the load rises while the wheel rolls onto the platform,
// stays on the plateau with noise and a slow oscillation of the vehicle, and falls as the wheel
// rolls off. Light barrier 1 is interrupted while the wheel passes the entry edge, barrier 2
// while it passes the exit edge. One point every 10 ms, time stamps in ms.
struct Achsueberfahrt {
    double last = 8000;       // true axle load, kg
    double kmh = 4;           // speed
    double plattform = 0.9;   // platform length, m
    double auflage = 0.3;     // length over which the wheel comes onto the platform, m
    double rauschen = 0.005;  // standard deviation of the noise, share of the load
    double schwingung = 0.02; // amplitude of the vehicle's oscillation, share of the load
    double frequenz = 1.5;    // of the oscillation, Hz
};
QVector<Wiegedaten::Punkt> ueberfahrt(const Achsueberfahrt& a, std::mt19937& zufall);

// The program folder the build lays out (the UI texts come from there).
QString gebauterProgrammordner();
