#include "evaluation/achsurteil.h"

#include "evaluation/messpunkte.h"
#include "evaluation/sperre.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/texte.h"
#include "platform/fehler.h"
#include "platform/werte.h"

#include <algorithm>

namespace {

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

// The points of the axle: the points grid's rows where it shows them as the file holds them now
// (the row change read them there just before), else the diagram's view reads them. A copy of
// the record set walks them without notifying the view at every row or moving the grid.
Datensatzgruppe punktzeilen(int gewichtlnummer) {
    Datenansicht* gitter = datenbestand().datmesswerte;
    if (gitter->recordSource().compare(messpunkteAbfrage(QStringLiteral("select"), gewichtlnummer),
                                       Qt::CaseInsensitive) == 0 &&
        gitter->aktuell()) {
        Datensatzgruppe zeilen = gitter->recordset();
        if (!zeilen.leer()) zeilen.moveFirst();
        return zeilen;
    }
    messpunkteAbfragen(datenbestand().datmesswerted, QStringLiteral("Select"), gewichtlnummer);
    return datenbestand().datmesswerted->recordset();
}

// Reads the points of the axle once; the corner values only when they are asked for and the
// table has them (the linked database's points carry none).
QVector<Achspunkt> punkteLesen(int gewichtlnummer, bool mitEcken) {
    Datensatzgruppe zeilen = punktzeilen(gewichtlnummer);
    const QString eckfelder[] = {QStringLiteral("Ecke1"), QStringLiteral("Ecke2"),
                                 QStringLiteral("Ecke3"), QStringLiteral("Ecke4")};
    const bool ecken =
        mitEcken && std::all_of(std::begin(eckfelder), std::end(eckfelder),
                                [&](const QString& f) { return hatFeld(zeilen, f); });
    const bool mitZeit = hatFeld(zeilen, QStringLiteral("zeit"));
    QVector<Achspunkt> punkte;
    punkte.reserve(zeilen.recordCount());
    for (; !zeilen.eof(); zeilen.moveNext()) {
        Achspunkt p;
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

// The first pass over the points: the used points, their mean weight, the largest weight and
// the times of the first interruption of each light barrier (0 when it was not interrupted).
struct Uebersicht {
    int benutzt = 0;
    double mittel = 0;
    double groesstes = 0;
    int zeit1 = 0;
    int zeit2 = 0;
};

Uebersicht ueberblicken(const QVector<Achspunkt>& punkte) {
    Uebersicht u;
    double summe = 0;
    for (const Achspunkt& p : punkte) {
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

// The second pass: every point's place in the diagram, and the used points for the regression
// with the sum of their squared deviations from the mean.
struct Streuung {
    QVector<Kurvenpunkt> benutzt;
    double quadratsumme = 0;
};

Streuung kurveLegen(Achsurteil& urteil, double mittel) {
    const Diagrammgeometrie& g = urteil.geometrie;
    Streuung streuung;
    urteil.kurve.reserve(urteil.punkte.size());
    double y = g.y(0);
    for (int k = 0; k < urteil.punkte.size(); ++k) {
        const Achspunkt& p = urteil.punkte[k];
        const double x = g.x(k);
        if (p.messwert) y = g.y(*p.messwert);
        urteil.kurve.append({x, y});
        if (p.benutzt && p.messwert) {
            streuung.benutzt.append({x, g.o(*p.messwert)});
            streuung.quadratsumme += (*p.messwert - mittel) * (*p.messwert - mittel);
        }
    }
    return streuung;
}

QString kriterium(int nummer) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"), QString::number(nummer));
}

// Whether the row holds the figure as it is: a figure stored otherwise, or not at all, is written.
bool wieGespeichert(const QVariant& gespeichert, const QVariant& wert) {
    if (istNull(gespeichert)) return false;
    try {
        return CDbl(gespeichert) == CDbl(wert);
    } catch (const Fehler&) {
        return false;
    }
}

// Stores the quality figures and the verdict in the axle row and judges them. The figures are
// amounts with four decimals, and they are judged as the row holds them. A row that holds them
// already is not written: looking at an axle writes nothing.
void guteSpeichern(Datensatzgruppe& achse, const Guetemasse& masse, Achsurteil& urteil,
                   bool speichern) {
    Guetemasse gelesen = masse;
    const Currency streuung = Currency::ausDouble(masse.standardabweichung);
    const Currency winkel = Currency::ausDouble(masse.winkel);
    gelesen.standardabweichung = streuung.alsDouble();
    gelesen.winkel = winkel.alsDouble();
    const QVariant nummer = achse.field(QStringLiteral("achse"));
    gelesen.achseBekannt = !nummer.isNull();
    if (gelesen.achseBekannt) gelesen.achse = CDbl(nummer);
    urteil.masse = gelesen;
    urteil.diagrammtext = kriterientext(
        gelesen, {einstellungen.q1, einstellungen.q2, einstellungen.q3, einstellungen.q4},
        kriterium);
    const bool ok = urteil.diagrammtext.isEmpty();
    if (ok) urteil.achsefehler = 1;
    const std::pair<QString, QVariant> felder[] = {
        {QStringLiteral("Standardabweichung"), QVariant::fromValue(streuung)},
        {QStringLiteral("RegrGerSteigung"), QVariant::fromValue(winkel)},
        {QStringLiteral("Geschwindigkeit"), QVariant::fromValue(masse.geschwindigkeit)},
        {QStringLiteral("AnzahlMesspunkte"), masse.punktzahl},
        {QStringLiteral("Ok"), ok ? 1 : 0}};
    if (!speichern || std::all_of(std::begin(felder), std::end(felder), [&](const auto& feld) {
            return wieGespeichert(achse.field(feld.first), feld.second);
        }))
        return;
    const Sperre sperre(datenbestand().gewichtesperre);
    achse.edit();
    for (const auto& [spalte, wert] : felder)
        achse.setField(spalte, wert);
    try {
        achse.update();
    } catch (const Fehler& f) {
        // A row that cannot be written keeps its old figures, also in the view, which a later
        // try (once another program's lock is gone) judges against; the verdict still stands.
        if (achse.isEditing()) achse.cancelUpdate();
        if (f.art() != Fehlerart::doppelt && f.art() != Fehlerart::geloescht) throw;
    }
}

// The key of the current axle; none when its row was deleted meanwhile (a short axle of the
// dynamic weighing), whose points are gone with it.
std::optional<int> achsschluessel(const Datensatzgruppe& achse) {
    try {
        return CLng(achse.field(QStringLiteral("lnummer")));
    } catch (const Fehler& f) {
        if (f.art() != Fehlerart::geloescht && f.art() != Fehlerart::leerwert) throw;
        return std::nullopt;
    }
}

Achsurteil urteilen(Datensatzgruppe& achse, bool mitEcken, bool speichern) {
    Achsurteil urteil;
    if (const std::optional<int> schluessel = achsschluessel(achse))
        urteil.punkte = punkteLesen(*schluessel, mitEcken);
    const Uebersicht uebersicht = ueberblicken(urteil.punkte);
    urteil.punktzaehler = short(uebersicht.benutzt);
    urteil.groesstes = uebersicht.groesstes;
    if (urteil.punkte.size() < 2) return urteil;

    urteil.geometrie = Diagrammgeometrie::berechnen(
        diagrammflaeche.breite, diagrammflaeche.hoehe, diagrammflaeche.randlinks,
        diagrammflaeche.randrechts, einstellungen.lichtschranken == 1, int(urteil.punkte.size()),
        uebersicht.groesstes);
    const Streuung streuung = kurveLegen(urteil, uebersicht.mittel);
    urteil.gerade = regressionsgerade(streuung.benutzt);
    Guetemasse masse;
    masse.standardabweichung =
        standardabweichung(streuung.quadratsumme, uebersicht.benutzt, uebersicht.mittel);
    masse.winkel = urteil.gerade.winkel;
    masse.geschwindigkeit =
        geschwindigkeit(einstellungen.abstand, uebersicht.zeit1, uebersicht.zeit2);
    masse.punktzahl = urteil.punktzaehler;
    guteSpeichern(achse, masse, urteil, speichern);
    return urteil;
}

} // namespace

std::optional<Achsurteil> achsurteilen(bool mitEcken, bool speichern) {
    Datensatzgruppe& achse = datenbestand().datgewichte->recordset();
    if (achse.recordCount() == 0) return std::nullopt;
    try {
        return urteilen(achse, mitEcken, speichern);
    } catch (const Fehler& f) {
        if (f.art() != Fehlerart::keineZeile) throw;
        return std::nullopt;
    }
}
