/*
 * Checks how the diagnostic groups of a Long record are converted into percentages, temperatures
 * and counters, and how corner readings become lines of raw values and weights. The helper
 * langsatz packs chosen groups into a record through the simulator, and Elektronikdiagnose::lesen
 * converts them. eckenzeilen starts instead from a Short record together with zero points and
 * corrections. Many expected values are written as formulas, so that scaling and sign can be
 * followed.
 */
#include "acquisition/elektronikdiagnose.h"
#include "platform/fehler.h"
#include "simulatoren/elektroniksimulator.h"
#include "support/pruefhilfen.h"

#include <gtest/gtest.h>

namespace {

using Gruppen = std::array<quint32, Elektroniksimulator::diagnosegruppen>;

QByteArray langsatz(const Gruppen& g) {
    return Elektroniksimulator::langsatz({1, 2, 3, 4}, 5, '0', '0', g);
}

} // namespace

TEST(ElektronikdiagnoseTest, GruppenNiedrigstesByteZuerst) {
    QByteArray satz = langsatz({});
    // With the lowest byte first this reads as 0x04030201, which is then divided by 8388608 and
    // given in percent.
    satz.replace(78, 8, "01020304"); // first group of the positive bridge middle
    EXPECT_DOUBLE_EQ(Elektronikdiagnose::lesen(satz).sp[0], 0x04030201 / 8388608.0 * 100);
}

TEST(ElektronikdiagnoseTest, WerteJeKanalUndSteuerung) {
    Gruppen g{};
    for (int i = 0; i < 4; ++i) {
        // 4194304 / 8388608 gives 50 percent for the first channel, and the fourth reaches 200.
        g[i] = 4194304 * (i + 1);    // half of full scale per step
        // Read as signed 32-bit numbers these are -1 to -4.
        g[4 + i] = 0xFFFFFFFF - i;   // a negative value
        // Divided by 2815 and less 273, the first value gives 293 - 273 = 20.
        g[8 + i] = 2815 * (293 + i); // 20 degrees and up
        g[12 + i] = 0xFFFFFFFF;      // -1
        g[16 + i] = 1000 + i;
        g[20 + i] = 500;
    }
    g[24] = 12;
    g[25] = 96;
    g[26] = 4096;
    const Elektronikdiagnose d = Elektronikdiagnose::lesen(langsatz(g));
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(d.sp[i], 50.0 * (i + 1));
        EXPECT_DOUBLE_EQ(d.sn[i], -(i + 1) / 8388608.0 * 100);
        EXPECT_DOUBLE_EQ(d.te[i], 20 + i);
        EXPECT_DOUBLE_EQ(d.se[i], (-1 / 634402.1832 + 1) * 100);
        EXPECT_EQ(d.bu[i], 1000 + i);
        EXPECT_EQ(d.no[i], 500);
        // The difference of the two groups counts: 1000 + i less 500 is 500 + i.
        EXPECT_DOUBLE_EQ(d.oh[i], (500.0 + i) * 0.0396 / 8388608 / 0.0000005);
    }
    EXPECT_EQ(d.paketfehler, 12);
    EXPECT_EQ(d.updaterate, 50);
    EXPECT_DOUBLE_EQ(d.controllertemperatur, 1800 - 273);
}

TEST(ElektronikdiagnoseTest, Filtercode) {
    // A code without a rate gives 0 and raises no error.
    for (const auto& [code, rate] : {std::pair{96u, 50}, {80u, 60}, {0u, 0}, {50u, 0}}) {
        Gruppen g{};
        g[25] = code;
        EXPECT_EQ(Elektronikdiagnose::lesen(langsatz(g)).updaterate, rate) << code;
    }
}

TEST(ElektronikdiagnoseTest, PruefspannungsteilerIstImmerNegativ) {
    Gruppen g{};
    // 4294967296 is taken off even though the top bit is clear, so 1 counts as -4294967295. By the
    // same rule 0xFFFFFFFF is -1.
    g[12] = 1; // top byte below 0x80
    EXPECT_DOUBLE_EQ(Elektronikdiagnose::lesen(langsatz(g)).se[0],
                     ((1 - 4294967296.0) / 634402.1832 + 1) * 100);
}

TEST(ElektronikdiagnoseTest, FehlerhafteGruppeIstFehler13) {
    QByteArray satz = langsatz({});
    satz[290] = 'Z';
    EXPECT_THAT([&] { Elektronikdiagnose::lesen(satz); },
                wirftFehler(fehlernummer::typenUnvertraeglich));
}

TEST(ElektronikdiagnoseTest, EckenzeilenVorDerMittelung) {
    Waagenzustand z;
    z.eckennull = {100, 0, 0, 0};
    z.eckennachfuehrung = {0.25, 0, 0, -0.5};
    const Elektronikdatensatz satz =
        Elektronikdatensatz::lesen(Elektroniksimulator::kurzsatz({214540, 214440, 0, 428880}, 0));
    const Eckenzeilen r = eckenzeilen(satz, z, 1000);
    // The fifth entry is the mean of the four corners, zero point still included: 857860 / 4 =
    // 214465.
    EXPECT_EQ(r.originalmesswerte, (std::array<double, 5>{214540, 214440, 0, 428880, 214465}));
    // The zero point of 100 is taken off the first corner, and the fifth entry is now the sum,
    // 857760.
    EXPECT_EQ(r.abNullstellung, (std::array<double, 5>{214440, 214440, 0, 428880, 857760}));
    // 214440 counts correspond to the 1000 passed in, so 428880 give 2000.
    const std::array<double, 5> gewichte{1000, 1000, 0, 2000, 4000};
    // The corrections are added to the weights: 1000 + 0.25 and 2000 - 0.5, which moves the sum
    // from 4000 to 3999.75.
    const std::array<double, 5> stabilisiert{1000.25, 1000, 0, 1999.5, 3999.75};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(r.originalgewichte[i], gewichte[i], 1e-9) << i;
        EXPECT_NEAR(r.stabilisiert[i], stabilisiert[i], 1e-9) << i;
    }
}
