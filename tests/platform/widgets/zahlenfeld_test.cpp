#include "platform/widgets/zahlenfeld.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(ZahlenfeldTest, ZeigtWerteImFormatUndNimmtNurZahlzeichen) {
    Zahlenfeld feld;
    feld.setFormat(QStringLiteral("###,##0.00"));
    feld.setBereich(0, 999999.99);
    feld.setWert(1234.5);
    EXPECT_EQ(feld.text(), QStringLiteral("1.234,50"));
    feld.setWert(QVariant());
    EXPECT_EQ(feld.text(), QString());
    feld.setFormat(QStringLiteral("###,##0"));
    feld.setWert(12340);
    EXPECT_EQ(feld.text(), QStringLiteral("12.340"));

    feld.clear();
    QTest::keyClicks(&feld, QStringLiteral("-1.2a3,4 5"));
    EXPECT_EQ(feld.text(), QStringLiteral("-1.23,45"));

    EXPECT_EQ(feld.maximum(), 999999.99);
}
