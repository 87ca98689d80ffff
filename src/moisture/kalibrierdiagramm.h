#pragma once

#include "evaluation/kalibrierkurve.h"

#include <QImage>
#include <QList>
#include <QVector>
#include <optional>

// The diagram of a calibration curve: reading across, moisture up, the points as red dots joined
// by blue lines in their table order, labels on both axes. Drawn in twips onto an image, so
// that the window only shows it.
namespace kalibrierdiagramm {

// The scales of both axes: widened by 5 % (the reading axis from minM / 1.05 to maxM * 1.05, the
// moisture axis from 0 to maxF * 1.05) and their label steps.
struct Skala {
    double minM = 0;
    double maxM = 0;
    double maxF = 0;
    double schrittM = 0;
    double schrittF = 0;

    // The labelled values: readings from minM in steps up to maxM, moisture from 0 up to maxF.
    QVector<double> messwerte() const;
    QVector<double> feuchten() const;
};

// The step between two moisture labels for the largest moisture.
double feuchteschritt(double maxF);
// The step between two reading labels: over the span of the readings when the largest is above
// 100, else over the largest reading itself.
double messwertschritt(double minM, double maxM);

// The scales of the points; none under two points, when nothing is drawn.
std::optional<Skala> skala(const QList<Kalibrierkurve::Punkt>& punkte);

// The label text of a value, as it stands at the axes.
QString beschriftung(double wert);

// The diagram of the points on a picture of breite x hoehe twips with the side margins.
QImage zeichnen(const QList<Kalibrierkurve::Punkt>& punkte, double breite, double hoehe,
                double randlinks = 300, double randrechts = 100);

} // namespace kalibrierdiagramm
