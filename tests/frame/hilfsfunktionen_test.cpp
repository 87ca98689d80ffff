/*
 * Pins down two groups of conversions, rounding of fixed-point amounts and parsing of German
 * number text, plus a file lookup that ignores case. The rounding and parsing functions change the
 * variable they are given, so the tests look at the return value and at what is left in the
 * argument. Amounts are built from whole ten-thousandths, which keeps binary fractions out of the
 * expectations. The lookup tests run against real files in a temporary folder.
 */
#include "frame/hilfsfunktionen.h"

#include "support/pruefhilfen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

namespace {

Currency betrag(std::int64_t zehntausendstel) {
    return Currency::ausZehntausendsteln(zehntausendstel);
}

struct Rundungsfall {
    std::int64_t vorher;  // ten-thousandths
    std::int64_t nachher; // ten-thousandths
};

// Starts each case with a fresh variable, because the rounding function overwrites its argument;
// return value and variable must both equal the expected amount.
void rundungPruefen(Currency (*rundung)(Currency&), std::initializer_list<Rundungsfall> faelle) {
    for (const auto& fall : faelle) {
        Currency wert = betrag(fall.vorher);
        EXPECT_EQ(rundung(wert), betrag(fall.nachher)) << fall.vorher;
        EXPECT_EQ(wert, betrag(fall.nachher)) << "variable holds the result: " << fall.vorher;
    }
}

} // namespace

// A half goes away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3, while 2.4999 stays
// below the half and becomes 2.
TEST(Runden, GanzeZahlHalbVonNullWeg) {
    rundungPruefen(runden, {{25000, 30000},
                            {-25000, -30000},
                            {24999, 20000},
                            {-4000, 0},
                            {0, 0},
                            {5000, 10000},
                            {-5000, -10000}});
}

TEST(Runden, ZehnerUeberVierStellenNachDerTeilung) {
    // v / 10 keeps four places, so 14.9996 / 10 = 1.49996 becomes 1.5000 and rounds up.
    rundungPruefen(rundenzehner, {{150000, 200000},
                                  {-150000, -200000},
                                  {140000, 100000},
                                  {149996, 200000},
                                  {149994, 100000},
                                  {-149996, -200000},
                                  {44999, 0}});
}

TEST(Runden, Hundertstel) {
    rundungPruefen(
        rundenhundertstel,
        {{10050, 10100}, {-10050, -10100}, {10049, 10000}, {12345678, 12345700}, {-1, 0}});
}

// The largest amount is 922337203685477.5807. Rounding it to a whole number needs ...478 and to
// tens ...480, both past the range.
TEST(Runden, AusserhalbDesBereichsIstUeberlauf) {
    const auto ueberlauf = wirftFehler(fehlernummer::ueberlauf);
    const Currency groesster = betrag(std::numeric_limits<std::int64_t>::max());
    EXPECT_THAT(
        [&] {
            Currency v = groesster;
            runden(v);
        },
        ueberlauf);
    EXPECT_THAT(
        [&] {
            Currency v = groesster;
            rundenzehner(v);
        },
        ueberlauf);
    EXPECT_THAT(
        [&] {
            // This value is whole and fits, so only an intermediate step can overflow: times 100
            // it is 1e16, above the limit of about 9.2e14.
            Currency v = Currency::ausGanzzahl(100000000000000);
            rundenhundertstel(v);
        },
        ueberlauf);
}

// Surplus places are cut off, not rounded: 1234.567 gives 1234.56. Dots are skipped, so "1.5" is
// 15, and a second comma or a later minus ends the number. A blank takes up a place: "1,9 9" is
// cut to "1,9 " for two places, but with eight the second 9 survives and gives 1.99.
TEST(TextInZahl, BeispieltabelleMitDezimalkomma) {
    const struct {
        const char* text;
        double zwei;
        double acht;
    } faelle[] = {
        {"1.234,567", 1234.56, 1234.567},
        {"-0,5", -0.5, -0.5},
        {"12", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"5,", 5, 5},
        {" 7,5 ", 7.5, 7.5},
        {"1.5", 15, 15},
        {"1,2,3", 1.2, 1.2},
        {"1-2,00", 1, 1},
        {"1,5", 1.5, 1.5},
        {"0,123456789", 0.12, 0.12345678},
        {"+3 kg", 3, 3},
        {"1,9 9", 1.9, 1.99},
    };
    for (const auto& fall : faelle) {
        QString text = fall.text;
        EXPECT_EQ(textinzahl(text), fall.zwei) << fall.text;
        // The first call may have rewritten the text, so the second parser gets the original
        // again.
        text = fall.text;
        EXPECT_EQ(textinzahl8(text), fall.acht) << fall.text;
    }
}

TEST(TextInZahl, TextWirdGetrimmtUndAufDieStellenGebracht) {
    QString text = " 1.234,567 ";
    textinzahl(text);
    EXPECT_EQ(text, "1.234,56");
    text = " 1.234,567 ";
    textinzahl8(text);
    EXPECT_EQ(text, "1.234,56700000");
    text = "12";
    textinzahl(text);
    EXPECT_EQ(text, "12,00");
    // Only blanks are trimmed. The tab after the 5 counts as the second place, so nothing is
    // padded.
    text = "\t7,5\t";
    textinzahl(text);
    EXPECT_EQ(text, "\t7,5\t");
}

TEST(TextInZahl, BuchstabeNachDemKommaIstKeinExponent) {
    for (const char* text : {"1,5E3", "1,5e3", "1,2d5", "1,2D-5"}) {
        QString zwei = text, acht = text;
        const double erwartet = QString(text).startsWith("1,5") ? 1.5 : 1.2;
        EXPECT_EQ(textinzahl(zwei), erwartet) << text;
        EXPECT_EQ(textinzahl8(acht), erwartet) << text;
    }
    QString text = "1,E5";
    EXPECT_EQ(textinzahl8(text), 1);
}

TEST(TextInZahl, RiesigeZahlGibtGrosseZahlOhneFehler) {
    // 400 digits exceed the range of a double; the result is held at the largest finite value
    // instead of becoming infinite or raising an error.
    QString riesig(400, u'9');
    EXPECT_EQ(textinzahl(riesig), std::numeric_limits<double>::max());
    QString negativ = "-" + QString(400, u'9') + ",5";
    EXPECT_EQ(textinzahl8(negativ), -std::numeric_limits<double>::max());
    QString gross = QString(20, u'9');
    // 99999999999999999999 has no exact double; the nearest one is 1e20.
    EXPECT_EQ(textinzahl(gross), 1e20);
}

TEST(Dateivorhanden, SuchtOhneRuecksichtAufGrossschreibung) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const auto anlegen = [&](const QString& name) {
        QFile datei(ordner.filePath(name));
        // A failed assertion here leaves only the lambda, not the test around it.
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    };
    anlegen("SPRACHE.DAT");
    anlegen(".versteckt");
    // Square brackets form a character set in wildcard patterns, so this name is found only if the
    // lookup compares literally; "*.DAT" below checks the same rule from the other side.
    anlegen("a[1].txt");
    QDir(ordner.path()).mkdir("Ordner.dat");

    EXPECT_TRUE(dateivorhanden(ordner.path(), "sprache.dat"));
    EXPECT_TRUE(dateivorhanden(ordner.path(), "SPRACHE.DAT"));
    EXPECT_TRUE(dateivorhanden(ordner.path(), " Sprache.Dat "));
    EXPECT_TRUE(dateivorhanden(ordner.path(), "A[1].TXT"));
    EXPECT_FALSE(dateivorhanden(ordner.path(), ".versteckt"));
    EXPECT_FALSE(dateivorhanden(ordner.path(), "ordner.dat"));
    EXPECT_FALSE(dateivorhanden(ordner.path(), "*.DAT"));
    EXPECT_FALSE(dateivorhanden(ordner.path(), "fehlt.dat"));
    EXPECT_FALSE(dateivorhanden(ordner.path(), ""));
    EXPECT_FALSE(dateivorhanden(ordner.filePath("gibtsnicht"), "sprache.dat"));
}

TEST(Dateivorhanden, VersteckteDateiUnterDemGesuchtenNamen) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QDir(ordner.path()).mkdir("unter");
    QFile versteckt(ordner.filePath("unter/.SPRACHE.DAT"));
    ASSERT_TRUE(versteckt.open(QIODevice::WriteOnly));
    // The name differs from the file's only in case, so a hidden file must stay unfound on the
    // path that ignores case too.
    EXPECT_FALSE(dateivorhanden(ordner.filePath("unter"), ".sprache.dat"));
    EXPECT_FALSE(dateivorhanden(ordner.path(), "unter/.SPRACHE.DAT"));
}
