/*
 * Runs the program's serial protocol code against simulated devices: scale electronics, a weight
 * indicator and an extra display. A test connects its device with starten and, for the
 * electronics, chooses the record kind by a command; tick must be given the same kind, as it cuts
 * records by that length. Advancing the virtual clock lets the device send, and tick then turns
 * the received bytes into weights with barrier states. Receive buffer, scale state and barrier
 * hold belong to the fixture and carry over from tick to tick. The last test repeats a drive with
 * one fault on the line and still expects three axles.
 */
#include "acquisition/elektronikbefehl.h"
#include "acquisition/elektronikdatensatz.h"
#include "acquisition/elektronikdiagnose.h"
#include "acquisition/kv7telegramm.h"
#include "acquisition/lichtschranken.h"
#include "acquisition/waagenmittelung.h"
#include "acquisition/zusatzanzeige.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "simulatoren/anzeigesimulator.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/kv7simulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/echtzeit.h"
#include "support/testumgebung.h"

#include <QDeadlineTimer>

namespace simulator_rundlauf_test {

namespace {

// A simulated device on COM3, read by the program's side through its serial port, on the
// virtual clock.
class SimulatorRundlaufTest : public KelonTest {
protected:
    // The pointer is taken before the move, since lauf owns the device afterwards; it is valid as
    // long as lauf keeps that device. The parameter holds the port settings and hides the scale
    // settings member of the same name.
    template <class G> G* starten(std::unique_ptr<G> geraet, const QString& einstellungen) {
        G* zeiger = geraet.get();
        lauf = std::make_unique<Simulatorlauf>(std::move(geraet));
        // This entry ties COM3 to the simulator's path, so it has to be written before the port is
        // opened.
        dateiSchreiben("kelon.ini", "[Ports]\nCOM3=" + lauf->slavePfad().toUtf8() + "\n");
        port.setCommPort(3);
        port.setSettings(einstellungen);
        port.setPortOpen(true);
        return zeiger;
    }

    // Sends a command and lets the device answer, as the scale search does.
    QByteArray befehlen(const QString& befehl, const QByteArray& bisAntwort = {}) {
        port.output(elektronikbefehl(befehl));
        QByteArray empfangen;
        // The limit counts real time, not the virtual clock. Without an expected answer the loop
        // runs once, because an empty array is contained in any other; with one, it collects
        // pieces until the answer is complete. After the limit the bytes so far are returned, so
        // the caller has to check them.
        QDeadlineTimer frist(echtzeit::sicherheitshalt);
        do {
            uhr::nachrichtenVerarbeiten();
            if (port.inBufferCount() > 0) empfangen += port.input();
        } while (!empfangen.contains(bisAntwort) && !frist.hasExpired());
        return empfangen;
    }

    // One scale tick's reading of the electronics: every stage-1 value with its barriers as
    // the weighing gets them.
    struct Wert {
        double gewicht;
        short l1, l2;
        // Time counter from the record itself, in ms; the tests use differences between two
        // values.
        qint32 zeit;
        bool ueberlast;
    };
    // Handles whatever has arrived since the last tick, which may be several records or part of
    // one. jeSatz sees the text of each extracted record, including those that yield no stage-1
    // value.
    void tick(const QString& telegrammart, QList<Wert>& werte,
              const std::function<void(const QByteArray&)>& jeSatz = {}) {
        if (port.inBufferCount() == 0) return;
        // Appending to the fixture's buffer lets a record cut off at the end of one tick be
        // completed by the next.
        elektronikpuffer::anfuegen(empfangspuffer, port.input());
        short l1 = 0, l2 = 0;
        verworfen += elektronikpuffer::saetzeEntnehmen(
                         empfangspuffer, elektronikpuffer::satzlaenge(telegrammart),
                         [&](const QByteArray& text) {
                             if (jeSatz) jeSatz(text);
                             const Elektronikdatensatz satz = Elektronikdatensatz::lesen(text);
                             lichtschrankenAusZiffer(satz.lichtschrankenziffer(), false, l1, l2);
                             // The hold is fed before the stage-1 check, so the barriers of
                             // records without a weight are passed to it too; they are fetched
                             // only with the next stage-1 value.
                             haltung.satz(l1, l2);
                             if (!satzAufnehmen(zustand, satz, einstellungen).stufe1) return;
                             short gehalten1 = 0, gehalten2 = 0;
                             haltung.uebergeben(gehalten1, gehalten2);
                             werte << Wert{zustand.gewicht1, gehalten1, gehalten2,
                                           zustand.telegrammzeit, zustand.ueberlast};
                             // Comes last, after the weight, time and overload mark have been
                             // copied out of the state.
                             stufe1Abschliessen(zustand);
                         })
                         .verworfen;
    }

    // The run of a vehicle: ticks of 100 ms on the virtual clock until it has left the scale.
    QList<Wert> ueberfahrtLesen(const Ueberfahrt& fahrzeug, double pauseSekunden) {
        befehlen(elektronikbefehle::kurz);
        QList<Wert> werte;
        // Five extra ticks, 500 ms, let the scale run empty after the vehicle. A pause of 1 s and
        // a drive of 4 s give 50 + 5 = 55 ticks. The pause must match the one given to
        // setUeberfahrt.
        const int ticks = int((pauseSekunden + fahrzeug.dauer()) * 10) + 5;
        for (int i = 0; i < ticks; ++i) {
            uhr::vorstellen(100);
            tick("Short", werte);
        }
        return werte;
    }

    // The axles as the weighing sees them: runs of weights above 200 kg, each with its peak.
    static QList<double> achsen(const QList<Wert>& werte) {
        // The weights 0, 6000, 6001, 150, 8001 give the peaks 6001 and 8001. Exactly 200 kg counts
        // as off the scale.
        QList<double> spitzen;
        bool aufDerWaage = false;
        for (const Wert& w : werte) {
            // Tested against the previous value's flag, before it is updated; the new entry also
            // guarantees that last() below has an element.
            if (w.gewicht > 200 && !aufDerWaage) spitzen << 0;
            aufDerWaage = w.gewicht > 200;
            if (aufDerWaage) spitzen.last() = std::max(spitzen.last(), w.gewicht);
        }
        return spitzen;
    }

    // How often a barrier turns from free to interrupted.
    static int unterbrechungen(const QList<Wert>& werte, short Wert::*schranke) {
        // The states 0, 1, 1, 0, 1 count as 2. A barrier already interrupted at the first value
        // counts as well, since the previous state starts at 0.
        int anzahl = 0;
        short vorher = 0;
        for (const Wert& w : werte) {
            anzahl += w.*schranke == 1 && vorher != 1;
            vorher = w.*schranke;
        }
        return anzahl;
    }

    // Declared before the port, so the port is destroyed first and the simulator outlives it.
    std::unique_ptr<Simulatorlauf> lauf;
    SerielleSchnittstelle port;
    QByteArray empfangspuffer;
    Waagenzustand zustand;
    Waageneinstellungen einstellungen;
    Lichtschrankenhaltung haltung;
    // Summed over all ticks of a test.
    int verworfen = 0;
};

} // namespace

TEST_F(SimulatorRundlaufTest, FahrzeugFaehrtUeberDieWaage) {
    auto* elektronik = starten(std::make_unique<Elektroniksimulator>(), "57600,N,8,1");
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000, 7000};
    fahrzeug.achsabstaende = {3.5, 1.5};
    elektronik->setUeberfahrt(fahrzeug, 1);

    EXPECT_TRUE(elektronikGefunden(befehlen(elektronikbefehle::statusZuruecksetzen, "UW14")));
    befehlen(elektronikbefehle::kurz);
    EXPECT_EQ(elektronik->telegrammart(), "Short");

    const QList<Wert> werte = ueberfahrtLesen(fahrzeug, 1);
    // The pause and drive give 50 records a second, the five extra ticks another 25; the tolerance
    // of 10 records equals 200 ms.
    EXPECT_NEAR(werte.size(), (1 + fahrzeug.dauer()) * 50 + 25, 10) << "one record every 20 ms";
    EXPECT_EQ(verworfen, 0);

    // The zero tracking settles the empty scale at 0.25 kg per corner before the vehicle comes.
    const QList<double> spitzen = achsen(werte);
    ASSERT_EQ(spitzen.size(), 3);
    // Four corners of 0.25 kg add 1 kg to each axle: 6000 becomes 6001. The same 1 kg is what
    // remains on the empty scale at the end.
    EXPECT_NEAR(spitzen[0], 6001, 0.01);
    EXPECT_NEAR(spitzen[1], 8001, 0.01);
    EXPECT_NEAR(spitzen[2], 7001, 0.01);

    const auto ersteSchranke =
        std::find_if(werte.begin(), werte.end(), [](const Wert& w) { return w.l1 || w.l2; });
    ASSERT_NE(ersteSchranke, werte.end());
    EXPECT_EQ(ersteSchranke->l1, 1) << "from the left barrier 1 closes first";
    EXPECT_EQ(ersteSchranke->l2, 0);
    EXPECT_GT(ersteSchranke->gewicht, 200) << "the wheel interrupts it on the platform";
    // The time counter runs in ms: the front wheel reaches barrier 2 after the distance between
    // the barriers at the vehicle's speed.
    const auto zweiteSchranke =
        std::find_if(werte.begin(), werte.end(), [](const Wert& w) { return w.l2; });
    ASSERT_NE(zweiteSchranke, werte.end());
    // Dividing by 3.6 turns km/h into m/s: at 3.6 km/h, one metre between the barriers would take
    // 1000 ms. The tolerance below is one record interval.
    const double ms = Ueberfahrt::schrankenabstand / (fahrzeug.geschwindigkeit / 3.6) * 1000;
    EXPECT_NEAR(zweiteSchranke->zeit - ersteSchranke->zeit, ms, 20);
    EXPECT_NEAR(werte.last().gewicht, 1, 0.01);
    EXPECT_EQ(werte.last().l1 + werte.last().l2, 0);
}

TEST_F(SimulatorRundlaufTest, LangeSaetzeTragenDieDiagnose) {
    auto* elektronik = starten(std::make_unique<Elektroniksimulator>(), "57600,N,8,1");
    std::array<quint32, Elektroniksimulator::diagnosegruppen> gruppen{};
    gruppen[25] = 80;
    elektronik->setDiagnose(gruppen);
    elektronik->setRuhelast(100);
    befehlen(elektronikbefehle::lang);

    QList<Wert> werte;
    QList<int> raten;
    uhr::vorstellen(100);
    tick("Long", werte, [&](const QByteArray& satz) {
        EXPECT_EQ(satz.size(), 368);
        raten << Elektronikdiagnose::lesen(satz).updaterate;
    });
    // A weight is only added after jeSatz has run, so this check also covers the access to
    // raten[0].
    ASSERT_FALSE(werte.isEmpty());
    EXPECT_NEAR(werte[0].gewicht, 100, 0.01);
    EXPECT_EQ(raten[0], 60);
}

TEST_F(SimulatorRundlaufTest, WaegeanzeigerSendetSeinGewicht) {
    auto* anzeiger = starten(std::make_unique<Kv7Simulator>(), "9600,N,8,1");
    anzeiger->setGewicht(1230);
    uhr::vorstellen(250);
    Kv7Empfang empfang;
    QList<double> gewichte;
    // The receiver is fed single characters and returns a telegram only once one is complete; two
    // are expected from 250 ms.
    for (char c : port.input())
        if (auto t = empfang.zeichen(c)) gewichte << t->gewicht(1000);
    EXPECT_EQ(gewichte, (QList<double>{1230, 1230}));
}

TEST_F(SimulatorRundlaufTest, ZusatzanzeigeEmpfaengtDieRahmen) {
    auto* anzeige = starten(std::make_unique<Anzeigesimulator>(), "9600,N,8,1");
    Anzeigelage lage;
    lage.wiegemodus = true;
    QByteArray anzeigetext;
    for (const char* feld : {"1.230", "-40"}) {
        lage.gewichtsfeld = feld;
        port.output(*anzeigerahmen(2, lage, "", anzeigetext));
    }
    // Kind 1 still uses the last field, "-40": padded to eight places as 00000-40, it is sent
    // backwards after the equals sign.
    port.output(*anzeigerahmen(1, lage, "", anzeigetext));
    QDeadlineTimer frist(echtzeit::sicherheitshalt);
    // The three frames have 8 + 8 + 9 = 25 bytes.
    while (anzeige->empfangeneBytes().size() < 25 && !frist.hasExpired())
        uhr::nachrichtenVerarbeiten();
    EXPECT_EQ(anzeige->rahmen(), (QList<QByteArray>{"001230\r\n", "000-40\r\n", "=04-00000"}));
}

// Faults on the line while a three-axle vehicle of 6,000 + 9,000 + 9,000 kg drives over from the
// left: its front axle stands on the platform from about 2.44 s to 3.0 s of the simulator's
// clock and interrupts barrier 1 from about 2.44 s to 2.58 s.
namespace {

struct Stoerfall {
    const char* name;
    // Kind of fault, its time in ms and, for some kinds, a further value. 2700 falls while the
    // front axle is on the platform, 2500 while it interrupts barrier 1.
    Elektroniksimulator::Stoerung stoerung;
    int verworfen; // damaged records the reading drops
    bool ueberlast;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of raw bytes.
void PrintTo(const Stoerfall& f, std::ostream* aus) {
    *aus << f.name;
}

class SimulatorStoerungTest : public SimulatorRundlaufTest,
                              public testing::WithParamInterface<Stoerfall> {};

using Art = Elektroniksimulator::Stoerungsart;

} // namespace

// The front axle stands on the platform for about 560 ms, some 28 records, so one dropped record
// or 200 ms of silence still leaves values for its peak.
TEST_P(SimulatorStoerungTest, FahrzeugBleibtGanz) {
    const Stoerfall& f = GetParam();
    auto* elektronik = starten(std::make_unique<Elektroniksimulator>(), "57600,N,8,1");
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 9000, 9000};
    fahrzeug.achsabstaende = {3.5, 1.5};
    elektronik->setUeberfahrt(fahrzeug, 1);
    elektronik->stoerungHinzufuegen(f.stoerung);

    const QList<Wert> werte = ueberfahrtLesen(fahrzeug, 1);
    EXPECT_EQ(verworfen, f.verworfen);
    const QList<double> spitzen = achsen(werte);
    ASSERT_EQ(spitzen.size(), 3);
    if (!f.ueberlast) {
        EXPECT_NEAR(spitzen[0], 6001, 0.01);
    }
    EXPECT_NEAR(spitzen[1], 9001, 0.01);
    EXPECT_NEAR(spitzen[2], 9001, 0.01);
    // One interruption per axle: a flicker counted as a fourth, or a wheel missed, would show
    // here.
    EXPECT_EQ(unterbrechungen(werte, &Wert::l1), 3);
    EXPECT_EQ(unterbrechungen(werte, &Wert::l2), 3);
    const auto ueberlast =
        std::find_if(werte.begin(), werte.end(), [](const Wert& w) { return w.ueberlast; });
    EXPECT_EQ(ueberlast != werte.end(), f.ueberlast);
    if (f.ueberlast) {
        // The mark must not appear before the fault sets in at 2700 ms.
        EXPECT_GE(ueberlast->zeit, 2700);
        EXPECT_GT(spitzen[0], 9001) << "capped channels give no true weight, hence the mark";
    }
}

// The cases are named by index, because their descriptions contain blanks, which GoogleTest does
// not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SimulatorStoerungTest,
    testing::Values(Stoerfall{"a channel character flipped", {Art::ZeichenKippen, 2700}, 1, false},
                    Stoerfall{"a byte lost", {Art::ByteVerlieren, 2700}, 1, false},
                    Stoerfall{"a barrier flicker", {Art::Schrankenflackern, 2500}, 0, false},
                    Stoerfall{"capped channels", {Art::EckenGekappt, 2700, 100}, 0, true},
                    Stoerfall{"nothing sent for 200 ms", {Art::Pause, 2700, 200}, 0, false}),
    [](const testing::TestParamInfo<Stoerfall>& info) { return std::to_string(info.index); });

} // namespace simulator_rundlauf_test
