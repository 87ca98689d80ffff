// The window's thread is held up for seconds while a vehicle crosses the weighbridge at the
// line's pace: the scale's records are taken off the line meanwhile and read in order afterwards,
// so the vehicle is filed whole, also on a busy machine.
#include "acquisition/elektronikempfang.h"
#include "erfassungsfixture.h"
#include "simulatoren/elektroniksimulator.h"
#include "support/echtzeit.h"
#include "support/maschinenlast.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

class BeschaeftigtesFensterTest : public ErfassungTest {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        wiegebrueckeEinstellen(200, 2);
        m_echt.start();
        m_anfang = uhr::virtuellVergangen();
    }

    // The virtual clock keeps step with the real one, which the device in its thread runs on,
    // from the case's start: also over what the test does between two waits.
    bool echtzeitBis(const std::function<bool()>& bedingung) {
        QElapsedTimer halt;
        halt.start();
        while (!bedingung() && halt.elapsed() < echtzeit::sicherheitshalt) {
            QCoreApplication::processEvents();
            const qint64 rueckstand = m_echt.elapsed() - (uhr::virtuellVergangen() - m_anfang);
            if (rueckstand > 0) uhr::vorstellen(rueckstand);
            QThread::msleep(2);
        }
        return bedingung();
    }

    Maschinenlast last;

private:
    QElapsedTimer m_echt;
    qint64 m_anfang = 0;
};

} // namespace

TEST_F(BeschaeftigtesFensterTest, FahrzeugWirdGanzAufgezeichnet) {
    Elektroniksimulator* elektronik =
        geraet(3, std::make_unique<Elektroniksimulator>(), Simulatorlauf::Art::EigenerFaden, 57600);
    // From the port search on: the drain of the opening sets the records' counter against the
    // program's clock, which a starved test thread would otherwise leave behind the device's.
    erfassung->geraeteStarten();
    ASSERT_TRUE(echtzeitBis([&] { return !erfassung->startLaeuft(); }));
    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    // The program reads the scale: the drain has handed on the first record since the opening.
    ASSERT_TRUE(echtzeitBis([&] { return elektronikempfang.zeit.begonnen(); }));

    // Once the first axle is being recorded, a handler keeps the window's thread for 3 s, on both
    // clocks.
    bool gehalten = false;
    Zeitgeber haelt;
    haelt.setInterval(50);
    QObject::connect(&haelt, &Zeitgeber::timer, [&] {
        if (gehalten || ablauf->achsenanzahl != 1) return;
        gehalten = true;
        uhr::pause(3000);
    });
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000};
    fahrzeug.achsabstaende = {3.5};
    fahrzeug.geschwindigkeit = 8;
    // It sets off 3 s from now on the electronics' clock: the program has watched the empty scale
    // for longer than the wait for further axles by then.
    mitGeraet<Elektroniksimulator>(elektronik,
                                   [&](Elektroniksimulator& e) { e.setUeberfahrt(fahrzeug, 3); });
    ASSERT_TRUE(echtzeitBis([&] { return anzahl("Wiegungen") == 1 && ablauf->wiegungoffen == 0; }));
    haelt.setEnabled(false);
    EXPECT_TRUE(gehalten);

    EXPECT_EQ(anzahl("Gewichte"), 2) << "both axles, in one weighing";
    EXPECT_EQ(wert(QStringLiteral("SELECT Richtung FROM Wiegungen")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), 1)
        << wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen")).toString().toStdString();
    EXPECT_NEAR(wert(QStringLiteral("SELECT Gesamtgewicht FROM Wiegungen")).toDouble(), 14000, 140);
    EXPECT_EQ(erfassung->serwaage.verworfeneBytes(), 0);
    EXPECT_FALSE(protokoll().filter(QStringLiteral("Waagentakt lief 3")).isEmpty())
        << protokoll().join('\n').toStdString() << " damaged "
        << elektronikempfang.verworfeneSaetze;
}
