/*
 * Checks the fixed-point money type, which counts ten-thousandths in a 64-bit integer. Conversion
 * from double, arithmetic, overflow errors and text output are each compared with exact integer
 * counts, so no tolerance hides a wrong last digit.
 */
#include "platform/currency.h"

#include "support/pruefhilfen.h"

#include <QVariant>
#include <cmath>
#include <limits>

namespace {

Currency betrag(std::int64_t zehntausendstel) {
    return Currency::ausZehntausendsteln(zehntausendstel);
}

const Currency groesster = betrag(std::numeric_limits<std::int64_t>::max());
const Currency kleinster = betrag(std::numeric_limits<std::int64_t>::min());

} // namespace

TEST(Currency, AusDoubleRundetAufVierStellenMitGeraderHaelfte) {
    // Ties go to the even digit: 0.00025 is 2.5 ten-thousandths and gives 2, 0.00035 is 3.5 and
    // gives 4.
    EXPECT_EQ(Currency::ausDouble(0.00025), betrag(2));
    EXPECT_EQ(Currency::ausDouble(0.00035), betrag(4));
    EXPECT_EQ(Currency::ausDouble(-0.00025), betrag(-2));
    EXPECT_EQ(Currency::ausDouble(1234.56789), betrag(12345679));
    EXPECT_EQ(Currency::ausDouble(-0.1), betrag(-1000));
}

TEST(Currency, WerteAusserhalbDesBereichsSindUeberlauf) {
    const auto ueberlauf = wirftFehler(fehlernummer::ueberlauf);
    // 1e15 would need 1e19 ten-thousandths, more than the 9.22e18 that 64 bits hold.
    EXPECT_THAT([] { Currency::ausDouble(1e15); }, ueberlauf);
    EXPECT_THAT([] { Currency::ausDouble(std::nan("")); }, ueberlauf);
    EXPECT_THAT([] { Currency::ausGanzzahl(std::int64_t(1) << 60); }, ueberlauf);
    EXPECT_THAT([] { (void)(groesster + betrag(1)); }, ueberlauf);
    EXPECT_THAT([] { (void)(kleinster - betrag(1)); }, ueberlauf);
    // The smallest 64-bit value has no positive counterpart, so even a change of sign overflows.
    EXPECT_THAT([] { (void)-kleinster; }, ueberlauf);
    EXPECT_THAT([] { (void)(groesster * Currency::ausGanzzahl(2)); }, ueberlauf);
}

TEST(Currency, ProduktIstGenauUndRundetDieFuenfteStelleZurGeradenZiffer) {
    // 15000 * 10001 / 10000 is 15001.5, a tie that goes up to the even 15002; the next line's
    // 15004.5 goes down to 15004.
    EXPECT_EQ(betrag(15000) * betrag(10001), betrag(15002)); // 1.50015
    EXPECT_EQ(betrag(15000) * betrag(10003), betrag(15004)); // 1.50045
    EXPECT_EQ(betrag(-15000) * betrag(10001), betrag(-15002));
    EXPECT_EQ(betrag(15000) * betrag(10004), betrag(15006));
    EXPECT_EQ(betrag(1) * betrag(1), betrag(0));
    // Near the top of the range the product is still exact.
    EXPECT_EQ(betrag(922337203685477580) * Currency::ausGanzzahl(10), betrag(9223372036854775800));
}

TEST(Currency, TextUndDouble) {
    EXPECT_EQ(betrag(12345000).alsText(), "1234.5");
    EXPECT_EQ(betrag(-1).alsText(), "-0.0001");
    EXPECT_EQ(betrag(0).alsText(), "0");
    EXPECT_EQ(kleinster.alsText(), "-922337203685477.5808");
    EXPECT_DOUBLE_EQ(QVariant::fromValue(betrag(-12345)).toDouble(), -1.2345);
}
