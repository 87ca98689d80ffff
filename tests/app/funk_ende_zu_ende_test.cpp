// The program started in dynamic mode with the weighbridge electronics and the radio receiver
// simulated on pseudo-terminals: a transmitter logs in, and the next drive-over is filed with its
// presets, the one after that with the settings presets.
#include "acquisition/wiegeablauf.h"
#include "app/start.h"
#include "endezuende.h"
#include "frame/globale.h"
#include "mainwindow/funkbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/funksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/rahmendaten.h"
#include "widgets/infozeile.h"
#include "widgets/meldungen.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// Checks that a radio login applies to one weighing only. The fixture seeds the main database with
// two articles, the radio settings and one transmitter, puts two simulators behind COM ports in
// kelon.ini, and sets the command line, all before the test calls programmStarten(). The test then
// moves only the virtual clock: laufen() works off messages while time passes, and fahren() sends
// one vehicle over the scale. The article number filed with each weighing shows whose preset was
// used: 5 comes from the transmitter, 9 from the settings.
constexpr int funkport = 7;

class FunkEndeZuEndeTest : public EndeZuEndeTest {
protected:
    void SetUp() override {
        EndeZuEndeTest::SetUp();
        for (int nummer : {5, 9})
            db::ausfuehren(mdb(),
                           "INSERT INTO Artikel (nummer, bezeichnung, aktiv) VALUES (?, ?, 1)",
                           {nummer, QStringLiteral("Artikel %1").arg(nummer)});
        // Settings and transmitter refer to an article by its lnummer, while the test compares
        // filed weighings by nummer, so the keys are looked up here and not assumed.
        const QVariant artikel9 = db::wert(mdb(), "SELECT lnummer FROM Artikel WHERE nummer = 9");
        const QVariant artikel5 = db::wert(mdb(), "SELECT lnummer FROM Artikel WHERE nummer = 5");
        db::ausfuehren(mdb(),
                       "UPDATE Einstellungen SET funk = 1, FunkComport = ?, Funkmodus = 2, "
                       "Funkablauf = 60, Funksignalisierung = 2, voreinstellungartikel = ?",
                       {funkport, artikel9});
        db::ausfuehren(mdb(),
                       "INSERT INTO Sender (Aktiv, nummer, status, taste, bezeichnung, Artikel, "
                       "Adresse, Schlag, Zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3, "
                       "Leergewichtverwenden, Fahrtrichtung) VALUES (1, 12, 0, 0, 'Schlepper', ?, "
                       "0, 0, 0, 0, 0, 0, 0, 0)",
                       {artikel5});

        auto geraet = std::make_unique<Elektroniksimulator>();
        // The plain pointer has to be taken before the move, which leaves geraet empty; from then
        // on the Simulatorlauf owns the device.
        elektronik = geraet.get();
        waage = std::make_unique<Simulatorlauf>(std::move(geraet));
        waage->setProgrammLiestImFaden();
        auto empfaenger = std::make_unique<Funksimulator>();
        funk = empfaenger.get();
        funklauf = std::make_unique<Simulatorlauf>(std::move(empfaenger));
        QByteArray ini = "[Ports]\n";
        // Only two ports lead to a simulator, for example COM7 to the radio receiver; the others
        // get a path in the test's folder named for no device.
        for (int n = 1; n <= 32; ++n)
            ini += QStringLiteral("COM%1=%2\n")
                       .arg(n)
                       .arg(n == waagenport ? waage->slavePfad()
                            : n == funkport ? funklauf->slavePfad()
                                            : datei("kein-geraet"))
                       .toUtf8();
        dateiSchreiben("kelon.ini", ini);
        anwendung::setBefehlszeile(QStringLiteral("d"));
    }

    void TearDown() override {
        // The program goes first, while the simulators behind its ports still exist; the databases
        // are closed last. The call below names KelonTest, so teardown added to EndeZuEndeTest
        // would not run here.
        hauptFreigeben();
        waage.reset();
        funklauf.reset();
        db::alleSchliessen();
        KelonTest::TearDown();
    }

    void laufen(qint64 ms) {
        const qint64 ende = uhr::virtuellVergangen() + ms;
        // Ends only because processing messages moves the virtual clock on; it may run slightly
        // past the requested time.
        while (uhr::virtuellVergangen() < ende)
            uhr::nachrichtenVerarbeiten();
    }

    void fahren() {
        Ueberfahrt fahrzeug;
        fahrzeug.achslasten = {6000, 8000};
        fahrzeug.achsabstaende = {3.5};
        fahrzeug.geschwindigkeit = 10;
        waage->mitGeraet(
            [&](Geraet& g) { static_cast<Elektroniksimulator&>(g).setUeberfahrt(fahrzeug, 1); });
        // dauer() is in seconds. The extra 12 s let the close-out finish before fahren() returns,
        // since the test checks its result straight afterwards.
        laufen(qint64(fahrzeug.dauer() * 1000) + 12000);
    }

    Elektroniksimulator* elektronik = nullptr;
    Funksimulator* funk = nullptr;
    std::unique_ptr<Simulatorlauf> waage;
    std::unique_ptr<Simulatorlauf> funklauf;
};

TEST_F(FunkEndeZuEndeTest, AngemeldeterSenderGibtDerNaechstenWiegungSeineVorgaben) {
    programmStarten();
    ASSERT_TRUE(haupt().wiege().optwiegen()->isChecked());
    ASSERT_TRUE(haupt().funk().port().portOpen());
    ASSERT_TRUE(haupt().funk().timerfunk()->isEnabled());

    funk->skriptAnhaengen(QStringLiteral("0C 3B"));
    laufen(500);
    EXPECT_EQ(haupt().wiege().paninfo()->text(),
              QStringLiteral(" Sender 12 mit Taste 2 angemeldet."));
    EXPECT_EQ(haupt().ablauf().funkangemeldet, 1);

    fahren();
    EXPECT_EQ(haupt().ablauf().funkangemeldet, 0) << "the weighing's close-out ends the login";
    // No new login precedes this pass, so it must fall back to the settings' article.
    fahren();
    ASSERT_EQ(CLng(db::wert(mdb(), "SELECT COUNT(*) FROM Wiegungen")), 2);
    EXPECT_EQ(CLng(db::wert(mdb(), "SELECT artikelnummer FROM Wiegungen WHERE nummer = 1")), 5);
    EXPECT_EQ(CLng(db::wert(mdb(), "SELECT artikelnummer FROM Wiegungen WHERE nummer = 2")), 9);
    EXPECT_EQ(funkvorgabe.sender, 0);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

} // namespace
