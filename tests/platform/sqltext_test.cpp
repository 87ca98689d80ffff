/*
 * Checks the helpers that put text into SQL and the translation of Jet SQL into SQLite's dialect.
 * Text meant for a LIKE pattern goes through likeLiteral() first, then through sqlText() to become
 * a quoted literal, and the finished statement through jetNachSqlite(). The table at the end
 * compares whole statements character by character, so the spacing and letter case of untouched
 * parts count too.
 */
#include "platform/sqltext.h"

#include <gtest/gtest.h>

TEST(SqlText, QuotesDoubledInsideSingleQuotes) {
    EXPECT_EQ(sqlText(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // A null string still yields a complete empty literal, so the statement around it stays well
    // formed.
    EXPECT_EQ(sqlText(QString()), QStringLiteral("''"));
}

TEST(SqlText, LikeLiteralEnclosesJetWildcards) {
    // Each Jet wildcard is put in brackets, which makes it an ordinary character; the opening
    // bracket needs this too, as it would otherwise start a character class.
    EXPECT_EQ(likeLiteral(QStringLiteral("a*b?c#d[e")), QStringLiteral("a[*]b[?]c[#]d[[]e"));
    // % and _ are ordinary characters in this Jet notation; jetNachSqlite() escapes them later.
    EXPECT_EQ(likeLiteral(QStringLiteral("50%_x")), QStringLiteral("50%_x"));
}

TEST(SqlText, UserTextSearchedLiterallyAfterTranslation) {
    // The closing * is added after likeLiteral(), or it would be enclosed as well. The literal
    // becomes '5%_[*]''*'; the translation then escapes % and _, frees the bracketed * and turns
    // only the last * into %.
    const QString sql = QStringLiteral("SELECT * FROM t WHERE n LIKE ") +
                        sqlText(likeLiteral(QStringLiteral("5%_*'")) + QStringLiteral("*"));
    EXPECT_EQ(jetNachSqlite(sql),
              QStringLiteral(R"(SELECT * FROM t WHERE n LIKE '5\%\_*''%' ESCAPE '\')"));
}

// A row whose two texts are equal states that the translation must leave that input alone.
struct Uebersetzung {
    const char* jet;
    const char* sqlite;
};

class JetNachSqlite : public ::testing::TestWithParam<Uebersetzung> {};

TEST_P(JetNachSqlite, Translates) {
    EXPECT_EQ(jetNachSqlite(QString::fromUtf8(GetParam().jet)).toStdString(),
              std::string(GetParam().sqlite));
}

// Single-quoted strings outside LIKE keep their contents. TOP n moves to the end of its own SELECT
// as LIMIT, before a closing bracket or semicolon; without a number, top is a column name. Dates
// are read month first: #4/8/2016# gives '2016-04-08'. True becomes -1, not 1. In flattened joins
// the ON conditions are collected behind the last table, inner ones first, each in brackets so
// that an OR inside one cannot spread over the AND. ESCAPE is added where a pattern holds a
// literal %.
INSTANTIATE_TEST_SUITE_P(
    Faelle, JetNachSqlite,
    ::testing::Values(
        Uebersetzung{"Select * from Einstellungen", "Select * from Einstellungen"},
        Uebersetzung{"SELECT [Lnummer], [Schläge].[Name x] FROM [Schläge]",
                     R"(SELECT "Lnummer", "Schläge"."Name x" FROM "Schläge")"},
        Uebersetzung{"Select * from Fahrzeuge where bezeichnung LIKE 'Tr*' order by nummer",
                     "Select * from Fahrzeuge where bezeichnung LIKE 'Tr%' order by nummer"},
        Uebersetzung{"SELECT * FROM t WHERE a NOT LIKE \"?b*\"",
                     "SELECT * FROM t WHERE a NOT LIKE '_b%'"},
        Uebersetzung{"SELECT * FROM t WHERE a LIKE 'x[*]y'", "SELECT * FROM t WHERE a LIKE 'x*y'"},
        Uebersetzung{"SELECT * FROM t WHERE a LIKE '100%*'",
                     R"(SELECT * FROM t WHERE a LIKE '100\%%' ESCAPE '\')"},
        Uebersetzung{"SELECT * FROM t WHERE a = 'Wo*?[x]' AND b = \"it's\"",
                     "SELECT * FROM t WHERE a = 'Wo*?[x]' AND b = 'it''s'"},
        Uebersetzung{"SELECT TOP 1 * FROM Wiegungen ORDER BY nummer DESC",
                     "SELECT * FROM Wiegungen ORDER BY nummer DESC LIMIT 1"},
        Uebersetzung{"select distinct top 5 a from t;", "select distinct a from t LIMIT 5;"},
        Uebersetzung{"SELECT * FROM t WHERE k IN (SELECT TOP 2 k FROM u WHERE (x=1) ORDER BY k)",
                     "SELECT * FROM t WHERE k IN (SELECT k FROM u WHERE (x=1) ORDER BY k LIMIT 2)"},
        Uebersetzung{"SELECT top FROM t", "SELECT top FROM t"},
        Uebersetzung{"UPDATE t SET a = True, b = false WHERE c <> TRUE",
                     "UPDATE t SET a = -1, b = 0 WHERE c <> -1"},
        Uebersetzung{"SELECT Truex, 'True' FROM t", "SELECT Truex, 'True' FROM t"},
        Uebersetzung{"SELECT a & ' ' & b FROM t", "SELECT a || ' ' || b FROM t"},
        Uebersetzung{"SELECT * FROM t WHERE d > #4/8/2016# AND e < #12/31/2016 7:05#",
                     "SELECT * FROM t WHERE d > '2016-04-08' AND e < '2016-12-31 07:05:00'"},
        Uebersetzung{"SELECT '#1/2/2016#', '&', '[a]' FROM t",
                     "SELECT '#1/2/2016#', '&', '[a]' FROM t"},
        Uebersetzung{"SELECT * FROM t WHERE a = ?", "SELECT * FROM t WHERE a = ?"},
        // Inner joins nested in brackets are written flat, tables in their order.
        Uebersetzung{"SELECT * FROM A INNER JOIN (B INNER JOIN C ON B.k = C.k) ON A.k = B.k "
                     "WHERE A.x = 1",
                     "SELECT * FROM A INNER JOIN B INNER JOIN C ON (B.k = C.k) AND (A.k = B.k) "
                     "WHERE A.x = 1"},
        Uebersetzung{"SELECT * FROM ([Schläge] AS s INNER JOIN B ON s.a = B.a OR (s.b = B.b)) "
                     "INNER JOIN C ON C.d > #4/8/2016# ORDER BY 1",
                     R"(SELECT * FROM "Schläge" AS s INNER JOIN B INNER JOIN C ON (s.a = B.a OR )"
                     R"((s.b = B.b)) AND (C.d > '2016-04-08') ORDER BY 1)"},
        Uebersetzung{"SELECT * FROM t WHERE k IN (SELECT TOP 1 A.k FROM A INNER JOIN (B INNER "
                     "JOIN C ON B.k = C.k) ON A.k = B.k)",
                     "SELECT * FROM t WHERE k IN (SELECT A.k FROM A INNER JOIN B INNER JOIN C ON "
                     "(B.k = C.k) AND (A.k = B.k) LIMIT 1)"},
        Uebersetzung{"SELECT * FROM (SELECT k FROM B) AS b INNER JOIN (C INNER JOIN D ON C.k = "
                     "D.k) ON b.k = C.k;",
                     "SELECT * FROM (SELECT k FROM B) AS b INNER JOIN C INNER JOIN D ON (C.k = "
                     "D.k) AND (b.k = C.k);"},
        // What is not a chain of inner joins stays as it is.
        Uebersetzung{"SELECT * FROM A LEFT JOIN (B INNER JOIN C ON B.k = C.k) ON A.k = B.k",
                     "SELECT * FROM A LEFT JOIN (B INNER JOIN C ON B.k = C.k) ON A.k = B.k"},
        Uebersetzung{"SELECT * FROM A, (B INNER JOIN C ON B.k = C.k) WHERE A.k = B.k",
                     "SELECT * FROM A, (B INNER JOIN C ON B.k = C.k) WHERE A.k = B.k"},
        Uebersetzung{"SELECT * FROM A INNER JOIN B ON A.k = B.k WHERE A.x = 'JOIN (B)'",
                     "SELECT * FROM A INNER JOIN B ON A.k = B.k WHERE A.x = 'JOIN (B)'"},
        Uebersetzung{"SELECT * FROM (A) WHERE x IN (SELECT y FROM (B))",
                     "SELECT * FROM (A) WHERE x IN (SELECT y FROM (B))"}));
