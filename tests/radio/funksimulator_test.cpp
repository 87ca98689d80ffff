/*
 * Checks how the simulator turns a script of raw bytes, key presses and pauses into one telegram
 * per tick, and that a refused script queues nothing.
 */
#include "simulatoren/funksimulator.h"

#include <gtest/gtest.h>

TEST(Funksimulator, SchrittUndPausen) {
    Funksimulator f;
    ASSERT_TRUE(f.skriptAnhaengen(QStringLiteral("0C 3B; sender 12 taste 7\npause 0.1; "
                                                 "sender 20 zweitaste 1; 07")));
    EXPECT_EQ(f.takt(), QByteArray::fromHex("0C3B"));
    EXPECT_EQ(f.takt(), QByteArray::fromHex("0C0B"));
    EXPECT_EQ(f.takt(), QByteArray()); // 50 of the 100 ms
    // Transmitter 20 is 14 in hexadecimal, and key 1 of the two-key kind sends D.
    EXPECT_EQ(f.takt(), QByteArray::fromHex("140D"));
    EXPECT_EQ(f.takt(), QByteArray::fromHex("07"));
    EXPECT_EQ(f.offen(), 0);
    // Keys the kind does not have, and unreadable steps, add nothing.
    EXPECT_FALSE(f.skriptAnhaengen(QStringLiteral("sender 1 taste 1; sender 1 zweitaste 3")));
    EXPECT_FALSE(f.skriptAnhaengen(QStringLiteral("0C3")));
    EXPECT_EQ(f.offen(), 0);
}
