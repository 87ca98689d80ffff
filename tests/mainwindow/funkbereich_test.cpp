#include "acquisition/erfassungsfixture.h"
#include "acquisition/zusatzanzeige.h"
#include "mainwindow/funkbereich.h"
#include "platform/uhr.h"
#include "radio/funkfixture.h"
#include "simulatoren/funksimulator.h"

namespace {

// The radio pane alone over the scale link, the window recorded: a transmitter 12 whose key logs
// it in, and the receiver behind COM9.
class FunkbereichTest : public ErfassungTest {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        db::ausfuehren(mdb(), "INSERT INTO Sender (Aktiv, nummer, status, taste, bezeichnung, "
                              "Fahrtrichtung) VALUES (1, 12, 0, 0, 'Schlepper', 0)");
        einstellungen.funkbetrieb = 1;
        einstellungen.funkcomport = 9;
        einstellungen.funkmodus = 2;
        einstellungen.funkablauf = 30;
        einstellungen.funksignalisierung = 3;
    }

    Testfunkumgebung umgebung;
};

// The device step opens the receiver's port and starts the poll; a key of the transmitter logs it
// in, and the extra display shows the feedback with the transmitter until it ends.
TEST_F(FunkbereichTest, GeraetestartOeffnetDenEmpfaengerUndEineTasteMeldetAn) {
    Funkbereich funk(*erfassung, umgebung);
    Funksimulator* sender = geraet(9, std::make_unique<Funksimulator>());
    EXPECT_FALSE(funk.timerfunk()->isEnabled());
    starten();
    ASSERT_TRUE(funk.port().portOpen());
    ASSERT_TRUE(funk.timerfunk()->isEnabled());

    ASSERT_TRUE(sender->skriptAnhaengen(QStringLiteral("0C 3B")));
    ASSERT_TRUE(laufenBis([&] { return umgebung.angemeldet; }, 1000));
    EXPECT_EQ(umgebung.infotext, QStringLiteral(" Sender 12 mit Taste 2 angemeldet."));
    Anzeigelage lage;
    funk.funklageEintragen(lage);
    EXPECT_TRUE(lage.funksignalisierung);
    EXPECT_EQ(lage.funksender, 12);
    EXPECT_EQ(lage.funktaste, 2);

    uhr::vorstellen(qint64(einstellungen.funksignalisierung) * 1000 + 500);
    funk.funklageEintragen(lage);
    EXPECT_FALSE(lage.funksignalisierung);
    EXPECT_EQ(lage.funksender, 12) << "the transmitter stays logged in";
    funk.port().setPortOpen(false);
}

} // namespace
