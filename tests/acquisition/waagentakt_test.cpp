#include "acquisition/elektronikempfang.h"
#include "acquisition/farben.h"
#include "acquisition/signale.h"
#include "erfassungsfixture.h"
#include "platform/fehler.h"
#include "platform/verstaerker.h"
#include "simulatoren/elektroniksimulator.h"
#include "support/echtzeit.h"
#include "support/pruefhilfen.h"
#include "widgets/panel3d.h"
#include "widgets/textfeld.h"

namespace waagentakt_test {

namespace {

struct Uebergabe {
    double messwert;
    short l1, l2;
    bool operator==(const Uebergabe&) const = default;
};

class WaagentaktTest : public ErfassungTest {
protected:
    // Records what the tick hands to the weighing sequence of the mode.
    void aufzeichnen(Erfassung::Messwertempfaenger& sequenz) {
        sequenz = [this](double& messwert, short& l1, short& l2) {
            uebergaben.push_back({messwert, l1, l2});
        };
    }

    SimulierterVerstaerker* verstaerkerEinsetzen() {
        auto v = std::make_unique<SimulierterVerstaerker>();
        SimulierterVerstaerker* zeiger = v.get();
        setVerstaerker(std::move(v));
        return zeiger;
    }

    static int farbeVon(const QColor& farbe) { return farbe::alsWindowsfarbe(farbe); }

    std::pair<int, int> schranken(std::size_t i) const {
        return {uebergaben.at(i).l1, uebergaben.at(i).l2};
    }

    std::vector<Uebergabe> uebergaben;
};

// A Short record with the same raw reading on all four channels.
QByteArray satz(qint32 roh, char lichtschranken = '0', char fehler = '0') {
    return Elektroniksimulator::kurzsatz({roh, roh, roh, roh}, 0, lichtschranken, fehler);
}

} // namespace

TEST_F(WaagentaktTest, VerstaerkerMitteltUebergibtUndZeigtDieSchranken) {
    SimulierterVerstaerker* v = verstaerkerEinsetzen();
    v->setFaktor(2.0);
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 1;
    einstellungen.lichtschranken = 1;
    einstellungen.mitteln = 10;
    einstellungen.mittelna = 2;
    starten();
    ASSERT_EQ(waagenlink.verstaerkerfaktor, 2.0);
    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    aufzeichnen(erfassung->messwertdyn);

    v->einreihen(100, 1, 25); // status bit 0: barrier 2
    laufen(100);
    EXPECT_EQ(uebergaben, (std::vector<Uebergabe>{{200, 0, 1}, {200, 0, 1}}));
    EXPECT_EQ(waage.anzahl1, 5) << "the rest waits for the next tick";
    EXPECT_EQ(waagenlink.lesezaehler, 25);
    EXPECT_EQ(waage.gewicht2, 200);
    EXPECT_EQ(anzeige.roh, " 200");
    EXPECT_TRUE(erfassung->Timer1.isEnabled());
    EXPECT_TRUE(erfassung->timerwaageok.isEnabled());
    EXPECT_EQ(farbeVon(anzeige.lichtschranken[1]), farbe::weiss);
    EXPECT_EQ(farbeVon(anzeige.lichtschranken[2]), farbe::dunkelblau);

    // In edit mode nothing is handed over; the stage-2 weight is shown to tens.
    anzeige.betriebsartWaehlen(Betriebsart::bearbeiten);
    v->einreihen(100, 0, 5);
    v->einreihen(1234.4, 0, 10); // stage 2: (200 + 2468.8) / 2
    laufen(100);
    EXPECT_EQ(uebergaben.size(), 2u);
    EXPECT_EQ(anzeige.gewicht, "1.330");
    EXPECT_EQ(farbeVon(anzeige.lichtschranken[2]), farbe::weiss)
        << "no barrier interrupted any more";
}

TEST_F(WaagentaktTest, SchrankenalarmNachFuenfhundertTakten) {
    SimulierterVerstaerker* v = verstaerkerEinsetzen();
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 1;
    einstellungen.lichtschranken = 1;
    einstellungen.schwellenwert = 200;
    starten();
    for (int takt = 0; takt < 501; ++takt) {
        EXPECT_EQ(waage.alarml1, 0);
        v->einreihen(3, 2); // 3 kg, barrier 1 interrupted
        laufen(100);
    }
    EXPECT_EQ(waage.alarml1, 1);
    EXPECT_EQ(farbeVon(anzeige.lichtschranken[1]), farbe::rot);
    EXPECT_EQ(waage.unterbrechungl1, 0);
}

// A run-time error inside a tick does not stop the scale: the next tick reads on.
TEST_F(WaagentaktTest, FehlerImTaktHaeltDieWaageNicht) {
    SimulierterVerstaerker* v = verstaerkerEinsetzen();
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 1;
    starten();
    anzeige.betriebsartWaehlen(Betriebsart::statisch);
    bool fehlerWerfen = true;
    erfassung->messwertstat = [&](double& messwert, short&, short&) {
        if (fehlerWerfen) {
            fehlerWerfen = false;
            throw Fehler(fehlernummer::ueberlauf);
        }
        uebergaben.push_back({messwert, 0, 0});
    };

    v->einreihen(500);
    laufen(100);
    EXPECT_TRUE(erfassung->Timer1.isEnabled());
    v->einreihen(600, 0, 3);
    ASSERT_TRUE(laufenBis([&] { return uebergaben.size() == 3; }, 1000));
    // The reading in hand when the error struck stays in the first mean.
    EXPECT_EQ(uebergaben[0].messwert, 550);
    EXPECT_EQ(uebergaben[2].messwert, 600);
    EXPECT_EQ(v->wartend(), 0);
    EXPECT_EQ(farbeVon(anzeige.gewichtsfarbe), farbe::weiss);
}

TEST_F(WaagentaktTest, OhneWaageTutDerTaktNichts) {
    SimulierterVerstaerker* v = verstaerkerEinsetzen();
    v->oeffnen(1, {});
    einstellungen.portwaage = 1;
    v->einreihen(100, 0, 5);
    laufen(300);
    EXPECT_EQ(v->wartend(), 5);
    EXPECT_TRUE(erfassung->Timer1.isEnabled());
    EXPECT_EQ(waagenlink.lesezaehler, 0);
}

TEST_F(WaagentaktTest, WaegeanzeigerGueltigeUndUngueltigeRahmen) {
    auto* sender = geraet(4, std::make_unique<Festsender>());
    sender->daten = "=43.2100"; // the value text 0012.34, last character first
    einstellungen.waagentyp = 2;
    einstellungen.portwaage = 4;
    starten();
    ASSERT_TRUE(erfassung->serkv7.portOpen());
    aufzeichnen(erfassung->messwertmanuell);
    laufen(350);
    EXPECT_EQ(anzeige.gewicht, "10") << "edit mode: 12.34 kg to tens";
    EXPECT_EQ(anzeige.roh, " 12.34");
    EXPECT_EQ(waage.gewicht2, 12.34);
    EXPECT_GE(waagenlink.lesezaehler, 2);

    anzeige.betriebsartWaehlen(Betriebsart::manuell);
    laufen(100);
    EXPECT_EQ(anzeige.gewicht, "0012.34") << "a weighing mode shows the value text";
    // The mode switch lets the window process messages, so a tick may run inside it too.
    EXPECT_THAT(uebergaben, testing::AllOf(testing::Not(testing::IsEmpty()),
                                           testing::Each(Uebergabe{12.34, 0, 0})));

    mitGeraet<Festsender>(sender, [](Festsender& s) { s.daten = "=43a2100"; });
    laufen(150); // a valid frame was still under way
    const qint32 gueltige = waagenlink.lesezaehler;
    const std::size_t uebergeben = uebergaben.size();
    laufen(5000);
    EXPECT_EQ(anzeige.gewicht, "999999");
    EXPECT_EQ(uebergaben.size(), uebergeben);
    EXPECT_EQ(waagenlink.lesezaehler, gueltige) << "an invalid frame is no reading";
}

// A flooding weight indicator: each tick reads what the line carries in two ticks and no more.
TEST_F(WaagentaktTest, WaegeanzeigerFlutHaeltDenTaktNicht) {
    auto* sender = geraet(4, std::make_unique<Festsender>());
    sender->daten = QByteArray("=43.2100").repeated(250);
    einstellungen.waagentyp = 2;
    einstellungen.portwaage = 4;
    starten();
    ASSERT_EQ(erfassung->serkv7.bytesInZeit(200), 192);
    laufen(1000);
    EXPECT_GT(waagenlink.lesezaehler, 0);
    EXPECT_LE(waagenlink.lesezaehler, 11 * 192 / 8);
    EXPECT_GT(erfassung->serkv7.inBufferCount(), 0) << "the rest waits, within the buffer's limit";
}

TEST_F(WaagentaktTest, ElektronikSaetzeSchrankenUndFehlerziffer) {
    einstellungen.waagentyp = 3;
    erfassung->waagenartWaehlen();
    einstellungen.lichtschranken = 1;
    waagenlink.telegrammart = "Short";
    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    aufzeichnen(erfassung->messwertdyn);

    // All channels A8 45 03: 214440 raw, 1000 kg per corner. The second record keeps the first
    // one's barriers with its digit 7, so barrier 1 counts as interrupted from it on; the error
    // digit 3 greys both panels after the hand-off.
    erfassung->elektronikVerarbeiten(satz(0x0345A8, '1') + satz(0x0345A8, '7', '3'));
    ASSERT_EQ(uebergaben.size(), 2u);
    EXPECT_NEAR(uebergaben[1].messwert, 4000, 1e-9);
    EXPECT_EQ(schranken(0), std::make_pair(0, 0));
    EXPECT_EQ(schranken(1), std::make_pair(1, 0));
    EXPECT_EQ(farbeVon(anzeige.lichtschranken[1]), farbe::grau);
    EXPECT_EQ(farbeVon(anzeige.lichtschranken[2]), farbe::grau);
    EXPECT_EQ(anzeige.roh, " 4000");
    EXPECT_EQ(waage.eckenroh, (std::array<qint32, 4>{214440, 214440, 214440, 214440}));
    EXPECT_TRUE(waagenlink.empfangspuffer.isEmpty());

    // A single record's flicker reaches the weighing in neither direction; the next tick
    // carries the held states on.
    erfassung->elektronikVerarbeiten(satz(0x0345A8, '0') + satz(0x0345A8, '1') +
                                     satz(0x0345A8, '3') + satz(0x0345A8, '3'));
    ASSERT_EQ(uebergaben.size(), 6u);
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(schranken(i), std::make_pair(1, 0)) << i;
    EXPECT_EQ(schranken(5), std::make_pair(1, 1));

    anzeige.betriebsartWaehlen(Betriebsart::bearbeiten);
    erfassung->elektronikVerarbeiten(satz(0x0345A8));
    EXPECT_EQ(anzeige.gewicht, "4.000");
    EXPECT_EQ(uebergaben.size(), 6u);
}

TEST_F(WaagentaktTest, UeberlastIstBeiDerUebergabeZuSehen) {
    einstellungen.waagentyp = 3;
    erfassung->waagenartWaehlen();
    waagenlink.telegrammart = "Short";
    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    std::vector<bool> ueberlast;
    erfassung->messwertdyn = [&](double&, short&, short&) { ueberlast.push_back(waage.ueberlast); };
    const QByteArray gekappt =
        Elektroniksimulator::kurzsatz({0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, 0);
    erfassung->elektronikVerarbeiten(satz(0x0345A8) + gekappt + satz(0x0345A8));
    EXPECT_EQ(ueberlast, (std::vector<bool>{false, true, false}));
}

TEST_F(WaagentaktTest, BeschaedigterSatzWirdVerworfenUndDerTaktLaeuftWeiter) {
    auto* sender = geraet(5, std::make_unique<Festsender>());
    programmLiestImFaden(sender);
    QByteArray kaputt = satz(0);
    kaputt.replace(6, 2, "ZZ");
    sender->daten = satz(0) + kaputt + satz(0);
    einstellungen.waagentyp = 3;
    erfassung->waagenartWaehlen();
    waagenlink.telegrammart = "Short";
    erfassung->serwaage.setCommPort(5);
    erfassung->serwaage.setPortOpen(true);
    // Each step waits until the port's thread holds what the device sent, as the line delivers
    // a beat within the tick, so that a busy machine cannot make the records late on the clock.
    SerielleSchnittstelle& port = erfassung->serwaage;
    const qint64 vorher = gesendet(sender) - port.empfangeneBytes();
    ASSERT_TRUE(laufenBis(
        [&] {
            EXPECT_TRUE(echtzeit::abwarten(
                [&] { return port.empfangeneBytes() >= gesendet(sender) - vorher; }));
            return elektronikempfang.verworfeneSaetze >= 5;
        },
        2000));
    EXPECT_TRUE(erfassung->Timer1.isEnabled());
    EXPECT_NEAR(waagenlink.lesezaehler, 2 * elektronikempfang.verworfeneSaetze, 1)
        << "both whole records of every beat are read";
}

// A flood without line feeds faster than the line: the port keeps its last minute of the line,
// the receive buffer of the records nothing.
TEST_F(WaagentaktTest, FlutOhneZeilenvorschubBleibtBegrenzt) {
    auto* sender = geraet(5, std::make_unique<Festsender>());
    programmLiestImFaden(sender);
    sender->daten = QByteArray(3000, '\xFF');
    einstellungen.waagentyp = 3;
    erfassung->waagenartWaehlen();
    waagenlink.telegrammart = "Short";
    erfassung->serwaage.setCommPort(5);
    erfassung->serwaage.setSettings("57600,N,8,1");
    erfassung->serwaage.setPortOpen(true);
    laufen(30000);
    EXPECT_TRUE(waagenlink.empfangspuffer.isEmpty());
    EXPECT_GT(erfassung->serwaage.verworfeneBytes(), 0);
    EXPECT_LE(erfassung->serwaage.inBufferCount(), erfassung->serwaage.eingangsgrenze());
    EXPECT_TRUE(erfassung->Timer1.isEnabled());
}

TEST_F(WaagentaktTest, DiagnoseNurBeiOffenenEinstellungen) {
    einstellungen.waagentyp = 3;
    erfassung->waagenartWaehlen();
    waagenlink.telegrammart = "Long";
    einstellungen.mittelna = 1;
    std::array<quint32, Elektroniksimulator::diagnosegruppen> gruppen{};
    gruppen[0] = 0xFFFFFFFF; // a top byte of 0x80 or more is a negative value, no error
    gruppen[25] = 96;
    const QByteArray lang = Elektroniksimulator::langsatz({10, 20, 30, 40}, 77, '2', '0', gruppen);

    erfassung->elektronikVerarbeiten(lang);
    EXPECT_TRUE(erfassung->diagnose.panmv.isEmpty());

    erfassung->einstellungenoffen = 1;
    for (int i = 0; i < 5; ++i) // five stage-2 values end a zero-tracking window
        erfassung->elektronikVerarbeiten(lang);
    const Diagnosewerte& d = erfassung->diagnose;
    EXPECT_EQ(d.panmv, " Long");
    EXPECT_EQ(d.txtmv1[2].toInt(), 30);
    EXPECT_DOUBLE_EQ(d.txtmv1[4].toDouble(), 25);
    EXPECT_EQ(d.txtso[1].toInt(), 50);
    EXPECT_EQ(d.txtso[3].toInt(), 5) << "the readings counted when the window ended";
    EXPECT_LT(d.txtsp[0].toDouble(), 0);
    EXPECT_EQ(d.txtmk1farbe[0], farbe::gruen);
    EXPECT_EQ(d.txtls2.toInt(), 1);
    EXPECT_EQ(d.txttime.toInt(), 77);
    EXPECT_EQ(d.txtfehlerstatus.mid(1, 1), "2");
}

// A minute's flood on each kind of port (the scale's with bytes that never make a record, the
// traffic light's and the extra display's, which the program only writes to): memory stays
// within 10 MB of where it started. How long a tick takes over a flooded line is timed by
// kelon-bench-waage.
namespace {

qint64 speicherBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> felder = statm.readAll().split(' ');
    return felder.value(1).toLongLong() * 4096;
}

struct Flutfall {
    const char* name;
    int port;
    void (*einrichten)(Erfassung&);
};

class FlutTest : public WaagentaktTest, public testing::WithParamInterface<Flutfall> {};

} // namespace

TEST_P(FlutTest, EineMinuteFlutBleibtImSpeicher) {
    auto* sender = geraet(GetParam().port, std::make_unique<Festsender>());
    if (GetParam().port == 5) programmLiestImFaden(sender); // the scale's port
    sender->daten = QByteArray(3000, '\xFF');
    GetParam().einrichten(*erfassung);
    laufen(1000);
    const qint64 vorher = speicherBytes();
    const qint64 ziel = uhr::virtuellVergangen() + 60000;
    while (uhr::virtuellVergangen() < ziel)
        uhr::nachrichtenVerarbeiten();
    EXPECT_LT(speicherBytes() - vorher, 10 * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Faelle, FlutTest,
                         testing::Values(Flutfall{"Waage", 5,
                                                  [](Erfassung& e) {
                                                      einstellungen.waagentyp = 3;
                                                      e.waagenartWaehlen();
                                                      waagenlink.telegrammart = "Short";
                                                      e.serwaage.setCommPort(5);
                                                      e.serwaage.setSettings("57600,N,8,1");
                                                      e.serwaage.setPortOpen(true);
                                                      e.Timer1.setEnabled(true);
                                                  }},
                                         Flutfall{"Ampel", 6,
                                                  [](Erfassung& e) {
                                                      einstellungen.ampeltyp = 1;
                                                      einstellungen.ampelport = 6;
                                                      e.geraeteStarten();
                                                      ampelrot();
                                                  }},
                                         Flutfall{"Zusatzanzeige", 7,
                                                  [](Erfassung& e) {
                                                      einstellungen.anzeigetyp = 2;
                                                      einstellungen.portanzeige = 7;
                                                      einstellungen.baudanzeige = 9600;
                                                      einstellungen.intervall = 500;
                                                      e.geraeteStarten();
                                                  }}),
                         [](const testing::TestParamInfo<Flutfall>& info) {
                             return std::string(info.param.name);
                         });

} // namespace waagentakt_test
