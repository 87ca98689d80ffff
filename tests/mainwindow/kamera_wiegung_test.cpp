#include "betriebsartwahl.h"
#include "kamerafixture.h"
#include "mainwindow/wiegebereich.h"

namespace {

// Dynamic weighings with the camera open: an axle is a run of ticks 100 ms apart above the
// threshold and one below it.
class KamerawiegungTest : public KameraTest {
protected:
    void SetUp() override {
        KameraTest::SetUp();
        einstellungen.kameraaktiv = 1;
        kameraOeffnen();
        h->wiege().optwiegen()->setChecked(true);
        betriebsartWaehlen(h->wiege().optwiegen());
    }
};

} // namespace

TEST_F(KamerawiegungTest, EinBildJeAchseAbLaufnummer2) {
    einstellungen.bildachse = 1;
    alteWiegung(41);
    achse(6000, 5);
    achse(7000, 5);
    achse(8000, 5);
    abwarten();
    EXPECT_EQ(h->ablauf().wiegungoffen, 0);
    EXPECT_EQ(bilddateien(), (QStringList{"00042002.bmp", "00042003.bmp", "00042004.bmp"}));
    EXPECT_FALSE(h->bilder().timerkamera()->isEnabled());
}

TEST_F(KamerawiegungTest, FortlaufendeBilderImAbstandBisZumAbschluss) {
    einstellungen.bildfortlaufend = 1;
    einstellungen.bildabstand = 2;
    alteWiegung(6);
    dyn(6000);
    EXPECT_TRUE(h->bilder().timerkamera()->isEnabled());
    EXPECT_EQ(h->bilder().timerkamera()->interval(), 2000);
    warten(1990);
    EXPECT_TRUE(bilddateien().isEmpty());
    warten(10);
    EXPECT_EQ(bilddateien(), QStringList{"00007002.bmp"});

    dyn(50);
    abwarten(); // 5.1 s more: two further pictures, then the weighing closes
    EXPECT_EQ(h->ablauf().wiegungoffen, 0);
    EXPECT_FALSE(h->bilder().timerkamera()->isEnabled());
    warten(10000);
    EXPECT_EQ(bilddateien(), (QStringList{"00007002.bmp", "00007003.bmp", "00007004.bmp"}));
}

TEST_F(KamerawiegungTest, BildachseUndFortlaufendTeilenDenZaehler) {
    einstellungen.bildachse = 1;
    einstellungen.bildfortlaufend = 1;
    einstellungen.bildabstand = 1;
    achse(6000, 12); // axle picture 2, then timed pictures 3 at 1 s
    achse(7000, 1);  // axle picture 4
    EXPECT_EQ(bilddateien(), (QStringList{"00001002.bmp", "00001003.bmp", "00001004.bmp"}));
}

TEST_F(KamerawiegungTest, FehlenderBildordnerHaeltDieWiegungNichtAuf) {
    einstellungen.bildachse = 1;
    einstellungen.bildpfad = datei("fehlt");
    achse(6000, 5);
    abwarten();
    EXPECT_EQ(anzahl("Wiegungen"), 1);
    EXPECT_EQ(h->ablauf().wiegungoffen, 0);
    EXPECT_FALSE(QDir(einstellungen.bildpfad).exists());
    // The pictures not saved are told, in one box for the folder that waits for no answer.
    ASSERT_FALSE(meldung::aufgezeichnet().isEmpty());
    for (const meldung::Aufzeichnung& gesagt : meldung::aufgezeichnet())
        EXPECT_TRUE(gesagt.text.contains(QDir::toNativeSeparators(datei("fehlt"))))
            << gesagt.text.toStdString();
    EXPECT_TRUE(meldung::hinweisOffen(QStringLiteral("schreibfehler:") + datei("fehlt")));
}
