/*
 * Checks that punkteberechnen reads the points of an axle, applies the selection rules of the
 * method and writes the resulting statuses back to the point table. The tests insert axle and
 * point rows, call it with the method and an alternative method, then compare the stored statuses
 * with the returned result. Unlike the weight calculation, it is called here without showing the
 * weighing in the views first.
 */
#include "evaluation/punktauswahl.h"
#include "evaluation/punkteberechnen.h"
#include "support/achsdaten.h"

class Punkteberechnen : public Achsdaten {};

TEST_F(Punkteberechnen, SchreibtDieAuswahlUndLaesstAndereAchsenUnberuehrt) {
    const int wiegung = wiegungAnlegen(1);
    const int achse = achseAnlegen(wiegung, 1, 4);
    const int andere = achseAnlegen(wiegung, 2, 4);
    QVector<Testpunkt> punkte = gleichePunkte(20, 1000, 1);
    // Method 4 uses ten points, here 5 to 14. Their mean is (9 * 1000 + 2000) / 10 = 1100, so 2000
    // lies above the upper bound of 1650 and point 10 is dropped, leaving nine.
    punkte[9].messwert = 2000; // an outlier inside the window
    punkteAnlegen(achse, punkte);
    punkteAnlegen(andere, gleichePunkte(20, 1000, 1));

    const Auswahlergebnis ergebnis = punkteberechnen(achse, 4, 0);

    QVector<short> erwartet(20, 0);
    for (int i = 5; i <= 14; ++i)
        erwartet[i - 1] = 1;
    erwartet[9] = 0;
    EXPECT_EQ(statusListe(achse), erwartet);
    // All points of the other axle were used before, so a write that missed the axle filter would
    // show up as zeros.
    EXPECT_EQ(statusListe(andere), QVector<short>(20, 1));
    EXPECT_EQ(ergebnis.punktzaehler, 9);
    EXPECT_FALSE(ergebnis.altverfahrenbenutzt);
    // The point work view is left on the used points.
    EXPECT_EQ(datenbestand().datmesswerted->recordSource(),
              QStringLiteral("Select * from Messwerte where status = 1 and Gewicht = %1 order by "
                             "Lnummer")
                  .arg(achse));
    EXPECT_EQ(datenbestand().datmesswerted->recordset().recordCount(), 9);

    // The same call again gives the same statuses.
    punkteberechnen(achse, 4, 0);
    EXPECT_EQ(statusListe(achse), erwartet);
}

TEST_F(Punkteberechnen, LichtschrankenverfahrenMeldetDasAlternativeVerfahren) {
    const int achse = achseAnlegen(wiegungAnlegen(1), 1, verfahren::lichtschranken);
    // No barrier changes over the twelve points, so the alternative method 4 takes over with its
    // window from 1 to 10.
    punkteAnlegen(achse, gleichePunkte(12, 1000));

    EXPECT_TRUE(punkteberechnen(achse, verfahren::lichtschranken, 4).altverfahrenbenutzt);
    EXPECT_EQ(statusListe(achse), QVector<short>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));

    QVector<Testpunkt> mitSchranken = gleichePunkte(12, 1000);
    // Covering points 4 to 6 leaves two free runs, 1 to 3 and 7 to 12. Both are used and the
    // alternative is not needed.
    for (int i = 3; i < 6; ++i)
        mitSchranken[i].l1 = 1;
    const int zweite = achseAnlegen(wiegungAnlegen(2), 1, verfahren::lichtschranken);
    punkteAnlegen(zweite, mitSchranken);
    EXPECT_FALSE(punkteberechnen(zweite, verfahren::lichtschranken, 4).altverfahrenbenutzt);
    EXPECT_EQ(statusListe(zweite), QVector<short>({1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
}

TEST_F(Punkteberechnen, AchseOhnePunkteSchreibtNichts) {
    const int achse = achseAnlegen(wiegungAnlegen(1), 1, 4);
    // Without points the light barrier method does not report the alternative either, although one
    // is given.
    for (const short verfahren : {short(4), verfahren::lichtschranken, verfahren::manuell}) {
        const Auswahlergebnis ergebnis = punkteberechnen(achse, verfahren, 4);
        EXPECT_EQ(ergebnis.punktzaehler, 0);
        EXPECT_FALSE(ergebnis.altverfahrenbenutzt);
    }
}

TEST_F(Punkteberechnen, StatischeWiegungVerliertNurAusreisser) {
    const int achse = achseAnlegen(wiegungAnlegen(1), 1, verfahren::statisch);
    QVector<Testpunkt> punkte = gleichePunkte(4, 1000, 1);
    punkte[1].status = 0;
    // The used points 1, 3 and 4 have the mean 2100 / 3 = 700, so the bounds are 350 and 1050: 100
    // is dropped and 1000 stays. Point 2 would fit but stays unused, since this method adds no
    // points.
    punkte[3].messwert = 100;
    punkteAnlegen(achse, punkte);

    const Auswahlergebnis ergebnis = punkteberechnen(achse, verfahren::statisch, 0);
    EXPECT_EQ(statusListe(achse), QVector<short>({1, 0, 1, 0}));
    EXPECT_EQ(ergebnis.punktzaehler, 2);
}

TEST_F(Punkteberechnen, VerknuepfteDatenbankArbeitetAufMesswerteWaage) {
    verknuepfteMesswerteAnlegen();
    verknuepfung.datenbank = 1;
    const int achse = achseAnlegen(wiegungAnlegen(1), 1, 1);
    // The same axle gets points in both tables. Method 1 picks points 2 to 5 of the eight in
    // MesswerteWaage, while those in Messwerte start as used, so a write to the wrong table would
    // be seen.
    punkteAnlegen(achse, gleichePunkte(8, 1000), QStringLiteral("MesswerteWaage"));
    punkteAnlegen(achse, gleichePunkte(8, 1000, 1));

    punkteberechnen(achse, 1, 0);
    EXPECT_EQ(statusListe(achse, QStringLiteral("MesswerteWaage")),
              QVector<short>({0, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(statusListe(achse), QVector<short>(8, 1));
}
