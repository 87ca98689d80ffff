/*
 * Checks the two-stage averaging that turns raw scale readings into weights, together with the
 * zero tracking built on it. Records from the electronics go in through satzAufnehmen, amplifier
 * readings through messungAufnehmen, and both keep their sums, counters and corrections in the
 * Waagenzustand passed in. Readings collect into a stage-1 value, and stage-1 values collect into
 * a stage-2 mean, with the group sizes taken from mitteln and mittelna. When a step reports
 * stufe1, the caller reads the value and then calls stufe1Abschliessen before feeding the next
 * reading. The tests follow that order by hand, without timers or ports.
 */
#include "acquisition/waagenmittelung.h"
#include "simulatoren/elektroniksimulator.h"

#include <gtest/gtest.h>

namespace waagenmittelung_test {

namespace {

// Builds the record as text and parses it back, with the same raw count in all four corners. The
// 77 is the device time that a later test expects in telegrammzeit.
Elektronikdatensatz satz(qint32 roh, char lichtschranken = '0') {
    return Elektronikdatensatz::lesen(
        Elektroniksimulator::kurzsatz({roh, roh, roh, roh}, 77, lichtschranken));
}

Waageneinstellungen einstellungen(short mitteln, short mittelna) {
    Waageneinstellungen e;
    // With this factor a corner weighs its raw count / 214.44 in kg, so 214440 gives 1000 kg and
    // all four corners 4000 kg.
    e.kalfaktor = 1000;
    e.mitteln = mitteln;
    e.mittelna = mittelna;
    return e;
}

// Feeds records as the tick does and counts the stage-1 values handed on.
int satzfolge(Waagenzustand& z, const Elektronikdatensatz& s, int anzahl,
              const Waageneinstellungen& e) {
    // Each stage-1 value is already closed when this returns, so tests that look at the corner
    // weights or the overload mark call satzAufnehmen themselves.
    int stufe1 = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (satzAufnehmen(z, s, e).stufe1) {
            ++stufe1;
            stufe1Abschliessen(z);
        }
    }
    return stufe1;
}

// One amplifier reading with the hand-off, as the tick takes it.
Mittelungsschritt messung(Waagenzustand& z, double messwert, const Waageneinstellungen& e) {
    // With a factor of 1 and a kalfaktor of 1000 the reading is the weight in kg. The step is kept
    // from before the hand-off, so its flags can still be checked.
    const Mittelungsschritt s = messungAufnehmen(z, messwert, 1, e);
    if (s.stufe1) stufe1Abschliessen(z);
    return s;
}

} // namespace

TEST(WaagenmittelungTest, EckenMitKalfaktorUndObergrenze) {
    struct Fall {
        QByteArray kanal;
        double ecke;
    };
    for (const Fall& f : {Fall{"A84503", 1000}, Fall{"805A34", 15000}, Fall{"000000", 0}}) {
        const QByteArray text = Elektroniksimulator::kurzsatz({0, 0, 0, 0}, 0)
                                    .replace(6, 6, f.kanal)
                                    .replace(14, 6, f.kanal)
                                    .replace(22, 6, f.kanal)
                                    .replace(30, 6, f.kanal);
        // Group sizes of 1 make a single record complete both stages, which is why gewichtaktuell,
        // gewicht1 and gewicht2 must agree.
        Waagenzustand z;
        const Mittelungsschritt s =
            satzAufnehmen(z, Elektronikdatensatz::lesen(text), einstellungen(1, 1));
        EXPECT_TRUE(s.stufe1 && s.stufe2);
        for (double ecke : z.eckengewicht)
            EXPECT_NEAR(ecke, f.ecke, 1e-9) << f.kanal.constData();
        EXPECT_NEAR(z.gewicht1, 4 * f.ecke, 1e-9) << f.kanal.constData();
        EXPECT_EQ(z.gewichtaktuell, z.gewicht1);
        EXPECT_EQ(z.gewicht2, z.gewicht1);
    }
}

TEST(WaagenmittelungTest, ObergrenzeGiltJeMesswertNichtFuerDieSumme) {
    // Two readings of 10,000 kg per corner average to 10,000 kg, not to half the bound.
    Waagenzustand z;
    // The first of two records completes nothing. A bound of 15,000 kg applied to the sum of
    // 20,000 kg would give a mean of 7500 kg.
    EXPECT_EQ(satzfolge(z, satz(2144400), 1, einstellungen(2, 1)), 0);
    ASSERT_TRUE(satzAufnehmen(z, satz(2144400), einstellungen(2, 1)).stufe1);
    EXPECT_NEAR(z.eckengewicht[0], 10000, 1e-6);
    EXPECT_NEAR(z.gewicht1, 40000, 1e-6);

    // A reading above the bound enters the mean as 15,000 kg.
    Waagenzustand y;
    // 0x345A80 is 3431040, or 16,000 kg, and enters as 15,000 kg. With the zero record the mean is
    // 7500 kg; unbounded it would be 8000 kg.
    satzAufnehmen(y, satz(0x345A80), einstellungen(2, 1));
    satzAufnehmen(y, satz(0), einstellungen(2, 1));
    EXPECT_NEAR(y.eckengewicht[0], 7500, 1e-6);
}

TEST(WaagenmittelungTest, StufenZaehlenMittelnUndMittelna) {
    // Values below 1 act like 1: every record yields a stage-1 value.
    for (short mitteln : {-1, 0, 1}) {
        Waagenzustand z;
        EXPECT_EQ(satzfolge(z, satz(0), 3, einstellungen(mitteln, 1)), 3) << mitteln;
    }
    Waagenzustand z;
    const Waageneinstellungen e = einstellungen(3, 2);
    EXPECT_EQ(satzfolge(z, satz(214440), 7, e), 2);
    EXPECT_EQ(z.anzahl1, 1) << "the seventh record waits in the stage-1 sum";
    EXPECT_EQ(z.anzahl2, 0);
    EXPECT_NEAR(z.gewicht2, 4000, 1e-9);
    EXPECT_EQ(z.telegrammzeit, 77);
    EXPECT_EQ(z.fehlerstatus, "00000000");
}

TEST(WaagenmittelungTest, EckennachfuehrungUmViertelKilogramm) {
    struct Fall {
        double ecke;
        double nachher;
    };
    // The corners read only their correction; five stage-2 means end a window.
    for (const Fall& f : {Fall{0.2, 0.45}, Fall{0.25, 0.25}, Fall{0.3, 0.05}, Fall{-3, -2.75},
                          Fall{6.25, 6.0}, Fall{6.2525, 6.2525}}) {
        // A corner mean below 0.25 kg raises the correction by 0.25 kg and one above lowers it, so
        // 0.2 becomes 0.45 and 0.3 becomes 0.05. At exactly 0.25 the correction stays, yet
        // nachgefuehrt is still true.
        Waagenzustand z;
        z.eckennachfuehrung.fill(f.ecke);
        bool nachgefuehrt = false;
        for (int i = 0; i < 5; ++i) {
            nachgefuehrt = satzAufnehmen(z, satz(0), einstellungen(1, 1)).nachgefuehrt;
            stufe1Abschliessen(z);
        }
        EXPECT_EQ(nachgefuehrt, f.ecke != 6.2525) << "25 kg in all is unloaded, 25.01 kg not";
        for (double n : z.eckennachfuehrung)
            EXPECT_DOUBLE_EQ(n, f.nachher) << f.ecke;
        EXPECT_EQ(z.mittelanzahl, 0);
    }
}

TEST(WaagenmittelungTest, NullstellenNimmtLetzteRohwerte) {
    Waagenzustand z;
    z.eckennachfuehrung.fill(0.75);
    satzAufnehmen(z, satz(214440), einstellungen(1, 1));
    // Zeroing takes the last raw counts as the new zero and drops the tracked corrections, so the
    // next record weighs only its 2144 counts above that zero.
    eckenNullstellen(z);
    EXPECT_EQ(z.eckennull, (std::array<double, 4>{214440, 214440, 214440, 214440}));
    EXPECT_EQ(z.eckennachfuehrung, (std::array<double, 4>{}));
    stufe1Abschliessen(z);
    satzAufnehmen(z, satz(214440 + 2144), einstellungen(1, 1));
    EXPECT_NEAR(z.gewicht1, 4 * 2144 / 214.44, 1e-9);
}

TEST(WaagenmittelungTest, VerstaerkerMitteltInZweiStufen) {
    Waagenzustand z;
    Waageneinstellungen e = einstellungen(10, 2);
    e.kalfaktor = 2000;
    QList<double> stufe1;
    // Readings alternate between 10 and 11, so ten of them average 10.5. The last five add up to
    // 10 + 11 + 10 + 11 + 10 = 52.
    for (int i = 0; i < 25; ++i) {
        const Mittelungsschritt s = messungAufnehmen(z, 10 + i % 2, 0.5, e);
        if (s.stufe1) {
            stufe1 << z.gewicht1;
            stufe1Abschliessen(z);
        }
    }
    EXPECT_EQ(stufe1, (QList<double>{10.5, 10.5})) << "2000 x reading / 1000 x 0.5";
    EXPECT_EQ(z.anzahl1, 5);
    EXPECT_DOUBLE_EQ(z.gewicht1, 52) << "five readings wait in the sum";
    EXPECT_DOUBLE_EQ(z.gewicht2, 10.5);
}

TEST(WaagenmittelungTest, VerstaerkerNullnachfuehrung) {
    const Waageneinstellungen e = einstellungen(1, 1);
    Waagenzustand z;
    // A window takes 30 readings. The 15 kg reading is the 29th, and 15.5 kg arrives as the 30th:
    // being a load, it discards the window instead of completing it.
    for (int i = 0; i < 28; ++i)
        messung(z, 0.4, e);
    EXPECT_FALSE(messung(z, 15, e).belastet) << "15 kg exactly is not a load";
    EXPECT_TRUE(messung(z, 15.5, e).belastet);
    EXPECT_EQ(z.mittelanzahl, 0);
    EXPECT_EQ(z.nullnachfuehrung, 0);

    for (int i = 0; i < 29; ++i)
        EXPECT_FALSE(messung(z, 0.4, e).nachgefuehrt);
    EXPECT_TRUE(messung(z, 0.4, e).nachgefuehrt);
    EXPECT_DOUBLE_EQ(z.nullmittel, 0.4);
    EXPECT_EQ(z.nullnachfuehrung, 1) << "a mean below 1 kg raises the offset";
    for (int i = 0; i < 30; ++i)
        messung(z, 0.4, e);
    // The offset of 1 kg now lifts each 0.4 to 1.4, and a mean above 1 kg lowers the offset again,
    // back to 0.
    EXPECT_DOUBLE_EQ(z.nullmittel, 1.4) << "the offset enters every reading";
    EXPECT_EQ(z.nullnachfuehrung, 0);
    for (int i = 0; i < 30; ++i)
        messung(z, 1, e);
    EXPECT_EQ(z.nullnachfuehrung, 0) << "exactly 1 kg stays";

    verstaerkernachfuehrungZuruecksetzen(z);
    EXPECT_EQ(z.mittelsumme, 0);
}

TEST(WaagenmittelungTest, LesezaehlerBeginntNach999999999Neu) {
    qint32 zaehler = 999'999'998;
    lesezaehlerErhoehen(zaehler);
    EXPECT_EQ(zaehler, 999'999'999);
    // The step after the highest count leads to 1, not to 0.
    lesezaehlerErhoehen(zaehler);
    EXPECT_EQ(zaehler, 1);
}

// A channel at the top of its range marks the stage-1 value it falls into, and only that one.
TEST(WaagenmittelungTest, UeberlastMarktDenStufe1Wert) {
    const Waageneinstellungen e = einstellungen(3, 1);
    const Elektronikdatensatz ueber = Elektronikdatensatz::lesen(Elektroniksimulator::kurzsatz(
        {1000, 1000, Elektronikdatensatz::eckenhoechstwert, 1000}, 0));
    Waagenzustand z;
    satzAufnehmen(z, satz(1000), e);
    // The overloaded record sits in the middle of the three, so the mark has to survive the normal
    // record that completes the value.
    satzAufnehmen(z, ueber, e);
    EXPECT_TRUE(z.ueberlast);
    ASSERT_TRUE(satzAufnehmen(z, satz(1000), e).stufe1);
    EXPECT_TRUE(z.ueberlast) << "still marked at the hand-over";
    stufe1Abschliessen(z);
    EXPECT_FALSE(z.ueberlast);
    for (int i = 0; i < 3; ++i)
        satzAufnehmen(z, satz(1000), e);
    EXPECT_FALSE(z.ueberlast);
}

} // namespace waagenmittelung_test
