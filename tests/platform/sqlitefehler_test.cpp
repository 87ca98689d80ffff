/*
 * Checks which error number a SQLite failure turns into. The table pairs a result code and its
 * message with the number expected, and the parameterised test sends each row through ausSqlite();
 * the last test enters through a QSqlError and ausSqlFehler() instead. Code and message count
 * together: SQLITE_ERROR alone leads to seven numbers in the table, told apart by the wording.
 */
#include "platform/fehler.h"

#include <QSqlError>
#include <gtest/gtest.h>
#include <sqlite3.h>

struct Abbildung {
    int code;
    const char* meldung;
    int nummer;
};

// The rows run under the suite name Faelle/SqliteFehler, so the plain TEST below can use the same
// name without deriving from this class.
class SqliteFehler : public ::testing::TestWithParam<Abbildung> {};

TEST_P(SqliteFehler, MapsToEngineNumber) {
    const Abbildung& a = GetParam();
    EXPECT_EQ(Fehler::ausSqlite(a.code, QString::fromUtf8(a.meldung)).nummer(), a.nummer)
        << a.meldung;
}

// A trigger puts its number at the start of its message: the same code gives 3163 or 3315 by the
// text alone. 3000 comes out for failures as different as NOT NULL, an unknown function and a type
// mismatch.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SqliteFehler,
    ::testing::Values(
        Abbildung{SQLITE_CANTOPEN, "unable to open database file", 3051},
        Abbildung{SQLITE_READONLY, "attempt to write a readonly database", 3051},
        Abbildung{SQLITE_PERM, "access permission denied", 3051},
        Abbildung{SQLITE_NOTADB, "file is not a database", 3343},
        Abbildung{SQLITE_CORRUPT, "database disk image is malformed", 3343},
        Abbildung{SQLITE_BUSY, "database is locked", 3211},
        Abbildung{SQLITE_LOCKED, "database table is locked", 3262},
        Abbildung{SQLITE_IOERR_WRITE, "disk I/O error", 3043},
        Abbildung{SQLITE_FULL, "database or disk is full", 3026},
        Abbildung{SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: t.a", 3022},
        Abbildung{SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: t.id", 3022},
        Abbildung{SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", 3201},
        Abbildung{SQLITE_CONSTRAINT_TRIGGER, "3163 Artikel.bezeichnung", 3163},
        Abbildung{SQLITE_CONSTRAINT_TRIGGER, "3315 Artikel.bezeichnung", 3315},
        Abbildung{SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: t.a", 3000},
        Abbildung{SQLITE_ERROR, "duplicate column name: Speed", 3191},
        Abbildung{SQLITE_ERROR, "no such table: Wiegung", 3078},
        Abbildung{SQLITE_ERROR, "no such column: nummmer", 3265},
        Abbildung{SQLITE_ERROR, "table \"Sender\" already exists", 3010},
        Abbildung{SQLITE_ERROR, "index Sender.Lnummer already exists", 3284},
        Abbildung{SQLITE_ERROR, "near \"FORM\": syntax error", 3075},
        Abbildung{SQLITE_ERROR, "unrecognized token: \"'abc\"", 3075},
        Abbildung{SQLITE_ERROR, "no such function: Nz", 3000},
        Abbildung{SQLITE_MISMATCH, "datatype mismatch", 3000}));

TEST(SqliteFehler, QtErrorCarriesSqliteCodeAsText) {
    // The native code is the fourth argument and is text: "2067" has to be read back as
    // SQLITE_CONSTRAINT_UNIQUE to reach 3022.
    const QSqlError qt(QStringLiteral("Unable to fetch row"),
                       QStringLiteral("UNIQUE constraint failed: t.a"), QSqlError::StatementError,
                       QString::number(SQLITE_CONSTRAINT_UNIQUE));
    EXPECT_EQ(Fehler::ausSqlFehler(qt).nummer(), 3022);
    // With neither a native code nor a database text, the number is 3000 and the driver text
    // becomes the description.
    const QSqlError ohneCode(QStringLiteral("Parameter count mismatch"), QString(),
                             QSqlError::StatementError);
    const Fehler fehler = Fehler::ausSqlFehler(ohneCode);
    EXPECT_EQ(fehler.nummer(), 3000);
    EXPECT_EQ(fehler.beschreibung(), QStringLiteral("Parameter count mismatch"));
}
