/*
 * Turns the points of a curve into a finished image. The extremes of the points give the widened
 * axis ranges and the label steps; the drawing then maps each value linearly into the plot area
 * and paints axes, labels, lines and dots in that order. All lengths are twips until the painter's
 * scale turns them into pixels, and nothing is kept between calls.
 */
#include "moisture/kalibrierdiagramm.h"

#include "platform/twips.h"
#include "platform/werte.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace kalibrierdiagramm {

namespace {

constexpr double randoben = 100;
constexpr double randunten = 400;
constexpr double weitung = 1.05;
constexpr double twipsProPixel = twips::jePixel;
constexpr double twipsProPunkt = 20;

struct Stufe {
    double bis;
    double schritt;
};

// Takes the first entry whose limit is not below the value, so the entries must stand in ascending
// order. A value below zero or past the last limit gets the fallback.
double stufe(std::initializer_list<Stufe> stufen, double wert, double sonst) {
    for (const Stufe& s : stufen)
        if (wert >= 0 && wert <= s.bis) return s.schritt;
    return sonst;
}

// The step must be greater than zero, or the loop would not end. Values count from the start, not
// from round numbers: from 9.5 in steps of 4 come 9.5, 13.5, 17.5.
QVector<double> reihe(double von, double bis, double schritt) {
    QVector<double> werte;
    for (double v = von; v <= bis; v += schritt)
        werte << v;
    return werte;
}

} // namespace

QVector<double> Skala::messwerte() const {
    return reihe(minM, maxM, schrittM);
}

QVector<double> Skala::feuchten() const {
    return reihe(0, maxF, schrittF);
}

double feuchteschritt(double maxF) {
    // Above 100 no step is given; 10 keeps the label count small.
    return stufe({{20, 1}, {25, 2}, {50, 3}, {75, 5}}, maxF, 10);
}

double messwertschritt(double minM, double maxM) {
    // Readings from 50 to 300 span 250, which falls under the limit 500 and gives a step of 75.
    if (maxM > 100)
        return stufe({{10, 10},
                      {25, 15},
                      {50, 25},
                      {100, 50},
                      {500, 75},
                      {700, 100},
                      {900, 150},
                      {1500, 250}},
                     maxM - minM, 200);
    return stufe({{10, 1}, {25, 3}, {50, 4}, {100, 25}}, maxM, 200);
}

std::optional<Skala> skala(const QList<Kalibrierkurve::Punkt>& punkte) {
    if (punkte.size() < 2) return std::nullopt;
    double maxM = 0;
    // Starts at a real reading, because a start at 0 would pull the axis down to 0 for curves with
    // positive readings only.
    double minM = punkte.first().messwert.alsDouble();
    double maxF = 0;
    for (const Kalibrierkurve::Punkt& p : punkte) {
        maxM = std::max(maxM, p.messwert.alsDouble());
        minM = std::min(minM, p.messwert.alsDouble());
        maxF = std::max(maxF, p.feuchtigkeit.alsDouble());
    }
    // The steps come from the extremes before widening: a largest moisture of 20 gives step 1,
    // although the axis reaches 21, which would give step 2.
    return Skala{minM / weitung, maxM * weitung, maxF * weitung, messwertschritt(minM, maxM),
                 feuchteschritt(maxF)};
}

QString beschriftung(double wert) {
    return Format(wert, QStringLiteral("###,##0"));
}

QImage zeichnen(const QList<Kalibrierkurve::Punkt>& punkte, double breite, double hoehe,
                double randlinks, double randrechts) {
    QImage bild(QSize(qRound(breite / twipsProPixel), qRound(hoehe / twipsProPixel)),
                QImage::Format_RGB32);
    bild.fill(Qt::white);
    const std::optional<Skala> s = skala(punkte);
    if (!s) return bild;
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates, font size and pen widths are given in twips.
    maler.scale(1 / twipsProPixel, 1 / twipsProPixel);
    QFont schrift(QStringLiteral("Arial"));
    // The painter's scale applies to the font too, so 7 points are set as 140 units.
    schrift.setPixelSize(qRound(7 * twipsProPunkt));
    maler.setFont(schrift);
    const QFontMetricsF masse(schrift);

    const double PW = breite - randlinks - randrechts - 30;
    const double PH = hoehe - randoben - randunten;
    const double achse = hoehe - randunten;
    // Width 0 is a cosmetic pen in Qt: one pixel wide whatever the scale.
    maler.setPen(QPen(Qt::black, 0));
    maler.drawLine(QPointF(randlinks, achse), QPointF(randlinks + PW, achse));
    maler.drawLine(QPointF(randlinks, achse), QPointF(randlinks, achse - PH));

    // An axis without extent puts every value at its start.
    const auto hoeheVon = [&](double feuchte) { return s->maxF > 0 ? feuchte / s->maxF * PH : 0; };
    const auto breiteVon = [&](double messwert) {
        return s->maxM > s->minM ? (messwert - s->minM) / (s->maxM - s->minM) * PW : 0;
    };
    const double texthoehe = masse.height();
    for (double v : s->feuchten()) {
        const QString text = beschriftung(v);
        // The text ends 30 twips left of the axis. drawText expects the baseline, so the ascent is
        // added to the top edge to centre the label on its value.
        maler.drawText(QPointF(randlinks - 30 - masse.horizontalAdvance(text),
                               achse - hoeheVon(v) - texthoehe / 2 + masse.ascent()),
                       text);
    }
    for (double v : s->messwerte()) {
        const QString text = beschriftung(v);
        maler.drawText(QPointF(randlinks + 10 + breiteVon(v) - masse.horizontalAdvance(text) / 2,
                               hoehe - 300 + masse.ascent()),
                       text);
    }

    QVector<QPointF> orte;
    for (const Kalibrierkurve::Punkt& p : punkte) {
        const double m = p.messwert.alsDouble();
        orte << QPointF(randlinks + 40 + breiteVon(m) -
                            masse.horizontalAdvance(beschriftung(m)) / 2,
                        achse - hoeheVon(p.feuchtigkeit.alsDouble()));
    }
    maler.setPen(QPen(QColor(0, 0, 255), twipsProPixel));
    maler.drawPolyline(orte.constData(), int(orte.size()));
    // The round cap turns each point into a dot four pixels across; drawn last, the dots lie over
    // the blue line.
    maler.setPen(QPen(QColor(255, 0, 0), 4 * twipsProPixel, Qt::SolidLine, Qt::RoundCap));
    maler.drawPoints(orte.constData(), int(orte.size()));
    return bild;
}

} // namespace kalibrierdiagramm
