/*
 * Drives a number field by setters and simulated keys, then compares its text, value and validity.
 * Values set by code are formatted through a pattern into German text, while text set directly
 * stays as given and is read back as a number. The range decides validity but does not clamp. A
 * key signal passes a pointer, through which a handler can change or drop the key before it
 * reaches the text.
 */
#include "platform/widgets/zahlenfeld.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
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
    // The letter and the blank are dropped, while the point stays where it was typed. The minus
    // and the decimals get in although the range starts at 0 and the pattern has no decimals.
    QTest::keyClicks(&feld, QStringLiteral("-1.2a3,4 5"));
    EXPECT_EQ(feld.text(), QStringLiteral("-1.23,45"));

    EXPECT_EQ(feld.maximum(), 999999.99);
}

TEST(ZahlenfeldTest, LiestSeinenTextUndPrueftDenBereich) {
    Zahlenfeld feld(QStringLiteral("#,##0"), 0, 2000);
    feld.setWert(1234.6);
    EXPECT_EQ(feld.text(), "1.235");
    // The value follows the rounded text: 1234.6 shows as 1.235 and reads back as 1235, not
    // 1234.6.
    EXPECT_EQ(feld.wert(), 1235.0);
    // Both bounds belong to the range. Empty text reads as 0, so it passes here but fails in a
    // field whose minimum is 1.
    const std::pair<const char*, bool> faelle[] = {
        {"2000", true}, {"2001", false}, {"-1", false}, {"", true}, {"12a", false}};
    for (const auto& [text, gueltig] : faelle) {
        feld.setText(QString::fromLatin1(text));
        EXPECT_EQ(feld.gueltig(), gueltig) << text;
    }
    Zahlenfeld temperatur(QStringLiteral("#0.#"), -99.9, 99.9);
    for (const char* text : {"-99,9", "99,9"}) {
        temperatur.setText(QString::fromLatin1(text));
        EXPECT_TRUE(temperatur.gueltig()) << text;
    }
    temperatur.setText(QStringLiteral("100"));
    EXPECT_FALSE(temperatur.gueltig());
}

TEST(ZahlenfeldTest, TasteKannVerschlucktWerden) {
    Zahlenfeld feld(QStringLiteral("#0.0"), -99.9, 99.9);
    QTest::keyClicks(&feld, QStringLiteral("12,5"));
    int gesehen = 0;
    QObject::connect(&feld, &Zahlenfeld::tasteGedrueckt, [&](int* taste) {
        gesehen = *taste;
        // Writing 0 swallows the key, so the 5 leaves "12,5" unchanged, whereas the 1 below is
        // appended.
        if (*taste == Qt::Key_5) *taste = 0;
    });
    QTest::keyClick(&feld, Qt::Key_5);
    EXPECT_EQ(gesehen, Qt::Key_5);
    EXPECT_EQ(feld.text(), "12,5");
    QTest::keyClick(&feld, Qt::Key_1);
    EXPECT_EQ(gesehen, Qt::Key_1);
    EXPECT_EQ(feld.text(), "12,51");
}

// The field shows its pattern and reads German numbers, keeping the text as typed.
TEST(ZahlenfeldTest, LiestDeutscheZahlenUndBehaeltDenText) {
    Zahlenfeld feld;
    feld.setFormat("#,##0");
    feld.setBereich(1, 9999);
    feld.setWert(1500);
    EXPECT_EQ(feld.text(), "1.500");
    EXPECT_EQ(feld.wert(), 1500.0);
    EXPECT_TRUE(feld.gueltig());

    feld.setText("12,5");
    EXPECT_EQ(feld.wert(), 12.5);
    feld.setText("");
    EXPECT_EQ(feld.wert(), 0.0);
    EXPECT_FALSE(feld.gueltig());
    feld.setText("abc");
    EXPECT_FALSE(feld.gueltig());
    feld.setWert(QVariant());
    EXPECT_EQ(feld.text(), "");
}

// However the field is entered (Tab, a move of Enter, a click), its value is selected and the
// typing replaces it; a changed key is typed in place of the pressed one.
TEST(ZahlenfeldTest, EintretenMarkiertDenWertUndTippenErsetztIhn) {
    QWidget fenster;
    auto* vorher = new QLineEdit(&fenster);
    auto* feld = new Zahlenfeld(QStringLiteral("#0.0"), -99.9, 99.9, &fenster);
    feld->move(0, 40);
    QObject::connect(feld, &Zahlenfeld::tasteGedrueckt, [](int* taste) {
        if (*taste == Qt::Key_Period) *taste = Qt::Key_Comma;
    });
    fenster.show();
    fenster.activateWindow();
    // Focus changes take effect only in an active window, so the three ways in cannot be tried
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    const std::function<void()> wege[] = {
        [&] { QTest::keyClick(vorher, Qt::Key_Tab); },
        [&] { feld->setFocus(Qt::OtherFocusReason); },
        [&] { QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(5, 5)); }};
    for (int weg = 0; weg < 3; ++weg) {
        // Each round starts outside the field with "0,0" restored; without the selection, the
        // typed digits would join the old text instead of replacing it.
        vorher->setFocus();
        feld->setText("0,0");
        wege[weg]();
        ASSERT_TRUE(feld->hasFocus()) << weg;
        EXPECT_EQ(feld->selectedText(), "0,0") << weg;
        QTest::keyClicks(feld, "12.5");
        EXPECT_EQ(feld->text(), "12,5") << weg;
    }
}
