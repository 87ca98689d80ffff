#include "evaluation/anzeigediagramm.h"

#include "evaluation/achsqualitaet.h"
#include "evaluation/diagrammbild.h"
#include "evaluation/diagrammgeometrie.h"
#include "evaluation/messpunkte.h"
#include "evaluation/sanduhr.h"
#include "evaluation/sperre.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "platform/fehler.h"
#include "platform/werte.h"

#include <QCheckBox>
#include <algorithm>
#include <array>
#include <optional>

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

struct Diagrammpunkt {
    std::optional<double> messwert;
    bool benutzt = false;
    bool l1 = false;
    bool l2 = false;
    std::optional<int> zeit;
    std::array<std::optional<double>, 4> ecken;
};

bool istEins(const QVariant& wert) {
    return !wert.isNull() && CInt(wert) == 1;
}

std::optional<double> zahl(const QVariant& wert) {
    if (wert.isNull()) return std::nullopt;
    return CDbl(wert);
}

bool hatFeld(const Datensatzgruppe& zeilen, const QString& name) {
    for (int i = 0; i < zeilen.fieldCount(); ++i)
        if (zeilen.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Reads the points of the axle once; the corner values only when a trace needs them and the
// table has them (the linked database's points carry none).
QVector<Diagrammpunkt> punkteLesen(Datenansicht* ansicht, int gewichtlnummer, bool mitEcken) {
    messpunkteAbfragen(ansicht, QStringLiteral("Select"), gewichtlnummer);
    // A copy of the record set walks the points without notifying the view at every row.
    Datensatzgruppe zeilen = ansicht->recordset();
    const QString eckfelder[] = {QStringLiteral("Ecke1"), QStringLiteral("Ecke2"),
                                 QStringLiteral("Ecke3"), QStringLiteral("Ecke4")};
    const bool ecken =
        mitEcken && std::all_of(std::begin(eckfelder), std::end(eckfelder),
                                [&](const QString& f) { return hatFeld(zeilen, f); });
    const bool mitZeit = hatFeld(zeilen, QStringLiteral("zeit"));
    QVector<Diagrammpunkt> punkte;
    punkte.reserve(zeilen.recordCount());
    for (; !zeilen.eof(); zeilen.moveNext()) {
        Diagrammpunkt p;
        p.messwert = zahl(zeilen.field(QStringLiteral("Messwert")));
        p.benutzt = istEins(zeilen.field(QStringLiteral("status")));
        p.l1 = istEins(zeilen.field(QStringLiteral("l1")));
        p.l2 = istEins(zeilen.field(QStringLiteral("l2")));
        if (mitZeit) {
            const QVariant zeit = zeilen.field(QStringLiteral("zeit"));
            if (!zeit.isNull()) p.zeit = CLng(zeit);
        }
        if (ecken)
            for (int c = 0; c < 4; ++c)
                p.ecken[c] = zahl(zeilen.field(eckfelder[c]));
        punkte.append(p);
    }
    return punkte;
}

// What pass 1 finds: the used points, their mean weight, the largest weight and the times of
// the first interruption of each light barrier (0 when it was not interrupted).
struct Uebersicht {
    int benutzt = 0;
    double mittel = 0;
    double groesstes = 0;
    int zeit1 = 0;
    int zeit2 = 0;
};

Uebersicht ueberblicken(const QVector<Diagrammpunkt>& punkte) {
    Uebersicht u;
    double summe = 0;
    for (const Diagrammpunkt& p : punkte) {
        if (p.benutzt) {
            ++u.benutzt;
            if (p.messwert) summe += *p.messwert;
        }
        if (p.messwert && *p.messwert > u.groesstes) u.groesstes = *p.messwert;
        if (p.l1 && u.zeit1 == 0 && p.zeit) u.zeit1 = *p.zeit;
        if (p.l2 && u.zeit2 == 0 && p.zeit) u.zeit2 = *p.zeit;
    }
    if (u.benutzt > 0) u.mittel = summe / u.benutzt;
    return u;
}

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
// missing) and its y position.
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

Spurpunkt spurpunkt(const Diagrammgeometrie& g, const Diagrammpunkt& p) {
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

// Pass 2: draws the traces point by point and collects the used points for the regression and
// the sum of their squared deviations from the mean.
struct Kurve {
    QVector<Kurvenpunkt> benutzt;
    double quadratsumme = 0;
};

Kurve kurveZeichnen(Diagrammbild& bild, const Diagrammgeometrie& g,
                    const QVector<Diagrammpunkt>& punkte, const Spuren& spuren, double mittel) {
    Kurve kurve;
    double xVorher = 0, yVorher = g.y(0);
    double y = g.y(0);
    Spurpunkt vorher;
    for (int k = 0; k < punkte.size(); ++k) {
        const Diagrammpunkt& p = punkte[k];
        const double x = g.x(k);
        // A point without a weight keeps the height of the one before it.
        if (p.messwert) y = g.y(*p.messwert);
        const Spurpunkt spur = spurpunkt(g, p);
        if (p.benutzt && p.messwert) {
            kurve.benutzt.append({x, g.o(*p.messwert)});
            kurve.quadratsumme += (*p.messwert - mittel) * (*p.messwert - mittel);
        }
        if (k > 0) {
            if (spuren.ecken)
                for (int c = 0; c < 4; ++c)
                    spurschritt(bild, g, xVorher, vorher.ecke[c], x, spur.ecke[c], eckfarben[c]);
            if (spuren.seiten)
                for (int s = 0; s < 2; ++s)
                    spurschritt(bild, g, xVorher, vorher.seite[s], x, spur.seite[s],
                                seitenfarben[s]);
            bild.setStift(1, blau);
            bild.linie(xVorher, yVorher, x, y);
            bild.setStift(4, punkte[k - 1].benutzt ? gruen : rot);
            punkt(bild, xVorher, yVorher);
        } else {
            legendenZeichnen(bild, g, spuren, spur);
        }
        if (einstellungen.lichtschranken == 1) {
            bild.setStift(4, blau);
            if (p.l1) punkt(bild, x, g.H - 420);
            if (p.l2) punkt(bild, x, g.H - 220);
        }
        xVorher = x;
        yVorher = y;
        vorher = spur;
    }
    bild.setStift(4, punkte.last().benutzt ? gruen : rot);
    punkt(bild, xVorher, yVorher);
    return kurve;
}

QString kriterium(int nummer) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"), QString::number(nummer));
}

// Stores the quality figures and the verdict in the axle row and judges them. The figures are
// amounts with four decimals, and they are judged as the row holds them.
void guteSpeichern(Haupt& fenster, const Guetemasse& masse) {
    const Sperre sperre(datenbestand().gewichtesperre);
    Datensatzgruppe& achse = datenbestand().datgewichte->recordset();
    achse.edit();
    Guetemasse gelesen = masse;
    const Currency streuung = Currency::ausDouble(masse.standardabweichung);
    const Currency winkel = Currency::ausDouble(masse.winkel);
    gelesen.standardabweichung = streuung.alsDouble();
    gelesen.winkel = winkel.alsDouble();
    achse.setField(QStringLiteral("Standardabweichung"), QVariant::fromValue(streuung));
    achse.setField(QStringLiteral("RegrGerSteigung"), QVariant::fromValue(winkel));
    achse.setField(QStringLiteral("Geschwindigkeit"), QVariant::fromValue(masse.geschwindigkeit));
    achse.setField(QStringLiteral("AnzahlMesspunkte"), masse.punktzahl);
    const QVariant nummer = achse.field(QStringLiteral("achse"));
    gelesen.achseBekannt = !nummer.isNull();
    if (gelesen.achseBekannt) gelesen.achse = CDbl(nummer);
    diagrammtext = kriterientext(
        gelesen, {einstellungen.q1, einstellungen.q2, einstellungen.q3, einstellungen.q4},
        kriterium);
    const bool ok = diagrammtext.isEmpty();
    achse.setField(QStringLiteral("Ok"), ok ? 1 : 0);
    if (ok) achsefehler = 1;
    try {
        achse.update();
    } catch (const Fehler& f) {
        // A row that cannot be written keeps its old figures; the diagram is still completed.
        if (f.nummer() != fehlernummer::doppelterSchluessel &&
            f.nummer() != fehlernummer::datensatzGeloescht)
            throw;
        achse.cancelUpdate();
    }
}

void regressionsgeradeZeichnen(Diagrammbild& bild, const Diagrammgeometrie& g,
                               const Regressionsgerade& r) {
    bild.setStift(1, blau);
    bild.linie(0, g.H - g.B - r.yL + r.xL * r.sl, g.W, g.H - g.B - r.yR - (g.W - r.xR) * r.sl);
}

// The key of the current axle; none when its row was deleted meanwhile (a short axle of the
// dynamic weighing), whose points are gone with it.
std::optional<int> achsschluessel(const Datensatzgruppe& achse) {
    try {
        return CLng(achse.field(QStringLiteral("lnummer")));
    } catch (const Fehler& f) {
        if (f.nummer() != fehlernummer::datensatzGeloescht &&
            f.nummer() != fehlernummer::nullUnzulaessig)
            throw;
        return std::nullopt;
    }
}

void diagrammZeichnen(Haupt& fenster) {
    const std::optional<int> schluessel = achsschluessel(datenbestand().datgewichte->recordset());
    const Spuren spuren{einstellungen.waagentyp == 3 && fenster.chkeckenanzeigen->isChecked(),
                        einstellungen.waagentyp == 3 && fenster.chkseitenanzeigen->isChecked()};
    const QVector<Diagrammpunkt> punkte =
        schluessel
            ? punkteLesen(datenbestand().datmesswerted, *schluessel, spuren.ecken || spuren.seiten)
            : QVector<Diagrammpunkt>();

    const Uebersicht uebersicht = ueberblicken(punkte);
    punktzaehler = short(uebersicht.benutzt);
    Diagrammbild& bild = *fenster.picDiagramm;
    bild.loeschen();
    bild.setStift(1, schwarz);
    bild.setSchrift(QStringLiteral("Arial"), 7, false);
    if (punkte.size() < 2) {
        // Nothing to judge: no text of an earlier axle may stand for this one.
        diagrammtext.clear();
        return;
    }

    const Diagrammgeometrie g = Diagrammgeometrie::berechnen(
        Diagrammbild::breite(), Diagrammbild::hoehe(), fenster.diagrammrandlinks,
        fenster.diagrammrandrechts, einstellungen.lichtschranken == 1, int(punkte.size()),
        uebersicht.groesstes);
    achsenZeichnen(bild, g, uebersicht.groesstes);
    const Kurve kurve = kurveZeichnen(bild, g, punkte, spuren, uebersicht.mittel);

    const Regressionsgerade gerade = regressionsgerade(kurve.benutzt);
    Guetemasse masse;
    masse.standardabweichung =
        standardabweichung(kurve.quadratsumme, uebersicht.benutzt, uebersicht.mittel);
    masse.winkel = gerade.winkel;
    masse.geschwindigkeit =
        geschwindigkeit(einstellungen.abstand, uebersicht.zeit1, uebersicht.zeit2);
    masse.punktzahl = punktzaehler;
    guteSpeichern(fenster, masse);
    regressionsgeradeZeichnen(bild, g, gerade);
}

} // namespace

void AnzeigeDiagramm() {
    Haupt& fenster = haupt();
    if (!fenster.isVisible() || datenbestand().datgewichte->recordset().recordCount() == 0) return;
    const Sanduhr sanduhr;
    try {
        diagrammZeichnen(fenster);
    } catch (const Fehler& f) {
        // Without a current axle row there is nothing to draw.
        if (f.nummer() != fehlernummer::keinAktuellerDatensatz) throw;
    }
}
