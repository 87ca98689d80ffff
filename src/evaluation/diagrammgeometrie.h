#pragma once

#include <QVector>

// The design size of the axle curve diagram and its margins, in twips, as the picture sits in the
// main window's axle tab. The quality figures are computed in this frame and the picture is drawn
// at this size whatever its size on the screen, so that the stored angle depends neither on the
// window nor on the screen.
struct Diagrammflaeche {
    double breite = 0;
    double hoehe = 0;
    double randlinks = 0;
    double randrechts = 0;
};
inline constexpr Diagrammflaeche diagrammflaeche{7935, 3600, 450, 100};

// The geometry of the axle curve diagram, in twips with the origin at the top left corner and y
// growing downwards. The points stand side by side by their index, the first on the value axis,
// the last at the right end of the x axis; the value scale starts at 0 and reaches 1.1 times
// the largest weight of the axle.
struct Diagrammgeometrie {
    double W = 0;   // width of the picture
    double H = 0;   // height of the picture
    double L = 0;   // left margin
    double R = 0;   // right margin
    double T = 100; // top margin
    double B = 0;   // bottom margin: room for the light-barrier rows when barriers are fitted
    double PW = 0;  // plot width
    double PH = 0;  // plot height
    double DX = 0;  // distance between two points
    double YM = 0;  // top of the value scale

    // For a picture of w x h with the margins, n points (at least 2) and the largest weight m.
    static Diagrammgeometrie berechnen(double w, double h, double randlinks, double randrechts,
                                       bool mitLichtschranken, int n, double m);

    double x(int k) const { return L + k * DX; }
    // The height of a value above the x axis. An empty scale (no weight above 0) puts every
    // value on the axis.
    double o(double wert) const { return YM == 0 ? 0 : wert / YM * PH; }
    double y(double wert) const { return H - o(wert) - B; }
};

// The step between two value labels for the largest weight m: 1, 10, 100, ... up to 100000,
// so that the scale carries about ten labels; each band includes its upper bound (20 gives 1).
double beschriftungsschritt(double m);
// The labelled values of the scale: 0 and every step up to 1.1 times the largest weight.
QVector<double> beschriftungswerte(double m);
