/*
 * Lays out the curve diagram's frame from picture size, margins, point count and largest weight,
 * and picks the values that label its scale.
 */
#include "evaluation/diagrammgeometrie.h"

Diagrammgeometrie Diagrammgeometrie::berechnen(double w, double h, double randlinks,
                                               double randrechts, bool mitLichtschranken, int n,
                                               double m) {
    Diagrammgeometrie g;
    g.W = w;
    g.H = h;
    g.L = randlinks;
    g.R = randrechts;
    g.B = mitLichtschranken ? 600 : 100;
    g.PW = w - g.L - g.R - 30;
    g.PH = h - g.T - g.B;
    // n points leave n - 1 gaps, so n = 1 would divide by zero.
    g.DX = g.PW / (n - 1);
    g.YM = 1.1 * m;
    return g;
}

double beschriftungsschritt(double m) {
    double schritt = 1;
    // For m = 250 the limits 20 and 200 are exceeded, 2000 is not: step 100, labels 0, 100 and
    // 200.
    for (double grenze = 20; m > grenze && schritt < 100000; grenze *= 10)
        schritt *= 10;
    return schritt;
}

QVector<double> beschriftungswerte(double m) {
    const double schritt = beschriftungsschritt(m);
    const double oben = 1.1 * m;
    QVector<double> werte;
    for (double wert = 0; wert <= oben; wert += schritt)
        werte.append(wert);
    return werte;
}
