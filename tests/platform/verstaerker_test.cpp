/*
 * Checks that the simulated amplifier hands out its queued readings in order, and none on a
 * channel that could not be opened.
 */
#include "platform/verstaerker.h"

#include <gtest/gtest.h>

TEST(VerstaerkerTest, SimulierterVerstaerkerLiefertSeineFolgeAufOffenenKanaelen) {
    SimulierterVerstaerker v;
    v.setVorhandeneKanaele({3});
    v.setFaktor(0.5);
    // 100 comes twice with status 2; 7 takes the defaults, once with status 0.
    v.einreihen(100, 2, 2);
    v.einreihen(7);
    double messwert = 0;
    unsigned char status = 9;

    EXPECT_NE(v.oeffnen(1, {16, 1024, 1, 57600}), 0);
    // This read uses up nothing: the full queue is still there for channel 3.
    EXPECT_EQ(v.statusLesen(1, messwert, status), 0) << "a closed channel delivers nothing";
    EXPECT_EQ(v.oeffnen(3, {16, 1024, 1, 57600}), 0);
    EXPECT_EQ(v.letzterBlock(), (std::array<int, 4>{16, 1024, 1, 57600}));
    EXPECT_EQ(v.faktor(3), 0.5);

    std::vector<std::pair<double, int>> gelesen;
    while (v.statusLesen(3, messwert, status) == 1)
        gelesen.emplace_back(messwert, status);
    EXPECT_EQ(gelesen, (std::vector<std::pair<double, int>>{{100, 2}, {100, 2}, {7, 0}}));

    EXPECT_EQ(v.nullstellen(3), 1);
    v.setNullstellenErgebnis(0);
    EXPECT_EQ(v.nullstellen(3), 0);
    EXPECT_EQ(v.nullstellungen(), 2);
    v.schliessen(3);
    EXPECT_FALSE(v.istOffen(3));
}
