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

// The field shows its pattern, reads German numbers and reports an invalid input before the
// loss of the focus, keeping the text as typed.
TEST(ZahlenfeldTest, MusterWertUndUngueltigeEingabe) {
    Zahlenfeld feld;
    feld.setFormat("#,##0");
    feld.setBereich(1, 9999);
    feld.setWert(1500);
    EXPECT_EQ(feld.text(), "1.500");
    EXPECT_DOUBLE_EQ(feld.value(), 1500);
    EXPECT_TRUE(feld.gueltig());

    feld.setText("12,5");
    EXPECT_DOUBLE_EQ(feld.value(), 12.5);
    feld.setText("");
    EXPECT_DOUBLE_EQ(feld.value(), 0);
    EXPECT_FALSE(feld.gueltig());
    feld.setText("abc");
    EXPECT_FALSE(feld.gueltig());
    feld.setWert(QVariant());
    EXPECT_EQ(feld.text(), "");

    QWidget fenster;
    auto* f = new Zahlenfeld(&fenster);
    f->setBereich(1, 9999);
    auto* anderes = new QLineEdit(&fenster);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QStringList folge;
    QObject::connect(f, &Zahlenfeld::ungueltigeEingabe, [&] { folge << "ungueltig"; });
    QObject::connect(f, &Zahlenfeld::fokusVerloren, [&] { folge << "verloren"; });
    f->setFocus();
    f->setText("10000");
    anderes->setFocus();
    EXPECT_EQ(folge, (QStringList{"ungueltig", "verloren"}));
    EXPECT_EQ(f->text(), "10000");
}

// Enter reaches the key notification as 13; a swallowed key never reaches the text.
TEST(ZahlenfeldTest, TasteMitCodeAlsReferenz) {
    Zahlenfeld feld;
    QList<int> tasten;
    QObject::connect(&feld, &Zahlenfeld::tasteGedrueckt, [&](int* taste) {
        tasten << *taste;
        if (*taste == Qt::Key_5) *taste = 0;
    });
    QTest::keyClick(&feld, Qt::Key_Return);
    QTest::keyClicks(&feld, "45");
    EXPECT_EQ(tasten, (QList<int>{13, Qt::Key_4, Qt::Key_5}));
    EXPECT_EQ(feld.text(), "4");
}
