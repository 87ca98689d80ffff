/*
 * Checks the conversions between variants, text, numbers, amounts and dates, mostly as tables of
 * input and expected result. Two notations run side by side: CDbl(), CStr() and Format() use a
 * decimal comma, Val() and Str() a decimal point. Rounding differs as well: CInt(), CLng() and
 * CCur() take a half to the even neighbour, Format() takes it away from zero. Unusable input makes
 * the conversions throw an error, matched by its number, whereas Val() returns what it could read,
 * or 0.
 */
#include "platform/werte.h"

#include "support/pruefhilfen.h"

#include <QDateTime>
#include <limits>

namespace werte_test {

namespace {

// Amounts count whole ten-thousandths in 64 bits, so betrag(25000) is 2.5 and betrag(-1) is
// -0.0001.
Currency betrag(std::int64_t zehntausendstel) {
    return Currency::ausZehntausendsteln(zehntausendstel);
}

QVariant alsWert(const Currency& c) {
    return QVariant::fromValue(c);
}

} // namespace

TEST(Umwandlung, GanzzahlenRundenHalbeZurGeradenZahl) {
    // A half goes to the even neighbour, for text and amounts too: 2.5 gives 2 and 3.5 gives 4.
    // But -25001 ten-thousandths is -2.5001, already past the half, and gives -3. True counts as
    // -1.
    const struct {
        QVariant wert;
        int erwartet;
    } faelle[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.5000001, 3},
        {-0.4, 0},
        {"2,5", 2},
        {"3,5", 4},
        {"-2,5", -2},
        {"2,50001", 3},
        {alsWert(betrag(25000)), 2},
        {alsWert(betrag(35000)), 4},
        {alsWert(betrag(-25001)), -3},
        {true, -1},
        {false, 0},
        {qlonglong(-7), -7},
        {" 1.234 ", 1234},
        {"+12", 12},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(CInt(fall.wert), fall.erwartet) << fall.wert.toString().toStdString();
        EXPECT_EQ(CLng(fall.wert), fall.erwartet) << fall.wert.toString().toStdString();
    }
}

TEST(Umwandlung, AusserhalbDesBereichsIstUeberlauf) {
    const auto ueberlauf = wirftFehler(fehlernummer::ueberlauf);
    // Rounding comes before the range check: 32767.4 and -32768.5 round into the range, the latter
    // to the even -32768, while 32767.5 rounds to 32768 and overflows.
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<int>::min());
    EXPECT_EQ(CInt("32.767"), 32767);
    EXPECT_THAT([] { CInt(32767.5); }, ueberlauf);
    EXPECT_THAT([] { CInt(40000); }, ueberlauf);
    EXPECT_THAT([] { CInt("-32.769"); }, ueberlauf);
    EXPECT_THAT([] { CInt(alsWert(Currency::ausGanzzahl(32768))); }, ueberlauf);
    EXPECT_THAT([] { CLng(2147483647.5); }, ueberlauf);
    EXPECT_THAT([] { CLng(qulonglong(1) << 63); }, ueberlauf);
    EXPECT_THAT([] { CLng("1E10"); }, ueberlauf);
    EXPECT_THAT([] { CLng(QString(30, u'9')); }, ueberlauf);
    // NaN compares false with both bounds, so a plain test for too small or too large would let it
    // through.
    EXPECT_THAT([] { CLng(std::numeric_limits<double>::quiet_NaN()); }, ueberlauf);
    EXPECT_THAT([] { CCur(1e15); }, ueberlauf);
    EXPECT_THAT([] { CCur("1.000.000.000.000.000"); }, ueberlauf);
    EXPECT_THAT([] { CDbl("1E400"); }, ueberlauf);
}

TEST(Umwandlung, NullIstUnzulaessig) {
    const auto null = wirftFehler(fehlernummer::nullUnzulaessig);
    // A database column without a value comes as a null QVariant of the column's type.
    for (const QVariant& v : {QVariant(), QVariant(QMetaType::fromType<int>())}) {
        EXPECT_THAT([&] { CInt(v); }, null);
        EXPECT_THAT([&] { CLng(v); }, null);
        EXPECT_THAT([&] { CCur(v); }, null);
        EXPECT_THAT([&] { CDbl(v); }, null);
        EXPECT_THAT([&] { CStr(v); }, null);
        EXPECT_THAT([&] { CBool(v); }, null);
    }
}

TEST(Umwandlung, TextOhneZahlIstTypenUnvertraeglich) {
    const auto unvertraeglich = wirftFehler(fehlernummer::typenUnvertraeglich);
    // Unlike Val(), the conversions want the whole text to be a number: a trailing unit, an
    // unfinished exponent and &H notation are refused. So is ".5", although ",5" reads as 0.5.
    for (const char* text : {"", "  ", "abc", "12 kg", "1,2,3", "1E", ",", "-", ".5", "&H10"}) {
        EXPECT_THAT([&] { CInt(text); }, unvertraeglich) << text;
        EXPECT_THAT([&] { CDbl(text); }, unvertraeglich) << text;
        EXPECT_THAT([&] { CCur(text); }, unvertraeglich) << text;
    }
    EXPECT_THAT([] { CBool("vielleicht"); }, unvertraeglich);
    EXPECT_THAT([] { CLng(QDate(2016, 4, 8)); }, unvertraeglich);
}

TEST(Umwandlung, TextWirdDeutschGelesen) {
    EXPECT_EQ(CDbl("1.234,5"), 1234.5);
    EXPECT_EQ(CDbl(" -12,75 "), -12.75);
    EXPECT_EQ(CDbl("1.5"), 15); // the point groups thousands
    EXPECT_EQ(CDbl("5,"), 5);
    EXPECT_EQ(CDbl(",5"), 0.5);
    EXPECT_EQ(CDbl("1,5E3"), 1500);
    EXPECT_EQ(CDbl("2,5d-1"), 0.25);
    EXPECT_EQ(CLng("+1.000.000"), 1000000);
    // Amounts are read exactly, a fifth decimal rounded to the even fourth.
    EXPECT_EQ(CCur("1.234,56785"), betrag(12345678));
    // 1.5 units of the fourth decimal go to the even 2; in the next line -2.5 units go to -2.
    EXPECT_EQ(CCur("0,00015"), betrag(2));
    EXPECT_EQ(CCur("-0,00025"), betrag(-2));
    // These 19 digits do not fit a double, so the text cannot be read by way of one.
    EXPECT_EQ(CCur("922.337.203.685.477,5807"), betrag(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(CCur(2.5), betrag(25000));
    EXPECT_EQ(CCur(true), betrag(-10000));
    EXPECT_EQ(CDbl(alsWert(betrag(-5))), -0.0005);
}

TEST(Umwandlung, TextMitDezimalkomma) {
    EXPECT_EQ(CStr(1234.5), "1234,5");
    // In doubles this sum is 0.30000000000000004; the text has to drop such trailing digits.
    EXPECT_EQ(CStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(CStr(-0.5), "-0,5");
    EXPECT_EQ(CStr(1e20), "1E+20");
    EXPECT_EQ(CStr(1.5e-7), "1,5E-07");
    EXPECT_EQ(CStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(CStr(0.1f), "0,1"); // a float with its 7 digits
    EXPECT_EQ(CStr(alsWert(betrag(12345000))), "1234,5");
    EXPECT_EQ(CStr(alsWert(betrag(-1))), "-0,0001");
    EXPECT_EQ(CStr(42), "42");
    EXPECT_EQ(CStr(true), "Wahr");
    EXPECT_EQ(CStr(QStringLiteral(" Text ")), " Text ");
    EXPECT_EQ(CStr(QDate(2016, 4, 8)), "08.04.2016");
    EXPECT_EQ(CStr(QDateTime(QDate(2016, 4, 8), QTime(9, 5, 3))), "08.04.2016 09:05:03");
}

TEST(Umwandlung, Wahrheitswerte) {
    EXPECT_TRUE(CBool("Wahr"));
    EXPECT_TRUE(CBool(" true "));
    EXPECT_FALSE(CBool("Falsch"));
    EXPECT_FALSE(CBool("0"));
    // Text holding a number is true if it is not zero; 0,5 is not rounded to a whole number first,
    // which would make it 0.
    EXPECT_TRUE(CBool("0,5"));
    EXPECT_TRUE(CBool(-1));
    EXPECT_FALSE(CBool(0.0));
    EXPECT_FALSE(CBool(alsWert(betrag(0))));
    EXPECT_TRUE(CBool(alsWert(betrag(1))));
}

TEST(Val, LiestDieVorderzahlMitDezimalpunkt) {
    // Blanks, tabs and line feeds are skipped even between digits, but a carriage return stops the
    // reading. It ends at the first character that does not fit, so "1.2.3" gives 1.2 and "1e+"
    // just 1. Hexadecimal wraps by size: &HFFFF is the 16-bit -1, &H10000 is 65536 and &HFFFFFFFF
    // is the 32-bit -1.
    const struct {
        const char* text;
        double erwartet;
    } faelle[] = {
        {"  12 34 ", 1234}, {"1\t2\n3", 123},  {"1.5E3", 1500},    {"1.5d-2", 0.015},
        {"-.5", -0.5},      {"+5", 5},         {"- 5", -5},        {"12abc", 12},
        {"abc", 0},         {"", 0},           {"1e", 1},          {"1e+", 1},
        {"1.2.3", 1.2},     {"1,5", 1},        {"--5", 0},         {"&H10", 16},
        {"&HFFFF", -1},     {"&h7fff", 32767}, {"&H10000", 65536}, {"&HFFFFFFFF", -1},
        {"&O17", 15},       {"&H1G", 1},       {"0.1", 0.1},       {"\r5", 0},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Val(fall.text), fall.erwartet) << fall.text;
}

TEST(Val, ZahlenJenseitsVonDoubleWerfenNicht) {
    // Val() clamps to the largest double where CDbl() reports an overflow for the same text.
    EXPECT_EQ(Val("1E400"), std::numeric_limits<double>::max());
    EXPECT_EQ(Val("-" + QString(400, u'9')), -std::numeric_limits<double>::max());
    EXPECT_EQ(Val("1E-400"), 0);
}

TEST(Str, LeerzeichenVorNichtNegativenZahlen) {
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(-5), "-5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-0.0), " 0");
    EXPECT_EQ(Str(1234.5), " 1234.5");
    EXPECT_EQ(Str(-0.25), "-0.25");
    EXPECT_EQ(Str(1e20), " 1E+20");
    EXPECT_EQ(Val(Str(-1234.5678)), -1234.5678);
}

TEST(Format, Zahlenmuster) {
    // Rounding works on decimal digits, not on the binary value: 2.675 is stored slightly below
    // itself and still gives 2,68. Fifteen significant digits are kept, so 123456789012345678 ends
    // in 346000. A # without a digit writes nothing, yet the comma stays, as in "5,"; and -0.4
    // rounded to 0 loses its minus.
    const struct {
        double zahl;
        const char* muster;
        const char* erwartet;
    } faelle[] = {
        {1234567, "###,###,##0", "1.234.567"},
        {0, "###,###,##0", "0"},
        {12340, "###,##0", "12.340"},
        {-12340, "#,##0", "-12.340"},
        {999.5, "#,##0", "1.000"},
        {1234.5, "###,##0.00", "1.234,50"},
        {-1234.567, "###,###,##0.00", "-1.234,57"},
        {5, "000000", "000005"},
        {1234567, "00000", "1234567"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.4, "0", "0"},
        {2.675, "0.00", "2,68"},
        {1.005, "0.00", "1,01"},
        {0.05, "0.0", "0,1"},
        {12.3456789, "######0.00000000", "12,34567890"},
        {5, "#0.#", "5,"},
        {5.25, "#0.#", "5,3"},
        {0.5, "#.##", ",5"},
        {0, "#", ""},
        {12.5, "##0.##", "12,5"},
        {1234.5, "####,##0 kg", "1.235 kg"},
        {5, "\"Nr. \"000", "Nr. 005"},
        {7, "0\\%", "7%"},
        {0.123, "0.0%", "12,3%"},
        {1e20, "#,##0", "100.000.000.000.000.000.000"},
        {123456789012345678.0, "0", "123456789012346000"},
        {1234.5, "General Number", "1234,5"},
        {1234.5, "", "1234,5"},
        {-1234.5, "Fixed", "-1234,50"},
        {1234.5, "standard", "1.234,50"},
        {0.1234, "Percent", "12,34%"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Format(fall.zahl, fall.muster), fall.erwartet) << fall.zahl << " " << fall.muster;
}

TEST(Format, BetraegeGenau) {
    EXPECT_EQ(Format(betrag(25000), "0"), "3");
    EXPECT_EQ(Format(betrag(-25000), "0"), "-3");
    EXPECT_EQ(Format(betrag(12345678), "#,##0.00"), "1.234,57");
    EXPECT_EQ(Format(betrag(10050), "0.00"), "1,01");
    // All 19 digits appear, so an amount must not pass through a double on its way to text.
    EXPECT_EQ(Format(betrag(std::numeric_limits<std::int64_t>::max()), "#,##0.0000"),
              "922.337.203.685.477,5807");
    EXPECT_EQ(Format(betrag(12345000), "General Number"), "1234,5");
}

TEST(Format, NichtEndlicheZahlIstUeberlauf) {
    EXPECT_THAT([] { Format(std::numeric_limits<double>::infinity(), "0"); },
                wirftFehler(fehlernummer::ueberlauf));
}

TEST(Format, DatumUndZeit) {
    const QDateTime zeitpunkt(QDate(2016, 4, 8), QTime(9, 5, 3));
    // mm means minutes after an hour or before seconds, and the month otherwise: hh:mm gives
    // 09:05, yyyymmdd gives 20160408. n is the minute, / comes out as a point, and a backslash
    // keeps the next character, so \hh is a literal h followed by the hour 9.
    const struct {
        const char* muster;
        const char* erwartet;
    } faelle[] = {
        {"dd.mm.yyyy", "08.04.2016"},
        {"dd.MM.yyyy", "08.04.2016"},
        {"yyyymmdd", "20160408"},
        {"hhnnss", "090503"},
        {"hh:mm:ss", "09:05:03"},
        {"hh:mm", "09:05"},
        {"mm:ss", "05:03"},
        {"d.m.yy", "8.4.16"},
        {"h:n:s", "9:5:3"},
        {"dd/mm/yyyy", "08.04.2016"},
        {"Short Date", "08.04.2016"},
        {"Long Time", "09:05:03"},
        {"Short Time", "09:05"},
        {"General Date", "08.04.2016 09:05:03"},
        {"\"am \"dd.mm.", "am 08.04."},
        {"yyyy-mm-dd \\hh", "2016-04-08 h9"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Format(zeitpunkt, fall.muster), fall.erwartet) << fall.muster;
    // At midnight the general form drops the time.
    EXPECT_EQ(Format(zeitpunkt.date().startOfDay(), "General Date"), "08.04.2016");
}

} // namespace werte_test
