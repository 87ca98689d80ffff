#include "platform/meldungen.h"
#include "platform/uhr.h"
#include "support/testumgebung.h"

class UhrTest : public KelonTest {};

TEST_F(UhrTest, ZeitgeberFeuertImIntervallUndNieBeiNull) {
    Zeitgeber t;
    int ausgeloest = 0;
    QObject::connect(&t, &Zeitgeber::timer, [&] { ++ausgeloest; });
    uhr::vorstellen(1000);
    EXPECT_EQ(ausgeloest, 0) << "interval 0 never fires";
    t.setInterval(100);
    uhr::vorstellen(350);
    EXPECT_EQ(ausgeloest, 3);
    // Enabling again restarts the interval: 50 ms after the restart nothing is due yet.
    t.setEnabled(true);
    uhr::vorstellen(50);
    EXPECT_EQ(ausgeloest, 3);
    uhr::vorstellen(50);
    EXPECT_EQ(ausgeloest, 4);
    t.setEnabled(false);
    uhr::vorstellen(1000);
    EXPECT_EQ(ausgeloest, 4);
}

TEST_F(UhrTest, ZeitgeberFeuernInZeitfolge) {
    Zeitgeber langsam, schnell;
    QStringList folge;
    QObject::connect(&langsam, &Zeitgeber::timer,
                     [&] { folge << "L" + uhr::jetzt().toString("zzz"); });
    QObject::connect(&schnell, &Zeitgeber::timer,
                     [&] { folge << "S" + uhr::jetzt().toString("zzz"); });
    langsam.setInterval(250);
    schnell.setInterval(100);
    uhr::vorstellen(300);
    EXPECT_EQ(folge, (QStringList{"S100", "S200", "L250", "S300"}));
}

// A busy wait holds every timer; afterwards a timer fires once and then keeps its interval
// from there, as a real timer does, instead of making up the intervals it missed.
TEST_F(UhrTest, NachEinerPauseFeuertDerZeitgeberEinmal) {
    Zeitgeber t;
    QStringList zeiten;
    QObject::connect(&t, &Zeitgeber::timer, [&] { zeiten << uhr::jetzt().toString("ss.zzz"); });
    t.setInterval(10);
    uhr::pause(55);
    uhr::vorstellen(20);
    EXPECT_EQ(zeiten, (QStringList{"00.055", "00.065", "00.075"}));
}

// A device wait runs its work once, after its time, and not when its context has gone first.
TEST_F(UhrTest, EinmalNachDerZeitUndNurMitKontext) {
    QObject kontext;
    QStringList folge;
    uhr::einmal(&kontext, 500, [&] { folge << QString::number(uhr::virtuellVergangen()); });
    uhr::einmal(&kontext, 0, [&] { folge << QString::number(uhr::virtuellVergangen()); });
    uhr::vorstellen(2000);
    EXPECT_EQ(folge, (QStringList{"1", "500"}));
    {
        QObject vergangen;
        uhr::einmal(&vergangen, 100, [&] { folge << "nie"; });
    }
    uhr::vorstellen(200);
    EXPECT_EQ(folge.size(), 2);
}

TEST_F(UhrTest, MeldungenWerdenGeskriptetUndAufgezeichnet) {
    meldung::antwortEinreihen(meldung::No);
    EXPECT_EQ(meldung::MsgBox("Frage?", meldung::YesNo | meldung::Question, "T"), meldung::No);
    EXPECT_EQ(meldung::MsgBox("Hinweis"), meldung::Ok);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 2);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text, "Frage?");
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::YesNo | meldung::Question);
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, "T");
}
