/*
 * The tests store a weighing with one axle, let the window show it and draw the axle diagram with
 * AnzeigeDiagramm. They then check the returned verdict, the fields written to the axle's row and
 * the pixels of the picture. Limits, scale kind and light barriers come from the shared
 * einstellungen, so a test sets them before the drawing that has to use them.
 */
#include "acquisition/erfassung.h"
#include "frame/texte.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/diagrammbild.h"
#include "mainwindow/haupt.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "support/achsdaten.h"

#include <QCheckBox>
#include <cmath>

class AnzeigeDiagrammTest : public Achsdaten {
protected:
    // The window has to be visible: while it is hidden, AnzeigeDiagramm returns no verdict and
    // writes nothing.
    void SetUp() override {
        Achsdaten::SetUp();
        fenster().show();
    }
    void TearDown() override {
        // The window is released before the base class tears down, in the reverse order of SetUp.
        hauptFreigeben();
        Achsdaten::TearDown();
    }

    static Haupt& fenster() { return hauptOhneLaden(); }

    // One weighing with one axle of these points, shown in the views.
    int achseZeigen(const QVector<Testpunkt>& punkte, short achsnummer = 2) {
        const int wiegung = wiegungAnlegen(1);
        const int achse = achseAnlegen(wiegung, achsnummer, 4);
        punkteAnlegen(achse, punkte);
        wiegungZeigen(wiegung);
        return achse;
    }

    // Status 1 marks a point as used. Such points enter the verdict and are drawn green, the
    // others red.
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

    static QString kriterium(int nummer) {
        return textladen("haupt", "allgemein", QString::number(nummer));
    }

    // Whether a pixel of the image has exactly this colour.
    bool farbeImBild(const QColor& farbe) const {
        const QImage bild = fenster().achsen().picDiagramm()->bild();
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y) == farbe) return true;
        return false;
    }
    // Takes twips from the left and top edge and cuts the quotient down to a whole pixel; at 15
    // twips a pixel, x = 450 is column 30.
    QColor pixel(double x, double y) const {
        return fenster().achsen().picDiagramm()->bild().pixelColor(
            int(x / Diagrammbild::twipsJePixel), int(y / Diagrammbild::twipsJePixel));
    }
};

TEST_F(AnzeigeDiagrammTest, GuteAchseSetztOkUndAchsfehler) {
    const int achse = achseZeigen(benutzt({100, 102, 98, 100, 101, 99, 100, 100}));
    const std::optional<Achsurteil> urteil = fenster().achsen().AnzeigeDiagramm();
    ASSERT_TRUE(urteil);
    EXPECT_EQ(urteil->punktzaehler, 8);
    // The value 1 goes with an axle that passes here, while an axle with fewer than two points
    // gives 0.
    EXPECT_EQ(urteil->achsefehler, 1);
    EXPECT_EQ(urteil->diagrammtext, "");
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 1);
    EXPECT_TRUE(farbeImBild(QColor(0, 255, 0))); // the used points
}

// Two used points of 1000 and 2000 kg on the picture of 7935 x 3600 twips: they lie 7355 twips
// apart and, on a scale up to 2200 kg over 3400 twips, 1000 kg apart in height.
TEST_F(AnzeigeDiagrammTest, WinkelAusDerFestenBildgroesse) {
    // With these settings the angle is the only figure left in the text expected below.
    einstellungen.q1 = 2;
    einstellungen.q3 = CCur(100);
    const int achse = achseZeigen(benutzt({1000, 2000}));
    // The height is 1000 / 2200 * 3400, about 1545 twips; over 7355 twips that is a slope of
    // 0.2101, which gives 11.87 degrees.
    const double sl = 1000.0 / 2200 * 3400 / 7355;
    // The short 3.1415 belongs to the expected figure: a fuller pi would shift the angle by about
    // 0.00035 degrees, which shows in the fourth decimal.
    const double winkel = std::atan(sl) / 2 / 3.1415 * 360;

    fenster().resize(300, 200);
    fenster().achsen().picDiagramm()->resize(123, 45);
    const std::optional<Achsurteil> urteil = fenster().achsen().AnzeigeDiagramm();
    EXPECT_EQ(CCur(achsfeld(achse, "RegrGerSteigung")), CCur(winkel));
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 0); // 11.87 degrees, above 10
    ASSERT_TRUE(urteil);
    EXPECT_EQ(urteil->diagrammtext, QStringLiteral("\n%1 (11,87)\n   --> %2\n   --> %3")
                                        .arg(kriterium(10), kriterium(11), kriterium(12)));

    // Neither the widget's size nor the screen changes the figures.
    fenster().resize(1600, 1200);
    fenster().achsen().picDiagramm()->resize(1200, 700);
    fenster().achsen().AnzeigeDiagramm();
    EXPECT_EQ(CCur(achsfeld(achse, "RegrGerSteigung")), CCur(winkel));
    EXPECT_EQ(fenster().achsen().picDiagramm()->bild().size(), Diagrammbild::groesse / 15);
}

TEST_F(AnzeigeDiagrammTest, SchalterUrteiltMitDenGrenzenDesAugenblicks) {
    // Only two neighbouring points of the six are used. They lie 7355 / 5 = 1471 twips apart, and
    // 200 kg on a scale up to 1320 kg make about 515 twips, so the line rises by about 19.3
    // degrees.
    QVector<Testpunkt> punkte = gleichePunkte(6, 1000);
    punkte[2].status = 1;
    punkte[3].status = 1;
    punkte[3].messwert = 1200;
    const int achse = achseZeigen(punkte);
    fenster().achsen().AnzeigeDiagramm();
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 0);

    // The limits change after the axle was judged. No call of AnzeigeDiagramm follows, so the
    // click itself has to judge again with the new values.
    einstellungen.q1 = 2;
    einstellungen.q3 = CCur(20);
    einstellungen.q4 = CCur(30);
    fenster().achsen().chkeckenanzeigen()->click();
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 1);
    // Ok goes back to 0 in the table and the view is read again, so the 1 expected at the end can
    // only come from the second click.
    db::ausfuehren(hauptdatei(), "Update Gewichte set Ok = 0");
    datenbestand().datgewichte->refresh();
    fenster().achsen().chkseitenanzeigen()->click();
    EXPECT_EQ(achsfeld(achse, "Ok").toInt(), 1);
}

TEST_F(AnzeigeDiagrammTest, AchseMitWenigerAlsZweiPunktenBleibtLeer) {
    for (const int anzahl : {0, 1}) {
        // The list of one point is cut to none or one. Either way a verdict comes back, with the
        // count but without a drawing.
        achseZeigen(benutzt({1000}).mid(0, anzahl));
        const std::optional<Achsurteil> urteil = fenster().achsen().AnzeigeDiagramm();
        ASSERT_TRUE(urteil);
        EXPECT_EQ(urteil->punktzaehler, anzahl);
        EXPECT_EQ(urteil->achsefehler, 0);
        EXPECT_FALSE(farbeImBild(Qt::black)) << anzahl; // the picture is empty
    }
}

TEST_F(AnzeigeDiagrammTest, VerborgenesFensterOderKeineAchseAendertNichts) {
    // Hidden before the axle is shown, so that no earlier drawing can have filled the field that
    // has to stay null.
    fenster().hide();
    const int achse = achseZeigen(benutzt({1000, 1000}));
    EXPECT_FALSE(fenster().achsen().AnzeigeDiagramm());
    EXPECT_TRUE(achsfeld(achse, "Anzahlmesspunkte").isNull());
    EXPECT_FALSE(farbeImBild(Qt::black));

    fenster().show();
    // The window is visible again, so the missing axle row alone must keep the verdict away.
    datenbestand().datgewichte->setRecordSource("select * from Gewichte where Wiegung = 0");
    datenbestand().datgewichte->refresh();
    EXPECT_FALSE(fenster().achsen().AnzeigeDiagramm());
}

TEST_F(AnzeigeDiagrammTest, LauterNullgewichteZeichnenEineLeereSkala) {
    // The scale ends a tenth above the highest weight, which is 0 here as well. Slope and
    // deviation must still come out as 0 instead of failing on a division by zero.
    const int achse = achseZeigen(benutzt({0, 0, 0}));
    fenster().achsen().AnzeigeDiagramm();
    EXPECT_EQ(achsfeld(achse, "RegrGerSteigung").toDouble(), 0);
    EXPECT_EQ(achsfeld(achse, "Standardabweichung").toDouble(), 0);
    EXPECT_TRUE(farbeImBild(Qt::black)); // the axes
}

TEST_F(AnzeigeDiagrammTest, PunktfarbenUndLichtschranken) {
    einstellungen.lichtschranken = 1;
    QVector<Testpunkt> punkte = gleichePunkte(3, 1000);
    punkte[0].status = 1;
    punkte[1].l1 = 1;
    punkte[2].l2 = 1;
    achseZeigen(punkte);
    fenster().achsen().AnzeigeDiagramm();
    const double x0 = 450, x1 = 450 + 7355.0 / 2, x2 = 450 + 7355;
    // With light barriers the weights get 2900 twips of height instead of 3400 and start 600 above
    // the lower edge: 3600 - 2636 - 600 puts 1000 kg at about 364 twips from the top.
    const double y = 3600 - 1000 / 1100.0 * 2900 - 600;
    // one pixel beside the centre, off the regression line through the used point
    const double daneben = Diagrammbild::twipsJePixel;
    EXPECT_EQ(pixel(x0 + daneben, y), QColor(0, 255, 0)); // used
    EXPECT_EQ(pixel(x1 + daneben, y), QColor(255, 0, 0)); // not used
    EXPECT_EQ(pixel(x2 - daneben, y), QColor(255, 0, 0)); // the last point too
    // The second point interrupts l1, drawn 420 twips above the lower edge, and the third l2,
    // drawn at 220. The first point has neither and must leave its place free.
    EXPECT_EQ(pixel(x1, 3600 - 420), QColor(0, 0, 255));
    EXPECT_EQ(pixel(x2, 3600 - 220), QColor(0, 0, 255));
    EXPECT_NE(pixel(x0, 3600 - 420), QColor(0, 0, 255));
}

TEST_F(AnzeigeDiagrammTest, EckenspurenNurBeiDerWiegeelektronik) {
    QVector<Testpunkt> punkte = gleichePunkte(10, 4000, 1);
    for (Testpunkt& p : punkte)
        p.ecke[0] = 1000;
    achseZeigen(punkte);
    const QColor ecke1(255, 128, 255);
    // The box stays checked for both drawings, so the scale kind alone decides whether the
    // corner's colour appears.
    fenster().achsen().chkeckenanzeigen()->setChecked(true);

    einstellungen.waagentyp = 1;
    fenster().erfassung().waagenartWaehlen();
    fenster().achsen().AnzeigeDiagramm();
    EXPECT_FALSE(farbeImBild(ecke1));

    einstellungen.waagentyp = 3;
    fenster().erfassung().waagenartWaehlen();
    fenster().achsen().AnzeigeDiagramm();
    EXPECT_TRUE(farbeImBild(ecke1));
}
