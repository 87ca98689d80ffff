/*
 * Checks the frames that anzeigerahmen builds for an extra display from the state of the scale.
 * The helpers wiegen and rahmen reduce a case to a weight field, a display type and a leading
 * digit, and the tests then change single fields of the state to see which message wins. Types 1
 * to 4 differ in layout, and the text last shown is handed in by reference and carried from call
 * to call.
 */
#include "acquisition/zusatzanzeige.h"

#include <gtest/gtest.h>

namespace {

// Weighing mode has to be set here: with it off, the weight and even an alarm stay off the
// display.
Anzeigelage wiegen(const QString& gewichtsfeld) {
    Anzeigelage lage;
    lage.wiegemodus = true;
    lage.gewichtsfeld = gewichtsfeld;
    return lage;
}

// The frame sent, or "-" when nothing is sent.
QByteArray rahmen(short anzeigetyp, const Anzeigelage& lage, const QByteArray& ziffer = "") {
    // The preset text is thrown away after each call, so no case here depends on the one before;
    // AnzeigetextHaeltWasGesendetWurde covers what is kept.
    QByteArray anzeigetext = "alt";
    return anzeigerahmen(anzeigetyp, lage, ziffer, anzeigetext).value_or("-");
}

} // namespace

TEST(ZusatzanzeigeTest, GewichtsrahmenAllerArten) {
    struct Fall {
        QString feld;
        QByteArray art1, art2;
    };
    // Type 1 sends the field back to front after "=", filled with zeros to eight characters: 1.230
    // gives 032.1 and then 000. Type 2 drops points and spaces and fills with zeros on the left to
    // six. 10 and -10 come out as zero; type 1 loses the minus at -20 and -30 but has it at -40,
    // type 2 has it from -20 on.
    for (const Fall& f : {
             Fall{"1.230", "=032.1000", "001230\r\n"},
             Fall{"10", "=00000000", "000000\r\n"},
             Fall{"-10", "=00000000", "000000\r\n"},
             Fall{"-20", "=02000000", "000-20\r\n"},
             Fall{"-30", "=03000000", "000-30\r\n"},
             Fall{"-40", "=04-00000", "000-40\r\n"},
             Fall{" 20 ", "=02000000", "000020\r\n"},
             Fall{"-...3", "=3...-000", "0000-3\r\n"},
             Fall{"Err  3", "=3  rrE00", "00Err3\r\n"},
             Fall{"41.230", "=032.1400", "041230\r\n"},
         }) {
        EXPECT_EQ(rahmen(1, wiegen(f.feld)), f.art1) << f.feld.toStdString();
        EXPECT_EQ(rahmen(2, wiegen(f.feld)), f.art2) << f.feld.toStdString();
    }
    // Types 3 and 4 put the digit in front of the type 2 frame.
    EXPECT_EQ(rahmen(3, wiegen("1.230"), "2"), "2001230\r\n");
    EXPECT_EQ(rahmen(4, wiegen("1.230"), ""), "001230\r\n") << "no digit before the first switch";
    EXPECT_EQ(rahmen(0, wiegen("1.230")), "-");
    EXPECT_EQ(rahmen(5, wiegen("1.230")), "-");
}

TEST(ZusatzanzeigeTest, RahmenwahlInIhrerReihenfolge) {
    Anzeigelage alarm = wiegen("1.230");
    alarm.alarml1 = 1;
    alarm.alarml2 = 1;
    alarm.wartemeldung = 1;
    EXPECT_EQ(rahmen(1, alarm), "=1...-000") << "the alarm wins over the waiting frame";
    EXPECT_EQ(rahmen(4, alarm, "1"), "1Err L1\r\n");
    // With both alarms set L1 was shown; L2 appears once L1 is gone, still ahead of the waiting
    // frame.
    alarm.alarml1 = 0;
    EXPECT_EQ(rahmen(1, alarm), "=2...-000");
    EXPECT_EQ(rahmen(2, alarm), "Err L2\r\n");

    Anzeigelage warten = wiegen("1.230");
    warten.wartemeldung = 1;
    EXPECT_EQ(rahmen(1, warten), "=88888888");
    EXPECT_EQ(rahmen(2, warten), "888888\r\n");
    EXPECT_EQ(rahmen(3, warten, "1"), "1888888\r\n");

    // Radio mode 2 without a transmitter logged in.
    Anzeigelage anmelden = warten;
    anmelden.funkbetrieb = 1;
    anmelden.funkmodus = 2;
    EXPECT_EQ(rahmen(1, anmelden), "-");
    EXPECT_EQ(rahmen(2, anmelden), "\r\n");
    EXPECT_EQ(rahmen(4, anmelden, "1"), "1\r\n");
    // Without the waiting message type 4 adds dashes to its digit, while type 3 still sends the
    // digit alone.
    anmelden.wartemeldung = 0;
    EXPECT_EQ(rahmen(1, anmelden), "-");
    EXPECT_EQ(rahmen(2, anmelden), "\r\n");
    EXPECT_EQ(rahmen(3, anmelden, "1"), "1\r\n");
    EXPECT_EQ(rahmen(4, anmelden, "1"), "1------\r\n");
    anmelden.funkangemeldet = 1;
    EXPECT_EQ(rahmen(2, anmelden), "001230\r\n");

    // The copy still carries alarm L2 and the waiting message, so the blank frames show that edit
    // mode outranks both.
    Anzeigelage bearbeiten = alarm;
    bearbeiten.wiegemodus = false;
    EXPECT_EQ(rahmen(1, bearbeiten), "-");
    EXPECT_EQ(rahmen(2, bearbeiten), "\r\n");
    EXPECT_EQ(rahmen(3, bearbeiten, "0"), "0\r\n");
    EXPECT_EQ(rahmen(4, bearbeiten, "0"), "0------\r\n");
}

TEST(ZusatzanzeigeTest, FunknummerWaehrendDerRueckmeldung) {
    Anzeigelage funk;
    funk.funksignalisierung = true;
    funk.funkbetrieb = 1;
    funk.funksender = 1234;
    funk.funktaste = 57;
    funk.alarml1 = 1;
    EXPECT_EQ(rahmen(1, funk), "=43210000") << "in any mode, before the alarm";
    EXPECT_EQ(rahmen(2, funk), "001234\r\n");
    EXPECT_EQ(rahmen(3, funk, "3"), "3001234\r\n");
    // Input mode 3 shows funktaste instead of funksender: 57 turned round and filled up is
    // 75000000.
    funk.funkeingabemodus = 3;
    EXPECT_EQ(rahmen(1, funk), "=75000000") << "the number keyed in";
    funk.funkeingabemodus = 100;
    EXPECT_EQ(rahmen(2, funk), "001234\r\n");
    // Nine digits are too many for either layout, and both keep the last ones: eight for type 1,
    // six for type 2.
    funk.funksender = 123456789;
    funk.funkeingabemodus = 0;
    EXPECT_EQ(rahmen(1, funk), "=98765432");
    EXPECT_EQ(rahmen(2, funk), "456789\r\n");
    funk.funkbetrieb = 0;
    EXPECT_EQ(rahmen(1, funk), "-") << "radio off: edit mode rules";
}

// The calls share one text, so their order matters. Type 1 keeps its whole frame with the "=";
// type 3 keeps only the six characters, without digit and line end.
TEST(ZusatzanzeigeTest, AnzeigetextHaeltWasGesendetWurde) {
    QByteArray anzeigetext = "alt";
    anzeigerahmen(1, wiegen("1.230"), "", anzeigetext);
    EXPECT_EQ(anzeigetext, "=032.1000");
    anzeigerahmen(3, wiegen("1.230"), "2", anzeigetext);
    EXPECT_EQ(anzeigetext, "001230");
    anzeigerahmen(1, Anzeigelage{}, "", anzeigetext);
    EXPECT_EQ(anzeigetext, "001230") << "nothing sent, nothing kept";
    // Unlike type 1, type 2 does send a frame in edit mode, a bare line end, and so the kept text
    // becomes empty.
    anzeigerahmen(2, Anzeigelage{}, "", anzeigetext);
    EXPECT_EQ(anzeigetext, "");
}

// Without a valid reading the weight field says so in words: the display shows dashes, not the
// few digits and letters it would keep of them.
TEST(ZusatzanzeigeTest, OhneWaageStriche) {
    Anzeigelage lage = wiegen("Keine gültigen Daten von der Waage");
    lage.ohneWaage = true;
    EXPECT_EQ(rahmen(1, lage), "=--------");
    EXPECT_EQ(rahmen(2, lage), "------\r\n");
    EXPECT_EQ(rahmen(3, lage, "2"), "2------\r\n");
    EXPECT_EQ(rahmen(4, lage, "1"), "1------\r\n");
    lage.alarml1 = 1;
    EXPECT_EQ(rahmen(2, lage), "Err L1\r\n") << "an alarm still wins";
}
