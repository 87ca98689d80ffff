#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVector>
#include <functional>

// The quality figures of an axle, computed from its used points as the curve diagram places
// them, and the judgement of these figures against the limits.

// A used point: its x position and the height of its weight above the x axis, in twips.
struct Kurvenpunkt {
    double x = 0;
    double o = 0;
};

// The regression line through the means of the left and the right group of the used points,
// split at their mean x position: slope sl in height twips per twip.
struct Regressionsgerade {
    double xL = 0, yL = 0, xR = 0, yR = 0;
    double sl = 0;
    double winkel = 0; // degrees
};

Regressionsgerade regressionsgerade(const QVector<Kurvenpunkt>& punkte);

// The spread of the used points in per cent of their mean weight: their standard deviation
// from the sum of the squared deviations; 0 when the mean is 0.
double standardabweichung(double quadratsumme, int anzahl, double mittel);

// The speed between the two light barriers in km/h, at most 15: the distance (mm) over the time
// between their first interruptions (ms). A time of 0 means the barrier was not interrupted:
// without both times, or with equal times, the speed is unknown and 0.
Currency geschwindigkeit(short abstand, int zeit1, int zeit2);

struct Guetemasse {
    double standardabweichung = 0;
    double winkel = 0;
    Currency geschwindigkeit;
    short punktzahl = 0;
    double achse = 0;
    bool achseBekannt = false; // the axle number is not Null
};

struct Guetegrenzen {
    short punkte = 0; // least number of used points
    Currency geschwindigkeit;
    Currency streuung;
    Currency winkel;
};

// The failed criteria, each a heading and its advice lines, every line led by a line feed;
// empty when the axle meets them all. The first axle is not judged on its speed. The texts are
// the UI texts ("haupt", "allgemein", number).
QString kriterientext(const Guetemasse& masse, const Guetegrenzen& grenzen,
                      const std::function<QString(int nummer)>& text);
