// The drain at the port's opening tells the records measured before the opening by their time
// counter against their receipt, never by how fast they come: a backlog poured out is dropped, a
// tick that read late or a device at the top of the line's rate loses nothing.
#include "acquisition/rueckstandsabfluss.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 geoeffnet = 36'000'000;                   // 10:00, ms of the day
constexpr double kuerzesterAbstandMs = 79 * 1000.0 / 5760; // Short records at 57,600 baud

struct Abflussfall {
    const char* name;
    qint64 satzMs;       // the device's spacing of records
    qint64 rueckstand;   // ms of records it held at the opening; < 0: its first came that late
    qint64 beschleunigt; // the held records come this many times faster than measured
    qint64 hungerMs;     // the first reading comes this late
    qint64 erwartetVerworfen;
};

void PrintTo(const Abflussfall& f, std::ostream* aus) {
    *aus << f.name;
}

class RueckstandsabflussTest : public testing::TestWithParam<Abflussfall> {};

} // namespace

TEST_P(RueckstandsabflussTest, NurVorDemOeffnenGemesseneSaetzeFallen) {
    const Abflussfall& f = GetParam();
    Rueckstandsabfluss abfluss;
    abfluss.beginnen(geoeffnet, 0);
    // The device measured record n at geoeffnet - rueckstand + n * satzMs (counter in ms, running
    // over at 60,000); the held ones leave it faster, the rest as measured. A tick every 100 ms
    // reads what has arrived, the first one late by the hunger.
    const qint64 gehalten = f.rueckstand / f.satzMs;
    const auto ankunft = [&](qint64 n) {
        const qint64 gemessen = geoeffnet - f.rueckstand + n * f.satzMs;
        return std::max(gemessen, geoeffnet + std::min(n, gehalten) * f.satzMs / f.beschleunigt);
    };
    QList<Rueckstandsabfluss::Satz> frei;
    qint64 n = 0;
    for (qint64 takt = geoeffnet + 100 + f.hungerMs; abfluss.laeuft() && takt < geoeffnet + 60000;
         takt += 100) {
        QList<Rueckstandsabfluss::Satz> lesung;
        for (; ankunft(n) <= takt; ++n) {
            const qint64 zaehler = (geoeffnet - f.rueckstand + n * f.satzMs) % 60000;
            lesung.append({QByteArray::number(n), qint32(zaehler)});
        }
        frei = abfluss.gelesen(takt, lesung, 0, 0, kuerzesterAbstandMs);
    }
    ASSERT_FALSE(abfluss.laeuft());
    ASSERT_FALSE(frei.isEmpty());
    EXPECT_NEAR(double(abfluss.verworfeneSaetze()), double(f.erwartetVerworfen),
                double(250 / f.satzMs + 1));
    // The first record handed on is the first measured since the opening (give or take the
    // line's jitter), and none is skipped after it.
    const qint64 erster = frei.first().text.toLongLong();
    EXPECT_EQ(erster, abfluss.verworfeneSaetze());
    EXPECT_EQ(frei.last().text.toLongLong(), erster + frei.size() - 1);
    // When it was measured, as the drain tells it: never before the truth, within a tick after.
    const qint64 gemessen = geoeffnet - f.rueckstand + erster * f.satzMs;
    ASSERT_TRUE(abfluss.ersterGemessenMs().has_value());
    EXPECT_GE(*abfluss.ersterGemessenMs(), gemessen);
    EXPECT_LE(*abfluss.ersterGemessenMs(), gemessen + 100);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, RueckstandsabflussTest,
    testing::Values(Abflussfall{"nichts_gehalten", 20, 0, 1, 0, 0},
                    Abflussfall{"neun_s_gehalten_zehnfach", 20, 9000, 10, 0, 450},
                    Abflussfall{"zwanzig_s_gehalten_doppelt", 20, 20000, 2, 0, 1000},
                    Abflussfall{"Leser_2s_ausgehungert", 20, 0, 1, 2000, 0},
                    Abflussfall{"Leser_5s_ausgehungert", 20, 0, 1, 5000, 0},
                    Abflussfall{"erster_Satz_3s_nach_dem_Oeffnen", 20, -3000, 1, 0, 0},
                    Abflussfall{"Leser_2s_ausgehungert_mit_Rueckstand", 20, 5000, 10, 2000, 250},
                    Abflussfall{"95_Prozent_der_Leitung", 14, 0, 1, 0, 0},
                    Abflussfall{"20_Prozent_der_Leitung_gehalten", 68, 9000, 5, 0, 132}),
    [](const testing::TestParamInfo<Abflussfall>& info) { return std::string(info.param.name); });
