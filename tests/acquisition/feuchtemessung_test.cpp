#include "acquisition/feuchtemessung.h"
#include "frame/globale.h"
#include "platform/werte.h"
#include "simulatoren/feuchtesimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/programmordner.h"

// The meter on a pseudo-terminal as COM4; each announcement is sent by the test, and the tick
// runs when the test calls it; the exchange then runs on the clock until it is done.
class FeuchtemessungTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        einstellungen.fzuordnung = 2;
        auto g = std::make_unique<Feuchtesimulator>(300, 25.0, 0);
        meter = g.get();
        lauf = std::make_unique<Simulatorlauf>(std::move(g));
        dateiSchreiben("kelon.ini", "[Ports]\nCOM4=" + lauf->slavePfad().toUtf8() + "\n");
        messung.oeffnen(4);
    }
    void TearDown() override {
        messung.serfeuchtemessg.setPortOpen(false);
        lauf.reset();
        Programmordner::TearDown();
    }
    void ansagen() {
        lauf->taktSenden();
        messung.timerfeuchtemessg_Timer();
        abwarten();
    }
    void abwarten() {
        while (messung.wartet())
            uhr::nachrichtenVerarbeiten();
    }
    int messwerte() { return anzahl("MesswerteTM", QStringLiteral("Datum <> '0'")); }

    Feuchtemessung messung{[] { return 0; }};
    Feuchtesimulator* meter = nullptr;
    std::unique_ptr<Simulatorlauf> lauf;
};

TEST_F(FeuchtemessungTest, AntwortetMitOUndSpeichertDenMesswert) {
    EXPECT_TRUE(messung.timerfeuchtemessg.isEnabled());
    ansagen();
    EXPECT_EQ(meter->empfangeneBytes(), QByteArrayLiteral("O"));
    EXPECT_EQ(anzahl("MesswerteTM", QStringLiteral("status = 0 AND Datum = '20160408' AND Zeit "
                                                   ">= '100000' AND Messwert = 300 AND "
                                                   "Temperatur = 25")),
              1);
}

TEST_F(FeuchtemessungTest, FehlerhafteAustauscheSpeichernNichts) {
    using Modus = Feuchtesimulator::Modus;
    meter->setModus(Modus::HohesBit);
    ansagen();
    meter->setModus(Modus::ByteNachR);
    ansagen();
    EXPECT_EQ(meter->empfangeneBytes(), QByteArrayLiteral("O")); // no answer to "R" plus a byte
    EXPECT_EQ(messwerte(), 0);

    // No answer: after the wait the next tick starts afresh.
    meter->setModus(Modus::Stumm);
    const qint64 vorher = uhr::virtuellVergangen();
    ansagen();
    EXPECT_GE(uhr::virtuellVergangen() - vorher, Feuchtemessung::wartezeitMs);
    EXPECT_EQ(messwerte(), 0);
    meter->setModus(Modus::Normal);
    ansagen();
    EXPECT_EQ(messwerte(), 1);
}

// A tick that comes while an exchange waits for its bytes starts no second exchange, and other
// timers run during the wait.
TEST_F(FeuchtemessungTest, WaehrendDesWartensKeinZweiterAustausch) {
    meter->setModus(Feuchtesimulator::Modus::Stumm);
    lauf->taktSenden();
    int ticks = 0;
    QObject::connect(&messung.timerfeuchtemessg, &Zeitgeber::timer, [&] {
        ++ticks;
        lauf->taktSenden();
    });
    messung.timerfeuchtemessg_Timer();
    abwarten();
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(meter->empfangeneBytes(), QByteArrayLiteral("O"));
}
