// A vehicle driven over the weighbridge electronics at the line's pace, record by record through
// the scale tick's reading into the dynamic weighing: direction, axles and speed for every speed
// and averaging the settings window allows.
#include "acquisition/elektronikempfang.h"
#include "acquisition/erfassung.h"
#include "simulatoren/elektroniksimulator.h"
#include "wiegefixture.h"

namespace {

constexpr int satzMs = 20; // 50 records a second, the time counter in ms

struct Fall {
    double kmh;
    short mitteln;
    bool vonRechts;
    int achsen;
};

void PrintTo(const Fall& f, std::ostream* aus) {
    *aus << f.kmh << " km/h, averaging " << f.mitteln << '/' << f.mitteln
         << (f.vonRechts ? ", from the right" : ", from the left");
}

class SchrankentabelleTest : public WiegeTest, public testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        WiegeTest::SetUp();
        waage = {};
        waagenlink.empfangspuffer.clear();
        elektronikempfang = {};
        waagenlink.telegrammart = QStringLiteral("Short");
        einstellungen.kalfaktor = 1000;
        // A new database's wait: at walking pace the gap between two axles takes 9 s.
        einstellungen.fahrzeugende = 10;
        einstellungen.abstand = qRound(Ueberfahrt::schrankenabstand * 1000);
        erfassung = std::make_unique<Erfassung>(anzeige, *ablauf);
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    }
    void TearDown() override {
        erfassung.reset();
        WiegeTest::TearDown();
    }

    // The vehicle's records as the electronics send them, then the empty scale for longer than
    // the wait for further axles, read a tick's worth (100 ms) at a time.
    void fahren(const Ueberfahrt& fahrzeug) {
        const qint64 ende = qint64((fahrzeug.dauer() + einstellungen.fahrzeugende + 1) * 1000);
        QByteArray tick;
        for (qint64 ms = 0; ms < ende; ms += satzMs) {
            const Ueberfahrt::Lage lage = fahrzeug.lageNach(ms / 1000.0);
            const qint32 roh = qRound(lage.last / 4 * Elektroniksimulator::rohProKg);
            const char ziffer = char('0' + int(lage.l1) + 2 * int(lage.l2));
            tick += Elektroniksimulator::kurzsatz({roh, roh, roh, roh}, qint32(zeit), ziffer);
            zeit += satzMs;
            if (ms % 100 == 100 - satzMs) {
                erfassung->elektronikVerarbeiten(std::exchange(tick, {}));
                ablauf->nachDemTakt();
            }
        }
    }

    std::unique_ptr<Erfassung> erfassung;
    qint64 zeit = 1000;
};

} // namespace

TEST_P(SchrankentabelleTest, RichtungUndAchsen) {
    const Fall& f = GetParam();
    einstellungen.mitteln = f.mitteln;
    einstellungen.mittelna = f.mitteln;
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000};
    fahrzeug.achsabstaende = {3.5};
    fahrzeug.geschwindigkeit = f.kmh;
    fahrzeug.vonRechts = f.vonRechts;
    fahren(fahrzeug);

    ASSERT_EQ(anzahl("Wiegungen"), 1) << "one vehicle, one weighing";
    const int richtung = f.vonRechts ? 0 : 1;
    EXPECT_EQ(ablauf->wiegerichtung, richtung);
    if (f.mitteln < 100 || f.kmh == 1)
        EXPECT_EQ(wert(QStringLiteral("SELECT Richtung FROM Wiegungen")).toInt(), richtung);
    EXPECT_EQ(protokoll().filter(QStringLiteral("Dyn. Wiegung 1, Achse")).size(), f.achsen);
    // Without averaging the records' own time gives the speed between the barriers.
    if (f.mitteln == 1) {
        EXPECT_EQ(anzahl("Gewichte"), f.achsen);
        EXPECT_NEAR(wert(QStringLiteral("SELECT max(Geschwindigkeit) FROM Gewichte")).toDouble(),
                    f.kmh, f.kmh * 0.1);
    }
}

// With the settings window's highest averaging a stage-1 value spans 2 s of records: faster
// than walking pace the two axles fall into neighbouring values and make one. (The evaluation
// drops an axle of fewer than 5 points, so averaged axles above walking pace are recorded but
// not kept: only the recorded axles are counted there; and an axle of three points cannot be
// weighed, so the weighing keeps neither total nor direction.)
INSTANTIATE_TEST_SUITE_P(
    Faelle, SchrankentabelleTest,
    testing::Values(Fall{1, 1, false, 2}, Fall{1, 1, true, 2}, Fall{5, 1, false, 2},
                    Fall{5, 1, true, 2}, Fall{15, 1, false, 2}, Fall{15, 1, true, 2},
                    Fall{1, 10, false, 2}, Fall{1, 10, true, 2}, Fall{5, 10, false, 2},
                    Fall{5, 10, true, 2}, Fall{15, 10, false, 2}, Fall{15, 10, true, 2},
                    Fall{1, 100, false, 2}, Fall{1, 100, true, 2}, Fall{5, 100, false, 1},
                    Fall{5, 100, true, 1}, Fall{15, 100, false, 1}, Fall{15, 100, true, 1}),
    [](const testing::TestParamInfo<Fall>& info) { return std::to_string(info.index); });
