/*
 * Feeds the receiver single characters and checks which frames come out, how their text is decoded
 * and what weight it gives. A frame is an = followed by seven characters that carry the number
 * back to front. The simulator's frames are compared as text, then read back through the same
 * receiver, so both must keep one format.
 */
#include "acquisition/kv7telegramm.h"
#include "simulatoren/kv7simulator.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
// Each call starts a new receiver, so no half-read frame carries over; an unfinished one adds
// nothing to the list.
QList<Kv7Telegramm> lesen(const QByteArray& zeichen) {
    Kv7Empfang empfang;
    QList<Kv7Telegramm> rahmen;
    for (char c : zeichen)
        if (auto t = empfang.zeichen(c)) rahmen << *t;
    return rahmen;
}
} // namespace

TEST(Kv7TelegrammTest, RahmenUndGewicht) {
    struct Fall {
        QByteArray zeichen;
        bool gueltig;
        QByteArray werttext;
        double kg;
    };
    // A bad character still yields one frame, marked invalid and with an empty text.
    for (const Fall& f : {
             Fall{"=43.2100", true, "0012.34", 12.34},
             Fall{"=0321000", true, "0001230", 1230},
             Fall{"=020000-", true, "-000020", -20},
             Fall{"=43a2100", false, "", 0},
             Fall{"=43,2100", false, "", 0},
             Fall{"=43 2100", false, "", 0},
         }) {
        const QList<Kv7Telegramm> r = lesen(f.zeichen);
        ASSERT_EQ(r.size(), 1) << f.zeichen.constData();
        EXPECT_EQ(r[0].gueltig, f.gueltig) << f.zeichen.constData();
        EXPECT_EQ(r[0].werttext, f.werttext) << f.zeichen.constData();
        if (f.gueltig) {
            EXPECT_DOUBLE_EQ(r[0].gewicht(1000), f.kg) << f.zeichen.constData();
        }
    }
    // The factor counts in thousandths: 12.34 * 2000 / 1000 = 24.68.
    EXPECT_DOUBLE_EQ(lesen("=43.2100")[0].gewicht(2000), 24.68);
}

TEST(Kv7TelegrammTest, GleichheitszeichenBeginntNeu) {
    const QList<Kv7Telegramm> r = lesen("=12=0321000xyz=43.2100=43");
    ASSERT_EQ(r.size(), 2) << "characters after the eighth wait for the next =";
    EXPECT_EQ(r[0].werttext, "0001230");
    EXPECT_EQ(r[1].werttext, "0012.34");
    EXPECT_TRUE(lesen("2100=432").isEmpty()) << "a frame cut at the tick's start is lost";
}

TEST(Kv7TelegrammTest, SimulatorSendetRahmenDesAnzeigers) {
    EXPECT_EQ(Kv7Simulator::telegramm(1230), "=0321000");
    EXPECT_EQ(Kv7Simulator::telegramm(12.34, 2), "=43.2100");
    EXPECT_EQ(Kv7Simulator::telegramm(-20), "=020000-");
    for (double kg : {0.0, 5.0, 41230.0, -300.0})
        EXPECT_DOUBLE_EQ(lesen(Kv7Simulator::telegramm(kg))[0].gewicht(1000), kg);
}
