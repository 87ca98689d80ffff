#include "platform/widgets/zahlenfeld.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The field shows its pattern, reads German numbers and reports an invalid input before the
// loss of the focus, keeping the text as typed.
TEST(Zahlenfeld, MusterWertUndUngueltigeEingabe) {
    Zahlenfeld feld;
    feld.setFormat("#,##0");
    feld.setMinimum(1);
    feld.setMaximum(9999);
    feld.setValue(1500);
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
    feld.setValue(QVariant());
    EXPECT_EQ(feld.text(), "");

    QWidget fenster;
    auto* f = new Zahlenfeld(&fenster);
    f->setMinimum(1);
    f->setMaximum(9999);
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
TEST(Zahlenfeld, TasteMitCodeAlsReferenz) {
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
