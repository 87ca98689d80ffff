// A long morning at the weighbridge on a busy machine: the program started in dynamic mode, the
// electronics simulated on a pseudo-terminal at their record rate, and a vehicle over the scale
// every 15 s. Each weighing shows its total and its number for 5 s each, so that the next
// vehicle comes while the number still shows, and its records are read late, after it. Every
// vehicle is filed whole, at its speed, and the scale's port is read to the end all along.
#include "acquisition/erfassung.h"
#include "endezuende.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/echtzeit.h"
#include "support/maschinenlast.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <cstdio>

namespace {

constexpr int fahrzeuge = 60;
constexpr double abstandSekunden = 15;

class LangerMorgenTest : public ElektronikEndeZuEndeTest {
protected:
    void SetUp() override {
        ElektronikEndeZuEndeTest::SetUp();
        for (const char* spalte : {"Gewichtsanzeige", "Nummernanzeige"})
            db::ausfuehren(
                mdb(),
                QStringLiteral("UPDATE Einstellungen SET %1 = 5").arg(QString::fromLatin1(spalte)));
    }

    int anzahl(const QString& sql) const { return CLng(db::wert(mdb(), sql)); }

    Maschinenlast last;
};

} // namespace

TEST_F(LangerMorgenTest, SechzigFahrzeugeWerdenGanzAufgezeichnet) {
    QElapsedTimer dauer;
    dauer.start();
    programmStarten();
    ASSERT_TRUE(haupt().wiege().optwiegen()->isChecked());
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000, 7000};
    fahrzeug.achsabstaende = {3.5, 1.4};
    fahrzeug.geschwindigkeit = 8;
    const double pause = abstandSekunden - fahrzeug.dauer();
    ASSERT_GT(pause, 0);
    lauf->mitGeraet([&](Geraet& g) {
        static_cast<Elektroniksimulator&>(g).setUeberfahrt(fahrzeug, pause, true);
    });
    // The last vehicle's last axle leaves the platform a run-up before the end of its 15 s; its
    // wait for further axles (5 s) and its displays (10 s) run out after that.
    const double nachLetzterAchse = Ueberfahrt::anlauf / (fahrzeug.geschwindigkeit / 3.6);
    const qint64 ende = uhr::virtuellVergangen() + qint64(fahrzeuge * abstandSekunden * 1000) +
                        qint64((5 + 10 + 1 - nachLetzterAchse) * 1000);
    // In steps of a scale tick: the device's records and the program's timers go by the virtual
    // clock, the window's messages are processed between. The program reads the port in a thread
    // on the real clock: each step waits until it holds what the device sent, as a real line
    // delivers it within the tick, so that a busy machine cannot make records late on the
    // virtual clock. A wait that runs out (a byte lost on the way; the safety stop is generous,
    // as a loaded machine may keep the reader from running for seconds) ends the waiting.
    SerielleSchnittstelle& port = haupt().erfassung().serwaage;
    const qint64 gesendetVorher = lauf->gesendet() - port.empfangeneBytes();
    bool warten = true;
    // Once the last vehicle has crossed, no further one comes.
    const qint64 letzteUeberfahrt =
        uhr::virtuellVergangen() + qint64(fahrzeuge * abstandSekunden * 1000) + 1000;
    bool weitere = true;
    while (uhr::virtuellVergangen() < ende) {
        if (weitere && uhr::virtuellVergangen() >= letzteUeberfahrt) {
            lauf->mitGeraet([&](Geraet& g) {
                static_cast<Elektroniksimulator&>(g).setUeberfahrt(fahrzeug, 3600);
            });
            weitere = false;
        }
        QCoreApplication::processEvents();
        uhr::vorstellen(100);
        warten = warten && echtzeit::abwarten([&] {
                     return port.empfangeneBytes() >= lauf->gesendet() - gesendetVorher;
                 });
    }
    EXPECT_TRUE(warten) << "the port's reader missed bytes the device sent";
    std::printf("%d vehicles, %.0f s on the virtual clock, in %.1f s\n", fahrzeuge,
                fahrzeuge * abstandSekunden, dauer.elapsed() / 1000.0);

    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen"), fahrzeuge);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Wiegungen WHERE Ok = 1 AND Richtung = 1 AND "
                     "abs(Gesamtgewicht - 21000) <= 420 AND (SELECT COUNT(*) FROM Gewichte g "
                     "WHERE g.Wiegung = Wiegungen.Lnummer) = 3"),
              fahrzeuge)
        << "every vehicle whole: three axles, its total, its direction";
    EXPECT_EQ(anzahl("SELECT MAX(nummer) FROM Wiegungen"), fahrzeuge);
    // 600 mm between the barriers at 8 km/h are 270 ms, read on the records' 20 ms grid.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Gewichte WHERE abs(Geschwindigkeit - 8) <= 0.7"),
              3 * fahrzeuge)
        << CStr(db::wert(mdb(), "SELECT group_concat(Geschwindigkeit, ' ') FROM Gewichte"))
               .toStdString();

    // The tick never stopped reading: what waited on the port during the last close-out is read
    // once that has ended. The tick reads what the line carries in 200 ms at each 100 ms step, so
    // a backlog shrinks by that less what the device sends meanwhile: it is read within twice the
    // time that takes. Each step waits for the reader as above: a reader kept
    // from running by a busy machine would leave on the line what the tick was to read.
    Erfassung* erfassung = &haupt().erfassung();
    const auto schritt = [&] {
        QCoreApplication::processEvents();
        uhr::vorstellen(100);
        echtzeit::abwarten(
            [&] { return port.empfangeneBytes() >= lauf->gesendet() - gesendetVorher; });
    };
    const qint64 abschlussFrist = uhr::virtuellVergangen() + 30000;
    while (haupt().ablauf().abschlussLaeuft() && uhr::virtuellVergangen() < abschlussFrist)
        schritt();
    ASSERT_FALSE(haupt().ablauf().abschlussLaeuft()) << "the last close-out never ended";
    const qint64 abschlussEnde = uhr::virtuellVergangen();
    const qint64 rueckstand = erfassung->serwaage.inBufferCount();
    const qint64 gesendetBeimEnde = lauf->gesendet();
    schritt();
    const qint64 jeSchritt =
        erfassung->serwaage.bytesInZeit(200) - (lauf->gesendet() - gesendetBeimEnde);
    ASSERT_GT(jeSchritt, 0) << "the device sends faster than the tick reads";
    const qint64 frist = abschlussEnde + 2 * 100 * (rueckstand / jeSchritt + 1);
    while (erfassung->serwaage.inBufferCount() >= erfassung->serwaage.bytesInZeit(200) &&
           uhr::virtuellVergangen() < frist)
        schritt();
    EXPECT_LT(erfassung->serwaage.inBufferCount(), erfassung->serwaage.bytesInZeit(200))
        << rueckstand << " bytes waited when the last close-out ended, " << abschlussEnde - ende
        << " ms after the morning";
    EXPECT_EQ(erfassung->serwaage.verworfeneBytes(), 0);
    EXPECT_TRUE(protokolltexte(datei("kelon1.dat")).filter("Waagentakt lief").isEmpty());
}
