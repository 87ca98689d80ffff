#pragma once

#include "evaluation/achsqualitaet.h"
#include "evaluation/diagrammgeometrie.h"

#include <QPointF>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

// The verdict on an axle: its measuring points laid out in the curve diagram's design frame, the
// quality figures computed from that layout, and the judgement of the figures against the limits
// of the settings. The diagram draws what the verdict laid out and computes nothing of it again.

// A measuring point of the axle, in recording order.
struct Achspunkt {
    std::optional<double> messwert;
    bool benutzt = false; // status 1
    bool l1 = false;
    bool l2 = false;
    std::optional<int> zeit;
    std::array<std::optional<double>, 4> ecken; // the corner weights, when they were asked for
};

struct Achsurteil {
    QVector<Achspunkt> punkte;
    short punktzaehler = 0; // the used points
    double groesstes = 0;   // the largest weight: the value scale reaches 1.1 times it

    // The rest is set only for an axle of at least 2 points; a shorter one is not judged.
    Diagrammgeometrie geometrie;
    // Each point's place in the diagram; a point without a weight keeps the height of the one
    // before it.
    QVector<QPointF> kurve;
    Regressionsgerade gerade;
    Guetemasse masse;      // the quality figures as the axle row holds them
    QString diagrammtext;  // the failed criteria, each line led by a line feed
    short achsefehler = 0; // 1 when the axle met every criterion (its Ok is 1)
};

// Judges the axle that is the current row of the axle view from its points: stores the spread,
// the angle of the regression line, the speed and the number of used points in the row (amounts
// with four decimals, judged as the row holds them) with the verdict Ok. A row that cannot be
// written because it is gone or its key is taken keeps its old figures; every other database
// error passes to the caller. The corner weights are read only when mitEcken asks for them (the
// diagram's traces) and the point table has them. None when the axle view has no current row.
// Without `speichern` nothing is written: the verdict on the figures as the row would hold them
// (a look while another program holds the file, whose figures wait for it).
std::optional<Achsurteil> achsurteilen(bool mitEcken, bool speichern = true);
