// A vehicle driven over the weighbridge electronics at the line's pace, record by record through
// the scale tick's reading into the dynamic weighing: direction, axles and speed for every speed
// and averaging the settings window allows, and for every unit and run-over of the records'
// time counter.
#include "elektronikfahrt.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace schrankentabelle_test {

namespace {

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

class SchrankentabelleTest : public Elektronikfahrt, public testing::WithParamInterface<Fall> {};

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
    if (f.mitteln < 100 || f.kmh == 1) {
        EXPECT_EQ(wert(QStringLiteral("SELECT Richtung FROM Wiegungen")).toInt(), richtung);
    }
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

namespace {

struct Zaehlerfall {
    double einheitMs;   // the counter's unit
    qint64 bereich;     // where it runs over
    double toleranzKmh; // the speed to within a count of a coarse counter
};

void PrintTo(const Zaehlerfall& f, std::ostream* aus) {
    *aus << f.einheitMs << " ms a count, running over at " << f.bereich;
}

class ZeitzaehlerTest : public Elektronikfahrt, public testing::WithParamInterface<Zaehlerfall> {
protected:
    // The first moment from which the predicate holds, on the records' 20 ms grid.
    static qint64 erstesMs(const Ueberfahrt& fahrzeug, qint64 abMs,
                           const std::function<bool(const Ueberfahrt::Lage&)>& gilt) {
        qint64 t = abMs;
        while (!gilt(fahrzeug.lageNach(t / 1000.0)))
            t += satzMs;
        return t;
    }
};

} // namespace

// Whatever the counter's unit and wherever it runs over, the vehicle stays one weighing with its
// two axles: the counter runs over while the second axle is between the barriers, and the speed
// between them is still right; the wait for further axles lasts its seconds, neither less nor
// more; the diagnostics show the unit that was learned and that the counter ran over.
TEST_P(ZeitzaehlerTest, FahrzeugendeUndAchszeiten) {
    const Zaehlerfall& f = GetParam();
    einstellungen.mitteln = 1;
    einstellungen.mittelna = 1;
    erfassung->einstellungenoffen = 1;
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 8000};
    fahrzeug.achsabstaende = {3.5};
    fahrzeug.geschwindigkeit = 5;

    // The wheels interrupt the barriers in turn: the third interruption is the second axle's
    // first barrier.
    qint64 achse2 = 0;
    for (int unterbrechung = 0; unterbrechung < 3; ++unterbrechung) {
        achse2 =
            erstesMs(fahrzeug, achse2, [](const Ueberfahrt::Lage& l) { return !l.l1 && !l.l2; });
        achse2 = erstesMs(fahrzeug, achse2, [](const Ueberfahrt::Lage& l) { return l.l1 || l.l2; });
    }
    const auto zaehlstand = [&](qint64 t) { return qint64(std::floor(t / f.einheitMs + 1e-9)); };
    // The counter runs over 0.2 s after the second axle reached the first barrier.
    const qint64 beginn = f.bereich - zaehlstand(achse2 + 200);
    zaehler = [&](qint64 t) { return qint32((beginn + zaehlstand(t)) % f.bereich); };

    const auto geladen = [&](const Ueberfahrt::Lage& l) {
        return l.last >= einstellungen.schwellenwert;
    };
    const auto leer = [&](const Ueberfahrt::Lage& l) { return !geladen(l); };
    const qint64 achsende = erstesMs(fahrzeug, erstesMs(fahrzeug, achse2, geladen), leer);
    const qint64 warteMs = einstellungen.fahrzeugende * 1000;
    fahren(fahrzeug, achsende + warteMs - 500);
    EXPECT_EQ(ablauf->wiegungoffen, 1) << "the wait for further axles is not over yet";
    fahren(fahrzeug, achsende + warteMs + 500);
    EXPECT_EQ(ablauf->wiegungoffen, 0) << "the wait for further axles is over";

    ASSERT_EQ(anzahl("Wiegungen"), 1) << "one vehicle, one weighing";
    EXPECT_EQ(anzahl("Gewichte"), 2);
    EXPECT_NEAR(
        wert(QStringLiteral("SELECT Geschwindigkeit FROM Gewichte WHERE achse = 2")).toDouble(),
        fahrzeug.geschwindigkeit, f.toleranzKmh);
    EXPECT_NEAR(elektronikempfang.zeit.einheitMs(), f.einheitMs, f.einheitMs / 10);
    EXPECT_NEAR(erfassung->diagnose.txtzeiteinheit.toDouble(), elektronikempfang.zeit.einheitMs(),
                elektronikempfang.zeit.einheitMs() / 50);
    EXPECT_GE(erfassung->diagnose.txtzeitueberlaeufe.toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZeitzaehlerTest,
    testing::Values(Zaehlerfall{1, qint64(1) << 24, 0.5}, Zaehlerfall{1, qint64(1) << 16, 0.5},
                    Zaehlerfall{0.1, qint64(1) << 24, 0.5},
                    Zaehlerfall{0.001, qint64(1) << 24, 0.5}, Zaehlerfall{10, 1'000'000, 0.5},
                    Zaehlerfall{20, qint64(1) << 16, 0.5}, Zaehlerfall{100, qint64(1) << 24, 1.2}),
    [](const testing::TestParamInfo<Zaehlerfall>& info) { return std::to_string(info.index); });

// The clock of the time counter on its own, fed as the tick receives the records (every 100 ms,
// the port read empty): once the unit is known a second of records moves it a second whatever the
// unit and the record rate, a run-over by the counter's 24 bits keeps the exact step, one
// elsewhere costs at most a record's spacing, and a counter that stands still leaves the records
// to time the stream at their measured spacing.
TEST(Zeitzaehler, LerntEinheitUndUeberlauf) {
    struct Fall {
        double einheitMs;
        qint64 bereich;
        int satzMs;
        double toleranzMs;
    };
    const Fall faelle[] = {{1, qint64(1) << 24, 20, 0},
                           {1, 65536, 20, 20},
                           {0.001, qint64(1) << 24, 20, 0},
                           {20, 4096, 20, 20},
                           {100, qint64(1) << 24, 20, 100},
                           {1, qint64(1) << 24, 66, 0},
                           {0, 1, 20, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.einheitMs << " ms a count, " << f.satzMs
                                        << " ms a record, running over at " << f.bereich);
        Zeitzaehler zeit;
        const qint64 beginn = f.einheitMs > 0 ? f.bereich - qint64(5000 / f.einheitMs) : 0;
        // The clock and the record's time once the unit is known, at 4.5 s.
        qint64 gelerntMs = 0;
        qint64 gelerntBei = 0;
        qint64 t = 0;
        for (; t <= 10'000; t += f.satzMs) {
            const qint64 stand = f.einheitMs > 0 ? qint64(std::floor(t / f.einheitMs + 1e-9)) : 0;
            const qint64 empfangen = 3'600'000 + (t / 100 + 1) * 100;
            zeit.satz(qint32((beginn + stand) % f.bereich), empfangen);
            // The tick reads the port empty: its last record came within the tick.
            if ((t + f.satzMs) / 100 != t / 100) zeit.puenktlich(empfangen, 100);
            if (t <= 4500) std::tie(gelerntMs, gelerntBei) = std::pair(zeit.ms(), t);
        }
        t -= f.satzMs;
        EXPECT_NEAR(zeit.einheitMs(), f.einheitMs, f.einheitMs / 10);
        EXPECT_NEAR(zeit.ms() - gelerntMs, t - gelerntBei, f.toleranzMs + 1);
        EXPECT_EQ(zeit.ueberlaeufe(), f.einheitMs > 0 ? 1 : 0);
    }
}

} // namespace schrankentabelle_test
