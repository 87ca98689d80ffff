// The scale watchdog judges valid readings: a link that sends only damaged records, or records
// that fail the tick, is shown red with its cause and logged once per episode.
#include "acquisition/elektronikempfang.h"
#include "acquisition/farben.h"
#include "erfassungsfixture.h"
#include "platform/fehler.h"
#include "simulatoren/elektroniksimulator.h"

namespace waagenwaechter_test {

namespace {

class WaagenwaechterTest : public ErfassungTest {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        einstellungen.waagentyp = 3;
        erfassung->waagenartWaehlen();
        waagenlink.telegrammart = QStringLiteral("Short");
    }

    // The electronics on COM5 sending the bytes every 100 ms; the scale reads them in its thread.
    Festsender* senden(const QByteArray& daten) {
        auto* sender = geraet(5, std::make_unique<Festsender>());
        programmLiestImFaden(sender);
        sender->daten = daten;
        erfassung->serwaage.setCommPort(5);
        erfassung->serwaage.setPortOpen(true);
        erfassung->timerwaageok.setEnabled(true);
        return sender;
    }

    QStringList stillen() const {
        return protokoll().filter(QStringLiteral("Keine gültigen Daten von der Waage"));
    }
    bool rot() const { return farbe::alsWindowsfarbe(anzeige.gewichtsfarbe) == farbe::rot; }

    static QByteArray satz(qint32 roh) {
        return Elektroniksimulator::kurzsatz({roh, roh, roh, roh}, 0);
    }
};

} // namespace

// Every record has a damaged channel: dropped and counted, and after 5 s the field says so.
TEST_F(WaagenwaechterTest, NurBeschaedigteSaetzeWerdenRotUndEinmalGemeldet) {
    QByteArray kaputt = satz(0x0345A8);
    kaputt.replace(6, 2, "ZZ");
    senden(kaputt + kaputt);
    laufen(4800);
    EXPECT_FALSE(rot()) << "not yet 5 s without a valid record";
    ASSERT_TRUE(laufenBis([&] { return !stillen().isEmpty(); }, 1000));
    EXPECT_TRUE(rot());
    EXPECT_EQ(anzeige.gewicht, "Keine gültigen Daten von der Waage");
    EXPECT_TRUE(stillen().first().contains(QStringLiteral("nur beschädigte Datensätze (")))
        << stillen().first().toStdString();
    // The search finds no electronics, and the watchdog fires again: the episode is told once.
    laufen(12000);
    EXPECT_EQ(stillen().size(), 1);
}

// With the settings window open, Long records are read with their diagnostics; a group that is
// not hexadecimal fails the tick, which drops it and reads on.
TEST_F(WaagenwaechterTest, BeschaedigteDiagnoseHaeltDenTaktNicht) {
    erfassung->einstellungenoffen = 1;
    waagenlink.telegrammart = QStringLiteral("Long");
    std::array<quint32, Elektroniksimulator::diagnosegruppen> gruppen{};
    QByteArray lang = Elektroniksimulator::langsatz({1000, 1000, 1000, 1000}, 0, '0', '0', gruppen);
    lang.replace(100, 2, "ZZ");
    senden(lang);
    laufen(8000);
    EXPECT_TRUE(erfassung->Timer1.isEnabled());
    EXPECT_GT(waagenlink.lesezaehler, 10) << "the tick reads on after each failure";
    EXPECT_FALSE(rot());
    EXPECT_TRUE(stillen().isEmpty());
}

// A weighing sequence that fails on every weight: the tick goes on, and the watchdog names the
// failure.
TEST_F(WaagenwaechterTest, FehlerImTaktWirdGemeldet) {
    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    erfassung->messwertdyn = [](double&, short&, short&) { throw Fehler(fehlernummer::ueberlauf); };
    senden(satz(0x0345A8));
    ASSERT_TRUE(laufenBis([&] { return !stillen().isEmpty(); }, 6000));
    EXPECT_TRUE(rot());
    EXPECT_TRUE(stillen().first().contains(QStringLiteral("Fehler im Waagentakt")))
        << stillen().first().toStdString();
    EXPECT_TRUE(erfassung->Timer1.isEnabled());
}

// Nothing arrives at all.
TEST_F(WaagenwaechterTest, OhneDatenWirdDieStilleGemeldet) {
    senden({});
    ASSERT_TRUE(laufenBis([&] { return !stillen().isEmpty(); }, 6000));
    EXPECT_TRUE(stillen().first().contains(QStringLiteral("keine Daten empfangen")));
    EXPECT_EQ(anzeige.gewicht, "Keine gültigen Daten von der Waage");
}

// A tick that comes late because the window's thread was held up is logged.
TEST_F(WaagenwaechterTest, VerspaeteterTaktWirdProtokolliert) {
    erfassung->Timer1_Timer();
    uhr::pause(1500);
    erfassung->Timer1_Timer();
    EXPECT_TRUE(protokoll().contains(QStringLiteral("Waagentakt lief 1.5 s nicht")))
        << protokoll().join('\n').toStdString();
}

} // namespace waagenwaechter_test
