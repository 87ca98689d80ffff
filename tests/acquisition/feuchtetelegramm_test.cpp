/*
 * Checks the two steps that read the moisture meter's bytes, the announcement and the four bytes
 * of a measurement.
 */
#include "acquisition/feuchtetelegramm.h"

#include <gtest/gtest.h>

using namespace feuchtetelegramm;

TEST(Feuchtetelegramm, NurGenauREinzelnKuendigtAn) {
    EXPECT_TRUE(istBereit(QByteArrayLiteral("R")));
    for (const QByteArray& gelesen :
         {QByteArrayLiteral("r"), QByteArrayLiteral("RR"), QByteArrayLiteral("R\x01"), QByteArray(),
          QByteArrayLiteral("O")})
        EXPECT_FALSE(istBereit(gelesen)) << gelesen.toHex().constData();
}

TEST(Feuchtetelegramm, MesswertUndTemperaturInZehnteln) {
    // Two words, high byte first: 012c is 300, taken whole, and 00fa is 250 tenths, so 25 degrees.
    const std::optional<Messung> m = auswerten(QByteArray::fromHex("012c00fa"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->messwert, Currency::ausGanzzahl(300));
    EXPECT_EQ(m->temperatur, Currency::ausGanzzahl(25));

    const std::optional<Messung> groesste = auswerten(QByteArray::fromHex("7fff7fff"));
    ASSERT_TRUE(groesste);
    EXPECT_EQ(groesste->messwert, Currency::ausGanzzahl(32767));
    // 32767 tenths are 3276.7, which is 32767000 ten-thousandths.
    EXPECT_EQ(groesste->temperatur, Currency::ausZehntausendsteln(32767000));
}

// The high bit rules out a measurement in either word.
TEST(Feuchtetelegramm, HohesBitOderZuWenigBytesKeineMessung) {
    for (const char* hex : {"80000000", "00008000", "ff000000", "012c00", ""})
        EXPECT_FALSE(auswerten(QByteArray::fromHex(hex))) << hex;
}
