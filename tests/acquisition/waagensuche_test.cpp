#include "acquisition/elektronikdatensatz.h"
#include "acquisition/farben.h"
#include "erfassungsfixture.h"
#include "platform/verstaerker.h"
#include "simulatoren/anzeigesimulator.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/kv7simulator.h"
#include "widgets/textfeld.h"

#include <QRegularExpression>
#include <utility>

namespace waagensuche_test {

namespace {

class WaagensucheTest : public ErfassungTest {
protected:
    Elektroniksimulator* elektronik(int comPort, double ruhelast,
                                    Simulatorlauf::Art art = Simulatorlauf::Art::Ereignisschleife) {
        auto g = std::make_unique<Elektroniksimulator>();
        g->setRuhelast(ruhelast);
        return geraet(comPort, std::move(g), art);
    }

    int gewichtsfarbe() const { return farbe::alsWindowsfarbe(anzeige.gewichtsfarbe); }
};

// Electronics that answer the probe only some time after it, busy with their reset.
class SpaeteElektronik : public Elektroniksimulator {
public:
    explicit SpaeteElektronik(int verzoegerungMs) : m_takte(verzoegerungMs / taktMs()) {}

    QByteArray empfangen(const QByteArray& daten) override {
        m_antwort += Elektroniksimulator::empfangen(daten);
        m_bisZurAntwort = m_takte;
        return {};
    }
    QByteArray takt() override {
        QByteArray gesendet = Elektroniksimulator::takt();
        if (!m_antwort.isEmpty() && --m_bisZurAntwort <= 0)
            gesendet.prepend(std::exchange(m_antwort, {}));
        return gesendet;
    }

private:
    int m_takte;
    int m_bisZurAntwort = 0;
    QByteArray m_antwort;
};

} // namespace

// The start of the main window with the weighbridge electronics on another port than the stored
// one: the search finds it, stores its port, and the live weight is shown.
TEST_F(WaagensucheTest, SucheFindetElektronikAnAnderemPortUndSpeichertIhn) {
    elektronik(7, 4000);
    einstellungen.waagentyp = 3;
    einstellungen.portwaage = 2;
    einstellungSetzen("Portwaage", 2);
    starten();

    EXPECT_EQ(erfassung->geraetefund().waagenport(), 7);
    EXPECT_EQ(einstellung("Portwaage").toInt(), 7);
    EXPECT_EQ(waagenlink.waageok, 1);
    EXPECT_EQ(waagenlink.telegrammart, "Short");
    EXPECT_TRUE(erfassung->serwaage.portOpen());
    EXPECT_TRUE(erfassung->Timer1.isEnabled());
    EXPECT_TRUE(erfassung->timerwaageok.isEnabled());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_TRUE(anzeige.gewaehlt == Betriebsart::bearbeiten);

    // What comes in the first while after the find may have been sent before: the drain watches
    // the records (50 a second, 70 % of the line: under a second) and drops what was.
    laufen(1500);
    EXPECT_EQ(anzeige.gewicht, "4.000");
    EXPECT_EQ(gewichtsfarbe(), farbe::weiss);
}

TEST_F(WaagensucheTest, GespeicherterPortAntwortetOhneSpeichern) {
    elektronik(3, 0);
    einstellungen.portwaage = 3;
    einstellungSetzen("Portwaage", 9);
    erfassung->waagenartWaehlen();
    EXPECT_EQ(suchen(), "Ok");
    EXPECT_EQ(erfassung->geraetefund().waagenport(), 3);
    EXPECT_EQ(einstellung("Portwaage").toInt(), 9) << "the row is not written";
    EXPECT_EQ(waagenlink.waageok, 1);
}

TEST_F(WaagensucheTest, OhneElektronikMeldetDerStartUndLaesstDieWaageZu) {
    einstellungen.waagentyp = 3;
    einstellungen.portwaage = 2;
    starten();
    EXPECT_EQ(waagenlink.waageok, 0);
    EXPECT_FALSE(erfassung->serwaage.portOpen());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldungstexte()[0].endsWith("\n\nQUOLVA Dazuzorevazor ab BJ 2015"));
    EXPECT_TRUE(meldungstexte()[0].startsWith("Die Waage antwortet nicht."));
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
    EXPECT_TRUE(erfassung->timerwaageok.isEnabled());
}

// A busy machine holds the window's thread for longer than the stored port's wait just after the
// probe, and the electronics answer a second later: the time in which the program could not
// read gives the answer no less time. The stored port is found by its first probe.
TEST_F(WaagensucheTest, LangsameAntwortBeiAngehaltenemFensterWirdAbgewartet) {
    SpaeteElektronik* e = geraet(3, std::make_unique<SpaeteElektronik>(1000));
    programmLiestImFaden(e);
    einstellungen.portwaage = 3;
    einstellungSetzen("Portwaage", 9);
    erfassung->waagenartWaehlen();
    std::optional<QString> ergebnis;
    erfassung->KontrolleWaage([&](const QString& r) { ergebnis = r; });
    uhr::pause(5100);
    ASSERT_TRUE(laufenBis([&] { return ergebnis.has_value(); }, 200000));
    EXPECT_EQ(*ergebnis, "Ok");
    EXPECT_EQ(einstellung("Portwaage").toInt(), 9) << "the stored port was given up";
    QStringList befehle;
    mitGeraet<SpaeteElektronik>(e, [&](SpaeteElektronik& g) { befehle = g.befehle(); });
    EXPECT_EQ(befehle.count(QStringLiteral("000003E800000000")), 1);
}

// An unattended start whose scale does not answer: the start runs to its end (the mode of its
// command line, the start signal) before the message shows, and while the message stands the
// watchdog finds the electronics once they answer.
TEST_F(WaagensucheTest, KeineWaageHaeltDenStartNicht) {
    einstellungen.waagentyp = 3;
    einstellungen.portwaage = 4;
    anwendung::setBefehlszeile(QStringLiteral("d"));
    bool gestartet = false;
    QObject::connect(erfassung, &Erfassung::gestartet, erfassung, [&] { gestartet = true; });
    std::optional<bool> startVorDerMeldung;
    std::optional<bool> gefundenWaehrendDerMeldung;
    meldung::setAntworthaken([&](const meldung::Aufzeichnung&) {
        startVorDerMeldung = gestartet && !erfassung->startLaeuft();
        elektronik(4, 3000);
        gefundenWaehrendDerMeldung = laufenBis([] { return waagenlink.waageok == 1; }, 30000);
    });
    starten();
    meldung::setAntworthaken({});
    ASSERT_EQ(meldungstexte().size(), 1);
    EXPECT_TRUE(meldungstexte()[0].startsWith("Die Waage antwortet nicht."));
    EXPECT_EQ(startVorDerMeldung, true) << "the message held the start";
    EXPECT_TRUE(anzeige.gewaehlt == Betriebsart::dynamisch);
    EXPECT_EQ(gefundenWaehrendDerMeldung, true);
    EXPECT_TRUE(laufenBis([&] { return anzeige.gewicht == "3.000"; }, 1000));
}

TEST_F(WaagensucheTest, ProgrammendeBeendetDieSuche) {
    elektronik(5, 0);
    einstellungen.portwaage = 2;
    erfassung->waagenartWaehlen();
    erfassung->programmende = 1;
    EXPECT_EQ(suchen(), "");
    EXPECT_EQ(erfassung->geraetefund().waagenport(), 2);
    EXPECT_EQ(waagenlink.waageok, 0);
}

// The electronics on the stored port falls silent; after 5 s the watchdog marks the weight
// red and finds the electronics on another port.
TEST_F(WaagensucheTest, WaechterBemerktStummeWaageUndFindetSieWieder) {
    Elektroniksimulator* erste = elektronik(3, 1000);
    elektronik(8, 2000);
    einstellungen.waagentyp = 3;
    einstellungen.portwaage = 2;
    starten();
    ASSERT_EQ(erfassung->geraetefund().waagenport(), 3);
    ASSERT_TRUE(laufenBis([&] { return anzeige.gewicht == "1.000"; }, 1000));

    mitGeraet<Elektroniksimulator>(erste, [](Elektroniksimulator& e) { e.setStumm(true); });
    laufen(4800);
    EXPECT_EQ(gewichtsfarbe(), farbe::weiss) << "not yet 5 s without a record";
    ASSERT_TRUE(laufenBis([&] { return erfassung->geraetefund().waagenport() == 8; }, 120000));
    EXPECT_EQ(gewichtsfarbe(), farbe::rot);
    EXPECT_EQ(einstellung("Portwaage").toInt(), 8);
    EXPECT_EQ(waagenlink.waageok, 1);

    EXPECT_TRUE(laufenBis([&] { return anzeige.gewicht == "2.000"; }, 1000));
    EXPECT_EQ(gewichtsfarbe(), farbe::weiss);
}

// A weight indicator that comes back on its port as a new device (its adapter plugged in again)
// is read again once the watchdog has found its link silent, without a restart.
TEST_F(WaagensucheTest, WaegeanzeigerKommtAlsNeuesGeraetZurueck) {
    Kv7Simulator* erster = geraet(3, std::make_unique<Kv7Simulator>());
    mitGeraet<Kv7Simulator>(erster, [](Kv7Simulator& k) { k.setGewicht(1230); });
    einstellungen.waagentyp = 2;
    einstellungen.portwaage = 3;
    starten();
    ASSERT_TRUE(laufenBis([&] { return waage.gewicht1 == 1230; }, 2000));

    geraetEntfernen(erster);
    laufen(1000);
    Kv7Simulator* zweiter = geraet(3, std::make_unique<Kv7Simulator>());
    mitGeraet<Kv7Simulator>(zweiter, [](Kv7Simulator& k) { k.setGewicht(4560); });
    EXPECT_TRUE(laufenBis([&] { return waage.gewicht1 == 4560; }, 30000));
    EXPECT_EQ(gewichtsfarbe(), farbe::weiss);
}

TEST_F(WaagensucheTest, WaechterRuhtWaehrendAnzeigeUndSperre) {
    einstellungen.waagentyp = 3;
    erfassung->waagenartWaehlen();
    for (short* sperre :
         {&ablauf->gewichtsanzeigeaktiv, &ablauf->nummernanzeigeaktiv, &anzeige.sperre}) {
        *sperre = 1;
        waagenlink.waageok = 1;
        erfassung->timerwaageok_Timer();
        EXPECT_EQ(waagenlink.waageok, 1);
        EXPECT_EQ(gewichtsfarbe(), farbe::weiss);
        *sperre = 0;
    }
}

TEST_F(WaagensucheTest, NullknopfJeWaagenart) {
    auto v = std::make_unique<SimulierterVerstaerker>();
    SimulierterVerstaerker* verstaerkerZeiger = v.get();
    setVerstaerker(std::move(v));
    verstaerkerZeiger->oeffnen(1, {});
    einstellungen.portwaage = 1;
    einstellungen.waagentyp = 1;
    erfassung->waagenartWaehlen();
    waage.nullnachfuehrung = 3;
    verstaerkerZeiger->setNullstellenErgebnis(0);
    erfassung->cmdt_Click();
    EXPECT_EQ(waage.nullnachfuehrung, 3);
    ASSERT_EQ(meldungstexte(), QStringList{"Die Waage konnte nicht genullt werden."});
    verstaerkerZeiger->setNullstellenErgebnis(1);
    erfassung->cmdt_Click();
    EXPECT_EQ(waage.nullnachfuehrung, 0);

    einstellungen.waagentyp = 3;
    erfassung->waagenartWaehlen();
    waage.eckenroh = {100, 200, 300, 400};
    waage.eckennachfuehrung = {0.25, 0.5, 0.25, 0};
    erfassung->cmdt_Click();
    EXPECT_EQ(waage.eckennull, (std::array<double, 4>{100, 200, 300, 400}));
    EXPECT_EQ(waage.eckennachfuehrung, (std::array<double, 4>{}));
}

// The electronics sent for a second before the program opened its port: what waited there is
// from before, dropped at the opening and logged with its count; the search then finds the
// electronics by its answer as always.
TEST_F(WaagensucheTest, AltesImPortWirdBeimOeffnenVerworfen) {
    Elektroniksimulator* e = elektronik(3, 4000);
    mitGeraet<Elektroniksimulator>(e, [](Elektroniksimulator& g) { g.empfangen("Short\r"); });
    laufen(1000);
    einstellungen.portwaage = 3;
    erfassung->waagenartWaehlen();
    EXPECT_EQ(suchen(), "Ok");
    const QStringList zeilen =
        protokoll().filter(QStringLiteral("von vorher beim Öffnen verworfen"));
    ASSERT_EQ(zeilen.size(), 1) << protokoll().join('\n').toStdString();
    const QRegularExpressionMatch anzahl =
        QRegularExpression(QStringLiteral("^Waage an COM3: (\\d+) Bytes")).match(zeilen.first());
    ASSERT_TRUE(anzahl.hasMatch()) << zeilen.first().toStdString();
    EXPECT_GE(anzahl.captured(1).toInt(), 10 * Elektronikdatensatz::kurzlaenge);
}

namespace {

// A port that the settings give another device of the program: the traffic light, the extra
// display, the radio receiver or the moisture meter.
struct Fremdgeraetfall {
    const char* name;
    std::function<void(short port)> zuordnen;
};

void PrintTo(const Fremdgeraetfall& f, std::ostream* aus) {
    *aus << f.name;
}

class WaagensucheFremdgeraetTest : public WaagensucheTest,
                                   public testing::WithParamInterface<Fremdgeraetfall> {
protected:
    static bool geprobt(const QByteArray& empfangen) {
        return empfangen.contains("Short") || empfangen.contains("000003E800000000");
    }
};

} // namespace

// The stored port is silent: the search probes the ports in turn, but never one of another
// device, which would take the probe for its own telegrams. Neither at the start nor when the
// watchdog searches again.
TEST_P(WaagensucheFremdgeraetTest, ProbtNieDenPortEinesAnderenGeraets) {
    auto* fremd = geraet(4, std::make_unique<Anzeigesimulator>());
    Elektroniksimulator* waage = elektronik(7, 1000);
    einstellungen.waagentyp = 3;
    einstellungen.portwaage = 2;
    GetParam().zuordnen(4);
    starten();
    ASSERT_EQ(erfassung->geraetefund().waagenport(), 7);
    mitGeraet<Anzeigesimulator>(fremd, [](Anzeigesimulator& a) {
        EXPECT_FALSE(geprobt(a.empfangeneBytes())) << a.empfangeneBytes().toStdString();
    });

    mitGeraet<Elektroniksimulator>(waage, [](Elektroniksimulator& e) { e.setStumm(true); });
    ASSERT_TRUE(laufenBis([&] { return waagenlink.waageok == 0; }, 10000));
    ASSERT_TRUE(laufenBis([&] { return !erfassung->suchtWaage(); }, 200000));
    mitGeraet<Anzeigesimulator>(fremd, [](Anzeigesimulator& a) {
        EXPECT_FALSE(geprobt(a.empfangeneBytes())) << a.empfangeneBytes().toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(Faelle, WaagensucheFremdgeraetTest,
                         testing::Values(Fremdgeraetfall{"ampel",
                                                         [](short port) {
                                                             einstellungen.ampeltyp = 1;
                                                             einstellungen.ampelport = port;
                                                         }},
                                         Fremdgeraetfall{"relaisbox",
                                                         [](short port) {
                                                             einstellungen.ampeltyp = 2;
                                                             einstellungen.ampelport = port;
                                                         }},
                                         Fremdgeraetfall{"zusatzanzeige",
                                                         [](short port) {
                                                             einstellungen.anzeigetyp = 2;
                                                             einstellungen.portanzeige = port;
                                                             einstellungen.baudanzeige = 9600;
                                                             einstellungen.intervall = 500;
                                                         }},
                                         Fremdgeraetfall{"funk",
                                                         [](short port) {
                                                             einstellungen.funkbetrieb = 1;
                                                             einstellungen.funkcomport = port;
                                                         }},
                                         Fremdgeraetfall{"feuchte",
                                                         [](short port) {
                                                             einstellungen.feuchtemessg = 1;
                                                             einstellungen.fcomport = port;
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// No scale answered at the start: the message waits for no answer while the watchdog goes on
// looking, the extra display shows that there is no weight, and once the scale is found the
// message closes and the display shows the weight again.
TEST_F(WaagensucheTest, KeineWaageMeldungSchliesstSichBeimFund) {
    auto* anzeigegeraet = geraet(5, std::make_unique<Anzeigesimulator>());
    einstellungen.anzeigetyp = 2;
    einstellungen.portanzeige = 5;
    einstellungen.baudanzeige = 9600;
    einstellungen.intervall = 200;
    einstellungen.waagentyp = 3;
    einstellungen.portwaage = 2;
    starten();
    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    ASSERT_TRUE(meldung::hinweisOffen(Erfassung::keineWaageHinweis));
    const auto letzterRahmen = [&] {
        QByteArray rahmen;
        mitGeraet<Anzeigesimulator>(anzeigegeraet, [&](Anzeigesimulator& a) {
            rahmen = a.rahmen().value(a.rahmen().size() - 1);
        });
        return rahmen;
    };
    EXPECT_TRUE(laufenBis([&] { return letzterRahmen() == "------\r\n"; }, 20000))
        << letzterRahmen().toStdString();

    elektronik(7, 1000);
    ASSERT_TRUE(laufenBis([&] { return waagenlink.waageok == 1; }, 200000));
    EXPECT_FALSE(meldung::hinweisOffen(Erfassung::keineWaageHinweis));
    EXPECT_TRUE(laufenBis([&] { return letzterRahmen() == "001000\r\n"; }, 5000))
        << letzterRahmen().toStdString();
}

} // namespace waagensuche_test
