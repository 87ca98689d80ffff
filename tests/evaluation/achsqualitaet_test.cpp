#include "evaluation/achsqualitaet.h"
#include "platform/werte.h"
#include "support/pruefhilfen.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Achsqualitaet, StreuungInProzentDesMittels) {
    // 100, 102, 98 and 100 kg: mean 100, squares 8
    EXPECT_NEAR(standardabweichung(8, 4, 100), std::sqrt(8.0 / 3), 1e-12);
    EXPECT_NEAR(standardabweichung(8, 4, 100), 1.63299, 1e-5);
    EXPECT_EQ(standardabweichung(0, 1, 1000), 0);
    EXPECT_EQ(standardabweichung(25, 1, 50), 10); // one point: the root of the squares
    EXPECT_EQ(standardabweichung(8, 4, 0), 0);    // no mean
}

TEST(Achsqualitaet, WinkelDerGeradeMitDerAltenKreiszahl) {
    struct Fall {
        QVector<Kurvenpunkt> punkte;
        double sl;
        double winkel;
    };
    const Fall faelle[] = {
        {{{1000, 100}, {2000, 1100}}, 1, 45.0013},
        {{{1000, 1100}, {2000, 600}, {3000, 100}}, -0.5, -26.5658},
        // both at the mean x form the right group; the empty left group stands at (0, 0)
        {{{1000, 500}, {1000, 700}}, 0.6, 30.9647},
        {{}, 0, 0},
        {{{2000, 2000}}, 1, 45.0013}, // a single point likewise
    };
    for (const Fall& f : faelle) {
        const Regressionsgerade g = regressionsgerade(f.punkte);
        EXPECT_DOUBLE_EQ(g.sl, f.sl);
        EXPECT_NEAR(g.winkel, f.winkel, 5e-5) << f.sl;
    }
    const Regressionsgerade g = regressionsgerade({{1000, 100}, {2000, 300}, {3000, 200}});
    // x mean 2000: the left group is the first point, the right group the other two
    EXPECT_DOUBLE_EQ(g.xL, 1000);
    EXPECT_DOUBLE_EQ(g.yL, 100);
    EXPECT_DOUBLE_EQ(g.xR, 2500);
    EXPECT_DOUBLE_EQ(g.yR, 250);
}

TEST(Achsqualitaet, GeschwindigkeitZwischenDenLichtschranken) {
    struct Fall {
        int zeit1;
        int zeit2;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {1000, 1230, "15"},     // 15.026 is capped
        {1231, 1000, "14,961"}, // 14.96104 to four places
        {1000, 1000, "0"},      // no time between them
        {0, 5000, "0"},         // only one barrier known: no speed
        {5000, 0, "0"},           {0, 0, "0"}, {100000, 103456, "1"}, // 960 mm in 3.456 s
        {86'397'544, 1'000, "1"}, // across midnight: 3.456 s, not nearly a day
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(geschwindigkeit(960, f.zeit1, f.zeit2), CCur(QString::fromLatin1(f.erwartet)))
            << f.zeit1 << " " << f.zeit2;
}

TEST(Achsqualitaet, KriterienUndIhreTexte) {
    const auto text = [](int nummer) { return QStringLiteral("T%1").arg(nummer); };
    const Guetegrenzen grenzen{4, CCur(7), CCur(5), CCur(10)};
    const auto masse = [](short punkte, const char* v, double sd, double winkel, int achse) {
        Guetemasse m;
        m.punktzahl = punkte;
        m.geschwindigkeit = CCur(QString::fromLatin1(v));
        m.standardabweichung = sd;
        m.winkel = winkel;
        m.achse = achse;
        m.achseBekannt = true;
        return m;
    };
    struct Fall {
        Guetemasse masse;
        QString erwartet;
    };
    const Fall faelle[] = {
        {masse(4, "7", 5, 10, 2), ""}, // every value at its limit passes
        {masse(4, "7", -5, -10, 2), ""},
        {masse(3, "0", 0, 0, 2), "\nT4 (3)\n   --> T5\n   --> T6"},
        {masse(9, "15", 0, 0, 2), "\nT7 (15,00)\n   --> T5"},
        {masse(9, "15", 0, 0, 1), ""}, // the first axle is not judged on its speed
        {masse(9, "7,0001", 0, 0, 3), "\nT7 (7,00)\n   --> T5"},
        {masse(9, "0", -5.016, 0, 2), "\nT8 (-5,02)\n   --> T9"},
        {masse(9, "0", 0, -12, 2), "\nT10 (-12,00)\n   --> T11\n   --> T12"},
        {masse(2, "0", 6.5, 0, 2), "\nT4 (2)\n   --> T5\n   --> T6\nT8 (6,50)\n   --> T9"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(kriterientext(f.masse, grenzen, text), f.erwartet) << f.erwartet.toStdString();

    Guetemasse ohneAchse = masse(9, "15", 0, 0, 0);
    ohneAchse.achseBekannt = false;
    EXPECT_EQ(kriterientext(ohneAchse, grenzen, text), "");
}
