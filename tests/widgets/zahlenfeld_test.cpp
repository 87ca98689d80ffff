#include "platform/zahleingabe.h"
#include "support/echtzeit.h"
#include "widgets/zahlenfeld.h"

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
    QTest::keyClicks(&feld, QStringLiteral("-1.2a3,4 5"));
    EXPECT_EQ(feld.text(), QStringLiteral("-1.23,45"));

    EXPECT_EQ(feld.maximum(), 999999.99);
}

TEST(ZahlenfeldTest, LiestSeinenTextUndPrueftDenBereich) {
    Zahlenfeld feld(QStringLiteral("#,##0"), 0, 2000);
    feld.setWert(1234.6);
    EXPECT_EQ(feld.text(), "1.235");
    EXPECT_EQ(feld.wert(), 1235.0);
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

    // A whole number takes no fraction.
    feld.setText("12,5");
    EXPECT_FALSE(feld.wert());
    feld.setText("12,00");
    EXPECT_EQ(feld.wert(), 12.0);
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
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
    const std::function<void()> wege[] = {
        [&] { QTest::keyClick(vorher, Qt::Key_Tab); },
        [&] { feld->setFocus(Qt::OtherFocusReason); },
        [&] { QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(5, 5)); }};
    for (int weg = 0; weg < 3; ++weg) {
        vorher->setFocus();
        feld->setText("0,0");
        wege[weg]();
        ASSERT_TRUE(feld->hasFocus()) << weg;
        EXPECT_EQ(feld->selectedText(), "0,0") << weg;
        QTest::keyClicks(feld, "12.5");
        EXPECT_EQ(feld->text(), "12,5") << weg;
    }
}

// The one rule for typed numbers, for a whole number and one with two and eight decimals.
TEST(ZahlenfeldTest, EineRegelFuerGetippteZahlen) {
    const Zahlart ganz{0, false}, zwei{2, false}, acht{8, true};
    struct Fall {
        const char* text;
        std::optional<double> ganz, zwei, acht;
    };
    const std::optional<double> nein;
    const Fall faelle[] = {
        {"", 0, 0, 0},
        {"  12  ", 12, 12, 12},
        {"9,5", nein, 9.5, 9.5},
        {"9.5", nein, 9.5, 9.5}, // no grouping could be meant: the decimal sign
        {"35.5", nein, 35.5, 35.5},
        {"0.125", nein, 0.12, 0.125}, // a group does not start with 0
        {"1.234", 1234, nein, nein},  // a group, or 1,234: only a whole number can tell
        {"12.345", 12345, nein, nein},
        {"1.234.567", 1234567, 1234567, 1234567},
        {"1.234,5", nein, 1234.5, 1234.5},
        {"1.234,00", 1234, 1234, 1234},
        {"1,2,3", nein, nein, nein}, // a second decimal sign
        {"1.2.3", nein, nein, nein},
        {"1,234.5", nein, nein, nein},
        {"12.34,5", nein, nein, nein}, // no grouping
        {"20,004", nein, 20, 20.004},  // further decimals are cut, not rounded
        {"0,099", nein, 0.09, 0.099},
        {"-500", nein, nein, -500}, // a sign only where negatives are allowed
        {"-9.5", nein, nein, -9.5},
        {"5-", nein, nein, nein},
        {"--5", nein, nein, nein},
        {"-", nein, nein, nein},
        {",", nein, nein, nein},
        {",5", nein, 0.5, 0.5},
        {"7,", 7, 7, 7},
        {"1E5", nein, nein, nein},
        {"1 234", nein, nein, nein},
    };
    for (const Fall& f : faelle) {
        const QString text = QString::fromLatin1(f.text);
        EXPECT_EQ(zahlLesen(text, ganz), f.ganz) << f.text;
        EXPECT_EQ(zahlLesen(text, zwei), f.zwei) << f.text;
        EXPECT_EQ(zahlLesen(text, acht), f.acht) << f.text;
    }
    // A field that shows thousands groups reads them also where it keeps decimals.
    const Zahlart gruppiert{2, false, true};
    EXPECT_EQ(zahlLesen("1.234", gruppiert), 1234.0);
    EXPECT_EQ(zahlLesen("9.5", gruppiert), 9.5);
    EXPECT_EQ(zahlLesen("1.234,567", gruppiert), 1234.56);
    EXPECT_EQ(zahlLesen("1,2,3", gruppiert), std::nullopt);
    // A reader of typed decimal-comma texts gets the number plainly; a refused text stays.
    EXPECT_EQ(zahlAlsEingabetext("12.345", ganz), "12345");
    EXPECT_EQ(zahlAlsEingabetext("9.5", zwei), "9,50");
    EXPECT_EQ(zahlAlsEingabetext("1,2,3", zwei), "1,2,3");
}

// The field takes its kind from its format and its range: decimals where the format has them,
// a sign where the minimum is below 0.
TEST(ZahlenfeldTest, FormatUndBereichBestimmenDieLesart) {
    struct Fall {
        const char* format;
        double minimum;
        const char* text;
        std::optional<double> wert;
    };
    const Fall faelle[] = {
        {"###,##0", 0, "12.345", 12345}, {"###,##0", 0, "9.5", std::nullopt},
        {"##0.00", 0, "9.5", 9.5},       {"##0.00", 0, "1.234", std::nullopt},
        {"#0.#", -99.9, "-9.5", -9.5},   {"##0.00", 0, "-9.5", std::nullopt},
    };
    for (const Fall& f : faelle) {
        Zahlenfeld feld(QString::fromLatin1(f.format), f.minimum, 1000000);
        feld.setText(QString::fromLatin1(f.text));
        EXPECT_EQ(feld.wert(), f.wert) << f.format << " " << f.text;
    }
    Zahlenfeld faktor(QStringLiteral("######0.00000000"), 0, 9999999999.0);
    faktor.setStellen(8);
    faktor.setText(QStringLiteral("1,00234567"));
    EXPECT_EQ(faktor.wert(), 1.00234567);
}

// A text read for a reader of typed texts and shown back: a number in the field's format, as a
// value set is shown; a text the rule refuses as typed.
TEST(ZahlenfeldTest, EingabetextZurueckImFormat) {
    struct Fall {
        const char* format;
        double minimum;
        const char* getippt;
        const char* gezeigt;
    };
    const Fall faelle[] = {{"###,##0", 0, "5000", "5.000"}, {"###,##0", 0, "5.000", "5.000"},
                           {"#,##0", 0, "1200", "1.200"},   {"##0.00", 0, "12,5", "12,50"},
                           {"#0.#", -99.9, "-3,5", "-3,5"}, {"###,##0", 0, "1,2,3", "1,2,3"}};
    for (const Fall& f : faelle) {
        Zahlenfeld feld(QString::fromLatin1(f.format), f.minimum, 999999);
        feld.setText(QString::fromLatin1(f.getippt));
        const QString eingabe = feld.eingabetext();
        feld.clear();
        feld.setEingabetext(eingabe);
        EXPECT_EQ(feld.text(), QString::fromLatin1(f.gezeigt)) << f.format << " " << f.getippt;
    }
}
