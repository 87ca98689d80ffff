#include "datenbankfixture.h"
#include "platform/abfrage.h"
#include "platform/textvergleich.h"

#include <QString>
#include <gtest/gtest.h>

TEST(Textvergleich, ComparesUnicodeWithoutRegardToCase) {
    EXPECT_EQ(textvergleich::vergleichen(u"ÄPFEL", u"äpfel"), 0);
    EXPECT_EQ(textvergleich::vergleichen(u"Straße", u"STRASSE") == 0, false);
    EXPECT_LT(textvergleich::vergleichen(u"apfel", u"Birne"), 0);
    EXPECT_GT(textvergleich::vergleichen(u"Zebra", u"birne"), 0);
    // Umlauts sort with their letter but stay distinct from it.
    EXPECT_LT(textvergleich::vergleichen(u"Äpfel", u"Birne"), 0);
    EXPECT_LT(textvergleich::vergleichen(u"Apfel", u"Äpfel"), 0);
    EXPECT_NE(textvergleich::vergleichen(u"Muller", u"Müller"), 0);
    EXPECT_LT(textvergleich::vergleichen(u"Müller", u"Mutter"), 0);
}

using TextvergleichSql = DatenbankTest;

// The collation that SQLite calls for each row an index range or a sort passes decides every pair
// as vergleichen() does: those it decides in place (ASCII up to where they differ) and the rest.
TEST_F(TextvergleichSql, DieSortierfolgeVergleichtWieVergleichen) {
    const QString datei = neueDatenbank();
    const QStringList texte{"", "a", "A", "ab", "AB", "abc", "20240101", "20241231", "2024", "a b",
                            "a_b", "Äpfel", "Apfel", "apfelß", "Apfels", "Straße", "STRASSE",
                            "Stra", "Müller", "Muller", "Mutter", "zebra", "Zebra ", "~",
                            // Beginnings of eight bytes and more that agree, then differ in case,
                            // in a letter, in length or by a letter beyond ASCII.
                            "Kunde 1234", "KUNDE 1234", "Kunde 1235", "Kunde 12345", "Kunde 123Ä",
                            "Kunde 123a", "Kunde 123", "Auftrag 7 Nord", "Auftrag 7 nord",
                            "Auftrag 7 Nörd", "20150101", "20150101 ", "2015010a"};
    const auto vorzeichen = [](int wert) { return (wert > 0) - (wert < 0); };
    for (const QString& a : texte) {
        for (const QString& b : texte) {
            const int sql =
                db::sqliteWert(datei,
                               QStringLiteral("SELECT CASE WHEN ? < ? COLLATE NOCASE THEN -1 "
                                              "WHEN ? = ? COLLATE NOCASE THEN 0 ELSE 1 END"),
                               {a, b, a, b})
                    .toInt();
            EXPECT_EQ(sql, vorzeichen(textvergleich::vergleichen(a, b)))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
}

struct LikeFall {
    const char16_t* text;
    const char16_t* muster;
    char32_t escape;
    bool trifft;
};

class Like : public ::testing::TestWithParam<LikeFall> {};

TEST_P(Like, Matches) {
    const LikeFall& f = GetParam();
    EXPECT_EQ(textvergleich::like(f.text, f.muster, f.escape), f.trifft)
        << QString::fromUtf16(f.text).toStdString() << " LIKE "
        << QString::fromUtf16(f.muster).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Like,
    ::testing::Values(
        LikeFall{u"ÄPFEL", u"äpf%", 0, true}, LikeFall{u"Müller", u"MÜLLER", 0, true},
        LikeFall{u"Mueller", u"Müller", 0, false}, LikeFall{u"", u"%", 0, true},
        LikeFall{u"", u"_", 0, false}, LikeFall{u"abc", u"a_c", 0, true},
        LikeFall{u"abbbc", u"a%c", 0, true}, LikeFall{u"abcbd", u"a%b%d", 0, true},
        LikeFall{u"abcbx", u"a%b%d", 0, false}, LikeFall{u"ab", u"ab%%", 0, true},
        LikeFall{u"100%", u"100\\%", U'\\', true}, LikeFall{u"1000", u"100\\%", U'\\', false},
        LikeFall{u"a_b", u"a\\_b", U'\\', true}, LikeFall{u"axb", u"a\\_b", U'\\', false},
        LikeFall{u"a\\b", u"a\\\\b", U'\\', true}, LikeFall{u"x😀y", u"x_y", 0, true}));
