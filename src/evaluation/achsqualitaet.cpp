/*
 * Turns the used points of an axle into quality figures and the figures into advice text. The
 * numeric functions keep no state and do not call one another: the caller gathers their results in
 * a Guetemasse, which kriterientext compares with the limits. Its empty result is what the caller
 * stores as a passed axle, so any text added there also changes the verdict.
 */
#include "evaluation/achsqualitaet.h"

#include "platform/werte.h"

#include <cmath>

namespace {

// The circle constant with which the angles have always been computed, kept so that stored
// angles stay comparable.
constexpr double pi = 3.1415;
constexpr double hoechstgeschwindigkeit = 15;

QString zahl(double wert) {
    return Format(wert, QStringLiteral("##0.00"));
}

} // namespace

// Points at (0,0), (10,0), (20,10) and (30,10) split at x = 15 into the means (5,0) and (25,10),
// which gives sl = 0.5 and winkel of about 26.57. A point exactly at the mean counts to the right
// group.
Regressionsgerade regressionsgerade(const QVector<Kurvenpunkt>& punkte) {
    Regressionsgerade g;
    if (punkte.isEmpty()) return g;
    double summeX = 0;
    for (const Kurvenpunkt& p : punkte)
        summeX += p.x;
    const double mitteX = summeX / punkte.size();

    int links = 0, rechts = 0;
    for (const Kurvenpunkt& p : punkte) {
        if (p.x < mitteX) {
            ++links;
            g.xL += p.x;
            g.yL += p.o;
        } else {
            ++rechts;
            g.xR += p.x;
            g.yR += p.o;
        }
    }
    if (links > 0) {
        g.xL /= links;
        g.yL /= links;
    }
    if (rechts > 0) {
        g.xR /= rechts;
        g.yR /= rechts;
    }
    if (g.xR - g.xL != 0) {
        g.sl = (g.yR - g.yL) / (g.xR - g.xL);
        g.winkel = std::atan(g.sl) / 2 / pi * 360;
    }
    return g;
}

double standardabweichung(double quadratsumme, int anzahl, double mittel) {
    // A single point would divide by zero, so its sum is taken undivided. Weights 90 and 110 give
    // the sum 200, a deviation of 14.14 and, at mean 100, 14.14 per cent.
    const double sd = std::sqrt(anzahl > 1 ? quadratsumme / (anzahl - 1) : quadratsumme);
    return mittel == 0 ? 0 : sd * 100 / mittel;
}

Currency geschwindigkeit(short abstand, int zeit1, int zeit2) {
    if (zeit1 == 0 || zeit2 == 0) return {};
    // The times are milliseconds since midnight: across midnight the crossing is the short way.
    constexpr double tagMs = 86'400'000;
    // Subtracting as doubles avoids integer overflow. Times 86,399,900 and 100 lie 86,399,800
    // apart, so the way across midnight, 200 ms, is taken.
    const double zwischen = std::abs(double(zeit2) - double(zeit1));
    const double dauer = std::min(zwischen, tagMs - zwischen);
    if (dauer == 0) return {};
    // Millimetres per millisecond equal metres per second, hence the factor 3.6: 500 mm in 900 ms
    // are 2 km/h.
    return Currency::ausDouble(std::min(abstand / dauer * 3.6, hoechstgeschwindigkeit));
}

QString kriterientext(const Guetemasse& masse, const Guetegrenzen& grenzen,
                      const std::function<QString(int nummer)>& text) {
    const QString zeile = QStringLiteral("\n");
    const QString pfeil = QStringLiteral("\n   --> ");
    QString ergebnis;
    if (masse.punktzahl < grenzen.punkte)
        ergebnis += zeile + text(4) + QStringLiteral(" (%1)").arg(masse.punktzahl) + pfeil +
                    text(5) + pfeil + text(6);
    // An axle whose number is Null is not judged on speed either. As with the other limits, a
    // figure equal to its limit passes.
    if (masse.geschwindigkeit > grenzen.geschwindigkeit && masse.achseBekannt && masse.achse != 1)
        ergebnis += zeile + text(7) +
                    QStringLiteral(" (%1)").arg(zahl(masse.geschwindigkeit.alsDouble())) + pfeil +
                    text(5);
    if (std::abs(masse.standardabweichung) > grenzen.streuung.alsDouble())
        ergebnis += zeile + text(8) + QStringLiteral(" (%1)").arg(zahl(masse.standardabweichung)) +
                    pfeil + text(9);
    // The sign only tells rising from falling, so both slopes are held to the same limit.
    if (std::abs(masse.winkel) > grenzen.winkel.alsDouble())
        ergebnis += zeile + text(10) + QStringLiteral(" (%1)").arg(zahl(masse.winkel)) + pfeil +
                    text(11) + pfeil + text(12);
    return ergebnis;
}
