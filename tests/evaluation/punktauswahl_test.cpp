#include "evaluation/punktauswahl.h"
#include "platform/fehler.h"
#include "support/pruefhilfen.h"

#include <gtest/gtest.h>

namespace {

// Points of equal weight; the letters give the light barriers: '.' free, 'x' covered.
QVector<Auswahlpunkt> punkte(int n, double messwert = 1000) {
    return QVector<Auswahlpunkt>(n, Auswahlpunkt{false, short(0), messwert});
}

QVector<Auswahlpunkt> schranken(const char* muster) {
    QVector<Auswahlpunkt> ergebnis;
    for (const char* c = muster; *c; ++c)
        ergebnis.append({*c == 'x', short(0), 1000.0});
    return ergebnis;
}

// The numbers (from 1) of the used points.
QVector<int> benutzt(const Auswahlergebnis& e) {
    QVector<int> nummern;
    for (int i = 0; i < e.status.size(); ++i)
        if (e.status[i] == 1) nummern.append(i + 1);
    return nummern;
}

QVector<int> von(int erster, int letzter) {
    QVector<int> nummern;
    for (int i = erster; i <= letzter; ++i)
        nummern.append(i);
    return nummern;
}

} // namespace

TEST(Punktauswahl, FenstergroessenDerVerfahren) {
    const int erwartet[] = {0,  4,  6,  8,  10, 12, 14, 16, 18, 20, 24,
                            28, 32, 36, 40, 48, 56, 64, 72, 80, 0};
    for (short verfahren = 0; verfahren <= 20; ++verfahren)
        EXPECT_EQ(fenstergroesse(verfahren), erwartet[verfahren]) << verfahren;
    EXPECT_EQ(fenstergroesse(-1), 0);
    EXPECT_EQ(fenstergroesse(-2), 0);
}

// The window starts at Int(n / 2) - w / 2 and is cut, not moved, at the ends.
TEST(Punktauswahl, MittigesFensterAufHundertNeunVierUndEinemPunkt) {
    struct Fall {
        short verfahren;
        int n;
        QVector<int> erwartet;
    };
    const Fall faelle[] = {
        {4, 100, von(45, 54)},
        {4, 101, von(45, 54)},
        {4, 9, von(1, 8)},
        {4, 4, von(1, 4)},
        {4, 1, {1}},
        {1, 4, von(1, 3)},
        {1, 100, von(48, 51)},
        {1, 101, von(48, 51)},
        {1, 9, von(2, 5)},
        {1, 1, {1}},
        {19, 100, von(10, 89)},
        {19, 101, von(10, 89)},
        {19, 9, von(1, 9)},
        {19, 4, von(1, 4)},
        {19, 1, {1}},
        {10, 101, von(38, 61)},
        {2, 9, von(1, 6)},
        {2, 4, von(1, 4)},
    };
    for (const Fall& f : faelle) {
        const Auswahlergebnis e = punkteauswaehlen(punkte(f.n), f.verfahren, 0);
        EXPECT_EQ(benutzt(e), f.erwartet) << "Verfahren " << f.verfahren << ", n = " << f.n;
        EXPECT_EQ(e.punktzaehler, f.erwartet.size());
        EXPECT_FALSE(e.altverfahrenbenutzt);
    }
}

TEST(Punktauswahl, JedesFensterverfahrenAufJederPunktzahl) {
    for (short verfahren = 1; verfahren <= 19; ++verfahren) {
        const int w = fenstergroesse(verfahren);
        for (const int n : {100, 101, 9, 4, 1}) {
            const int erster = std::max(1, n / 2 - w / 2);
            const int letzter = std::min(n, n / 2 - w / 2 + w - 1);
            EXPECT_EQ(benutzt(punkteauswaehlen(punkte(n), verfahren, 0)), von(erster, letzter))
                << "Verfahren " << verfahren << ", n = " << n;
        }
    }
}

TEST(Punktauswahl, Lichtschrankenlaeufe) {
    struct Fall {
        const char* muster;
        short altverfahren;
        QVector<int> erwartet;
        bool altverfahrenbenutzt;
    };
    const Fall faelle[] = {
        // three free runs: only the middle one
        {"..xx...xx..", 4, von(5, 7), false},
        {"x..x...x..x", 0, von(5, 7), false},
        // two free runs: both
        {"xx..xx...", 4, {3, 4, 7, 8, 9}, false},
        // one free run between covered points, and four free runs: every free point
        {"xx...xx", 4, von(3, 5), false},
        {".x.x.x.", 0, {1, 3, 5, 7}, false},
        // no change of the barriers: the alternative method's window, none below 11 points
        {"............", 4, von(1, 10), true},
        {"xxxxxxxxxxxx", 4, von(1, 10), true},
        {"..........", 4, {}, true},
        {"xxxxxxxxxxxxxxxxxxxx", 1, von(8, 11), true},
        // without an alternative: no point when none is covered, none when all are
        {"............", 0, {}, false},
        {"xxxxxxxxxxxx", 0, {}, false},
        // an alternative outside 1 to 19 gives an empty window
        {"............", 20, {}, true},
        {"", 4, {}, false},
    };
    for (const Fall& f : faelle) {
        const Auswahlergebnis e =
            punkteauswaehlen(schranken(f.muster), verfahren::lichtschranken, f.altverfahren);
        EXPECT_EQ(benutzt(e), f.erwartet) << f.muster << " / " << f.altverfahren;
        EXPECT_EQ(e.altverfahrenbenutzt, f.altverfahrenbenutzt) << f.muster;
    }
}

TEST(Punktauswahl, OhneAuswahlverfahrenBleibenDieStatusBisAufAusreisser) {
    QVector<Auswahlpunkt> p = {{false, short(1), 1000.0}, {false, short(0), 5000.0},
                               {false, short(1), 3000.0}, {false, std::nullopt, 1000.0},
                               {false, short(2), 9000.0}, {false, short(1), 1000.0}};
    for (const short verfahren : {verfahren::manuell, verfahren::statisch,
                                  verfahren::manuelleWiegung, short(21), short(-7)}) {
        const Auswahlergebnis e = punkteauswaehlen(p, verfahren, 4);
        // mean 5000/3: 3000 lies above one and a half times of it
        const QVector<std::optional<short>> erwartet = {1, 0, 0, std::nullopt, 2, 1};
        EXPECT_EQ(e.status, erwartet) << verfahren;
        EXPECT_EQ(e.punktzaehler, 2);
        EXPECT_FALSE(e.altverfahrenbenutzt);
    }
}

TEST(Punktauswahl, AusreisserGrenzenBeiHalbemUndAnderthalbfachemMittel) {
    struct Fall {
        QVector<double> werte; // all used
        QVector<short> erwartet;
    };
    const Fall faelle[] = {
        {{500, 1500, 1000, 1000}, {1, 1, 1, 1}},       // the bounds stay
        {{499.99, 1500.01, 1000, 1000}, {0, 0, 1, 1}}, // beyond them are dropped
        {{0, 0, 5, -5}, {1, 1, 0, 0}},                 // mean 0: only exact zeros stay
        {{-100, -100, -100}, {0, 0, 0}},               // a negative mean keeps nothing
        {{1000, 1000, 1000, 100000}, {0, 0, 0, 0}},    // mean taken once, before dropping
    };
    for (const Fall& f : faelle) {
        QVector<Auswahlpunkt> p;
        for (const double w : f.werte)
            p.append({false, short(1), w});
        const Auswahlergebnis e = punkteauswaehlen(p, verfahren::manuell, 0);
        QVector<short> status;
        for (const auto& s : e.status)
            status.append(*s);
        EXPECT_EQ(status, f.erwartet) << f.werte.first();
        EXPECT_EQ(e.punktzaehler, std::count(f.erwartet.begin(), f.erwartet.end(), 1));
    }
}

TEST(Punktauswahl, BenutzterPunktOhneGewichtIstFehler94) {
    QVector<Auswahlpunkt> p = {{false, short(1), std::nullopt}};
    EXPECT_THAT([&] { punkteauswaehlen(p, verfahren::manuell, 0); },
                wirftFehler(fehlernummer::nullUnzulaessig));
    // an unused point without a weight does not matter
    p[0].status = short(0);
    EXPECT_EQ(punkteauswaehlen(p, verfahren::manuell, 0).punktzaehler, 0);
}
