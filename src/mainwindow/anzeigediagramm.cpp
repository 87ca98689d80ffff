// The curve diagram of the current axle on the main window's axle tab: the evaluation judges the
// axle and lays its points out, the window draws what it laid out, with the corner and side
// traces when the two switches ask for them and the scale is the weighing electronics.
#include "evaluation/achsurteil.h"
#include "frame/einstellungswerte.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/diagrammbild.h"
#include "platform/fehler.h"
#include "platform/sanduhr.h"
#include "platform/werte.h"
#include "widgets/sperrwarten.h"

#include <QCheckBox>
#include <algorithm>
#include <array>

namespace {

const QColor schwarz(0, 0, 0);
const QColor blau(0, 0, 255);
const QColor gruen(0, 255, 0);
const QColor rot(255, 0, 0);
const QColor spurgrau(224, 224, 224);
const std::array<QColor, 4> eckfarben = {QColor(255, 128, 255), QColor(128, 255, 255),
                                         QColor(255, 255, 0), QColor(255, 192, 128)};
const std::array<QColor, 2> seitenfarben = {QColor(128, 128, 128), QColor(128, 128, 255)};
const std::array<QString, 2> seitennamen = {QStringLiteral("1+2"), QStringLiteral("3+4")};

// A corner or side value counts as missing below this weight.
constexpr double spurminimum = 10;

void punkt(Diagrammbild& bild, double x, double y) {
    bild.linie(x, y, x, y);
}

void achsenZeichnen(Diagrammbild& bild, const Diagrammgeometrie& g, double groesstes) {
    bild.setStift(1, schwarz);
    bild.linie(g.L, g.H - g.B, g.L + g.PW, g.H - g.B);
    bild.linie(g.L, g.H - g.B, g.L, g.H - g.B - g.PH);
    const double halbeZeile = bild.texthoehe(QStringLiteral("1")) / 2;
    for (const double wert : beschriftungswerte(groesstes)) {
        const QString text = Format(wert, QStringLiteral("###,##0"));
        bild.text(g.L - 30 - bild.textbreite(text), g.H - g.o(wert) - halbeZeile - g.B, text);
    }
    if (einstellungen.lichtschranken == 1) {
        bild.text(g.L - bild.textbreite(QStringLiteral("L1")) - 30, g.H - 500,
                  QStringLiteral("L1"));
        bild.text(g.L - bild.textbreite(QStringLiteral("L2")) - 30, g.H - 300,
                  QStringLiteral("L2"));
    }
}

// The corner and side traces of one point: the height of each above the x axis (0 when it is
// missing).
struct Spurpunkt {
    std::array<double, 4> ecke{};
    std::array<double, 2> seite{};
};

double spurhoehe(const Diagrammgeometrie& g, std::optional<double> wert) {
    return !wert || *wert < spurminimum ? 0 : g.o(*wert);
}

std::optional<double> summe(std::optional<double> a, std::optional<double> b) {
    if (!a || !b) return std::nullopt;
    return *a + *b;
}

Spurpunkt spurpunkt(const Diagrammgeometrie& g, const Achspunkt& p) {
    Spurpunkt s;
    for (int c = 0; c < 4; ++c)
        s.ecke[c] = spurhoehe(g, p.ecken[c]);
    s.seite[0] = spurhoehe(g, summe(p.ecken[0], p.ecken[1]));
    s.seite[1] = spurhoehe(g, summe(p.ecken[2], p.ecken[3]));
    return s;
}

// One step of a trace from the previous point to this one: the line when both ends are present,
// then the dot of the previous point when it is.
void spurschritt(Diagrammbild& bild, const Diagrammgeometrie& g, double xVorher, double hVorher,
                 double x, double h, const QColor& farbe) {
    if (hVorher != 0 && h != 0) {
        bild.setStift(1, spurgrau);
        bild.linie(xVorher, g.H - hVorher - g.B, x, g.H - h - g.B);
    }
    if (hVorher != 0) {
        bild.setStift(3, farbe);
        punkt(bild, xVorher, g.H - hVorher - g.B);
    }
}

struct Spuren {
    bool ecken = false;
    bool seiten = false;
};

void legendenZeichnen(Diagrammbild& bild, const Diagrammgeometrie& g, const Spuren& spuren,
                      const Spurpunkt& erster) {
    const auto vorhanden = [](const auto& hoehen) {
        return std::any_of(hoehen.begin(), hoehen.end(), [](double h) { return h != 0; });
    };
    if (spuren.ecken && vorhanden(erster.ecke)) {
        bild.setSchrift(QStringLiteral("Arial"), 8, true);
        for (int c = 0; c < 4; ++c) {
            bild.setStift(1, eckfarben[c]);
            bild.text(g.L - bild.textbreite(QStringLiteral("1")) + 180, 100 + 200 * c,
                      QString::number(c + 1));
        }
    }
    if (spuren.seiten && vorhanden(erster.seite)) {
        bild.setSchrift(QStringLiteral("Arial"), 8, true);
        for (int s = 0; s < 2; ++s) {
            bild.setStift(1, seitenfarben[s]);
            bild.text(g.W - bild.textbreite(seitennamen[s]) - 100, 100 + 200 * s, seitennamen[s]);
        }
    }
}

// The traces and the curve point by point: a used point's dot is green, any other red.
void kurveZeichnen(Diagrammbild& bild, const Achsurteil& urteil, const Spuren& spuren) {
    const Diagrammgeometrie& g = urteil.geometrie;
    Spurpunkt vorher;
    for (int k = 0; k < urteil.punkte.size(); ++k) {
        const Achspunkt& p = urteil.punkte[k];
        const QPointF& stelle = urteil.kurve[k];
        const Spurpunkt spur = spurpunkt(g, p);
        if (k > 0) {
            const QPointF& davor = urteil.kurve[k - 1];
            if (spuren.ecken)
                for (int c = 0; c < 4; ++c)
                    spurschritt(bild, g, davor.x(), vorher.ecke[c], stelle.x(), spur.ecke[c],
                                eckfarben[c]);
            if (spuren.seiten)
                for (int s = 0; s < 2; ++s)
                    spurschritt(bild, g, davor.x(), vorher.seite[s], stelle.x(), spur.seite[s],
                                seitenfarben[s]);
            bild.setStift(1, blau);
            bild.linie(davor.x(), davor.y(), stelle.x(), stelle.y());
            bild.setStift(4, urteil.punkte[k - 1].benutzt ? gruen : rot);
            punkt(bild, davor.x(), davor.y());
        } else {
            legendenZeichnen(bild, g, spuren, spur);
        }
        if (einstellungen.lichtschranken == 1) {
            bild.setStift(4, blau);
            if (p.l1) punkt(bild, stelle.x(), g.H - 420);
            if (p.l2) punkt(bild, stelle.x(), g.H - 220);
        }
        vorher = spur;
    }
    bild.setStift(4, urteil.punkte.last().benutzt ? gruen : rot);
    punkt(bild, urteil.kurve.last().x(), urteil.kurve.last().y());
}

void regressionsgeradeZeichnen(Diagrammbild& bild, const Diagrammgeometrie& g,
                               const Regressionsgerade& r) {
    bild.setStift(1, blau);
    bild.linie(0, g.H - g.B - r.yL + r.xL * r.sl, g.W, g.H - g.B - r.yR - (g.W - r.xR) * r.sl);
}

// An axle of fewer than 2 points leaves the picture empty.
void diagrammZeichnen(Diagrammbild& bild, const Achsurteil& urteil, const Spuren& spuren) {
    bild.loeschen();
    bild.setStift(1, schwarz);
    bild.setSchrift(QStringLiteral("Arial"), 7, false);
    if (urteil.punkte.size() < 2) return;
    achsenZeichnen(bild, urteil.geometrie, urteil.groesstes);
    kurveZeichnen(bild, urteil, spuren);
    regressionsgeradeZeichnen(bild, urteil.geometrie, urteil.gerade);
}

// The traces that the switches ask for, where the kind of scale has corners.
Spuren spuren(const Achsbereich& h, bool eckenUndSeiten) {
    return {eckenUndSeiten && h.chkeckenanzeigen()->isChecked(),
            eckenUndSeiten && h.chkseitenanzeigen()->isChecked()};
}

} // namespace

bool Achsbereich::spurenGezeigt() const {
    const Spuren s = spuren(*this, m_umgebung.eckenUndSeiten());
    return s.ecken || s.seiten;
}

void Achsbereich::achsdiagrammZeigen(const Achsurteil& urteil) {
    m_picDiagramm->spaeterZeichnen([urteil, s = spuren(*this, m_umgebung.eckenUndSeiten())](
                                       Diagrammbild& bild) { diagrammZeichnen(bild, urteil, s); });
}

std::optional<Achsurteil> Achsbereich::AnzeigeDiagramm() {
    if (!window()->isVisible()) return std::nullopt;
    const Sanduhr sanduhr;
    std::optional<Achsurteil> urteil;
    try {
        urteil = achsurteilen(spurenGezeigt());
    } catch (const Fehler& fehler) {
        // A write that waits already tries this look again with its own.
        if (!fehler.gesperrt() || (m_sperrwarten && m_sperrwarten->wartet())) throw;
        urteil = achsurteilen(spurenGezeigt(), false);
        gueteWarten();
    }
    if (urteil) achsdiagrammZeigen(*urteil);
    return urteil;
}
