/*
 * Checks achsurteilen, which judges the axle current in the datgewichte view by its points, stores
 * the figures in its row of Gewichte and returns them with the text of the failed criteria. A test
 * stores and shows an axle, asks for the verdict and compares both the returned values and the row
 * in the file. The limits come from the settings at the moment of the call, so a test that changes
 * them does so before it asks.
 */
#include "evaluation/achsurteil.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "support/achsdaten.h"
#include "support/anweisungsmitschrift.h"

#include <QRegularExpression>

#include <cmath>

class Achsurteilen : public Achsdaten {
protected:
    // One weighing with one axle of these points, shown in the views.
    int achseZeigen(const QVector<Testpunkt>& punkte, short achsnummer = 2) {
        const int wiegung = wiegungAnlegen(1);
        // The default axle number is 2 because the first axle is not judged on its speed.
        const int achse = achseAnlegen(wiegung, achsnummer, 4);
        punkteAnlegen(achse, punkte);
        // Shown last, so that the views load rows that are already complete.
        wiegungZeigen(wiegung);
        return achse;
    }

    // Status 1 marks a point as used; points of another status do not count in the verdict.
    static QVector<Testpunkt> benutzt(std::initializer_list<double> werte) {
        QVector<Testpunkt> punkte;
        for (const double w : werte) {
            Testpunkt p;
            p.messwert = w;
            p.status = 1;
            punkte.append(p);
        }
        return punkte;
    }

    // Loads the text by its number, so the expectations do not depend on its wording.
    static QString kriterium(int nummer) {
        return textladen("haupt", "allgemein", QString::number(nummer));
    }

    // The verdict on the current axle, which must have one.
    static Achsurteil urteil(bool mitEcken = false) {
        const std::optional<Achsurteil> u = achsurteilen(mitEcken);
        // ASSERT macros need a void function; the exception fails the test before an empty
        // optional is read.
        if (!u) throw std::runtime_error("no verdict");
        return *u;
    }
};

TEST_F(Achsurteilen, GuteAchseSetztOkUndAchsfehler) {
    const int achse = achseZeigen(benutzt({100, 102, 98, 100, 101, 99, 100, 100}));
    const Achsurteil u = urteil();
    EXPECT_EQ(u.punktzaehler, 8);
    EXPECT_EQ(u.achsefehler, 1);
    EXPECT_EQ(u.diagrammtext, "");
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 1);
    EXPECT_EQ(achsfeld(achse, "Anzahlmesspunkte").toInt(), 8);
    // the figures are stored to four places
    EXPECT_EQ(CCur(achsfeld(achse, "Standardabweichung")), CCur(std::sqrt(10.0 / 7)));
    EXPECT_EQ(achsfeld(achse, "Geschwindigkeit").toDouble(), 0);
    EXPECT_EQ(u.masse.standardabweichung, CCur(std::sqrt(10.0 / 7)).alsDouble());
    EXPECT_EQ(datenbestand().gewichtesperre, 0);
}

// Judging an axle again writes nothing when its row holds the figures: looking at a weighing
// writes no row. A figure stored otherwise (a changed setting, an old version's) is written.
TEST_F(Achsurteilen, GespeicherteFigurenWerdenNichtNochmalGeschrieben) {
    const int achse = achseZeigen(benutzt({100, 102, 98, 100, 101, 99, 100, 100}));
    const Achsurteil erstes = urteil();
    // Judges once more and tells whether an UPDATE ran meanwhile; the recording covers this one
    // verdict.
    const auto schreibt = [&] {
        const Anweisungsmitschrift mitschrift(hauptdatei());
        const Achsurteil u = urteil();
        EXPECT_EQ(u.diagrammtext, erstes.diagrammtext);
        EXPECT_EQ(u.masse.standardabweichung, erstes.masse.standardabweichung);
        EXPECT_EQ(u.achsefehler, 1);
        return !mitschrift.anweisungen().filter(QRegularExpression("^UPDATE")).isEmpty();
    };
    EXPECT_FALSE(schreibt());
    // The row is changed behind the view, which is not refreshed; the next verdict must still
    // notice the difference, write once and then be quiet again.
    db::ausfuehren(hauptdatei(),
                   "UPDATE Gewichte SET Standardabweichung = 0.25853 WHERE Lnummer = ?", {achse});
    EXPECT_TRUE(schreibt());
    EXPECT_EQ(CCur(achsfeld(achse, "Standardabweichung")), CCur(std::sqrt(10.0 / 7)));
    EXPECT_FALSE(schreibt());
    EXPECT_EQ(datenbestand().gewichtesperre, 0);
}

// Two used points of 1000 and 2000 kg in the design frame of 7935 x 3600 twips: they lie 7355
// twips apart and, on a scale up to 2200 kg over 3400 twips, 1000 kg apart in height.
TEST_F(Achsurteilen, WinkelAusDerFestenBildgroesse) {
    // Two points now suffice, and their deviation of about 47 percent stays below 100, so the
    // angle alone fails.
    einstellungen.q1 = 2;
    einstellungen.q3 = CCur(100);
    const int achse = achseZeigen(benutzt({1000, 2000}));
    const double sl = 1000.0 / 2200 * 3400 / 7355;
    // The slope is about 0.2101 and the angle 11.867 degrees. The shortened 3.1415 has to match
    // the code under test: the full pi would change the fourth decimal place, which the comparison
    // includes.
    const double winkel = std::atan(sl) / 2 / 3.1415 * 360;

    const Achsurteil u = urteil();
    EXPECT_EQ(CCur(achsfeld(achse, "RegrGerSteigung")), CCur(winkel));
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 0); // 11.87 degrees, above 10
    EXPECT_EQ(u.achsefehler, 0);
    EXPECT_EQ(u.diagrammtext, QStringLiteral("\n%1 (11,87)\n   --> %2\n   --> %3")
                                  .arg(kriterium(10), kriterium(11), kriterium(12)));
    // The diagram gets the places the angle was computed from.
    EXPECT_EQ(u.kurve, QVector<QPointF>({{450, 3500 - 1000 / 2200.0 * 3400},
                                         {7805, 3500 - 2000 / 2200.0 * 3400}}));
}

// The first l1 with a time is at 10000 and the first l2 at 10231; later ones are ignored. 960 mm
// in 231 ms are 14.961 km/h, above the limit of 7. Equal weights keep the other criteria quiet.
TEST_F(Achsurteilen, GeschwindigkeitAusDenErstenUnterbrechungen) {
    QVector<Testpunkt> punkte = benutzt({1000, 1000, 1000, 1000, 1000, 1000});
    punkte[0].zeit = 5000;
    punkte[1].l1 = 1; // a time of 0 is no interruption
    punkte[2].l1 = 1;
    punkte[2].zeit = 10000;
    punkte[3].l1 = 1;
    punkte[3].zeit = 10100;
    punkte[4].l2 = 1;
    punkte[4].zeit = 10231;
    punkte[5].l2 = 1;
    punkte[5].zeit = 10400;
    const int achse = achseZeigen(punkte, 2);
    const Achsurteil u = urteil();
    EXPECT_EQ(CCur(achsfeld(achse, "Geschwindigkeit")), CCur(QStringLiteral("14,961")));
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 0);
    EXPECT_EQ(u.diagrammtext,
              QStringLiteral("\n%1 (14,96)\n   --> %2").arg(kriterium(7), kriterium(5)));
}

// 960 mm in 50 ms would be 69.12 km/h, so the cap of 15 is stored. That is above 7, yet the axle
// passes.
TEST_F(Achsurteilen, ErsteAchseWirdNichtNachGeschwindigkeitBeurteilt) {
    QVector<Testpunkt> punkte = benutzt({1000, 1000, 1000, 1000});
    punkte[1].l1 = 1;
    punkte[1].zeit = 100;
    punkte[2].l2 = 1;
    punkte[2].zeit = 150;
    const int achse = achseZeigen(punkte, 1);
    EXPECT_EQ(urteil().achsefehler, 1);
    EXPECT_EQ(CCur(achsfeld(achse, "Geschwindigkeit")), CCur(15));
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 1);
}

// Just two of the six points are used, 1000 and 1200. Their mean is 1100 and their deviation about
// 12.86 percent, which fails the limit of 5 but passes the later one of 20.
TEST_F(Achsurteilen, ZuWenigePunkteUndHoehereGrenzeBeimNaechstenUrteil) {
    QVector<Testpunkt> punkte = gleichePunkte(6, 1000);
    punkte[2].status = 1;
    punkte[3].status = 1;
    punkte[3].messwert = 1200;
    const int achse = achseZeigen(punkte);
    const Achsurteil erstes = urteil();
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 0);
    EXPECT_TRUE(erstes.diagrammtext.startsWith(QStringLiteral("\n%1 (2)").arg(kriterium(4))));
    EXPECT_TRUE(erstes.diagrammtext.contains(kriterium(8)));

    // Judging the axle again applies the limits of that moment.
    einstellungen.q1 = 2;
    einstellungen.q3 = CCur(20);
    einstellungen.q4 = CCur(30);
    const Achsurteil zweites = urteil();
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 1);
    EXPECT_EQ(zweites.achsefehler, 1);
    EXPECT_EQ(zweites.diagrammtext, "");
}

TEST_F(Achsurteilen, AchseMitWenigerAlsZweiPunktenBleibtUnberuehrt) {
    for (const int anzahl : {0, 1}) {
        const int achse = achseZeigen(benutzt({1000}).mid(0, anzahl));
        // The 3.5 stands for an earlier figure: with fewer than two points the verdict must leave
        // it alone. The refresh brings it into the view.
        db::ausfuehren(hauptdatei(), "Update Gewichte set Standardabweichung = 3.5");
        datenbestand().datgewichte->refresh();
        const Achsurteil u = urteil();
        EXPECT_EQ(u.punktzaehler, anzahl);
        EXPECT_EQ(u.diagrammtext, "");
        EXPECT_EQ(u.achsefehler, 0);
        EXPECT_EQ(achsfeld(achse, "Standardabweichung").toDouble(), 3.5);
    }
}

TEST_F(Achsurteilen, OhneAchszeileKeinUrteil) {
    const int achse = achseZeigen(benutzt({1000, 1000}));
    datenbestand().datgewichte->setRecordSource("select * from Gewichte where Wiegung = 0");
    datenbestand().datgewichte->refresh();
    EXPECT_FALSE(achsurteilen(false));

    // Past the last row there is no current axle either.
    wiegungZeigen(CLng(achsfeld(achse, "Wiegung")));
    datenbestand().datgewichte->recordset().moveNext();
    EXPECT_FALSE(achsurteilen(false));
    // Still null, so neither call wrote to the axle's row.
    EXPECT_TRUE(achsfeld(achse, "Anzahlmesspunkte").isNull());
}

TEST_F(Achsurteilen, GeloeschteAchseHatKeinePunkte) {
    const int wiegung = wiegungAnlegen(1);
    const int achse = achseAnlegen(wiegung, 1, 4);
    achseAnlegen(wiegung, 2, 4);
    punkteAnlegen(achse, benutzt({1000, 1000}));
    wiegungZeigen(wiegung);
    datenbestand().datgewichte->recordset().deleteRecord();
    // urteil throws when there is no current axle, so after the deletion a verdict is still
    // expected, but one without points or text.
    const Achsurteil u = urteil();
    EXPECT_EQ(u.punktzaehler, 0);
    EXPECT_TRUE(u.punkte.isEmpty());
    EXPECT_EQ(u.diagrammtext, "");
}

// The mean and the largest weight are both 0 here, and neither may end up as a divisor. Ok is not
// checked, as three points are below the limit of 4.
TEST_F(Achsurteilen, LauterNullgewichteGebenNullFiguren) {
    const int achse = achseZeigen(benutzt({0, 0, 0}));
    const Achsurteil u = urteil();
    EXPECT_EQ(achsfeld(achse, "RegrGerSteigung").toDouble(), 0);
    EXPECT_EQ(achsfeld(achse, "Standardabweichung").toDouble(), 0);
    EXPECT_EQ(u.groesstes, 0);
}

// The corner value is in the database both times; it reaches the verdict's points when the caller
// asks for it.
TEST_F(Achsurteilen, EckenNurWennVerlangt) {
    QVector<Testpunkt> punkte = gleichePunkte(3, 4000, 1);
    punkte[1].ecke[2] = 1000;
    achseZeigen(punkte);
    EXPECT_FALSE(urteil(false).punkte[1].ecken[2]);
    EXPECT_EQ(urteil(true).punkte[1].ecken[2], 1000);
}
