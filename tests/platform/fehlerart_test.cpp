// An error's kind is derived where the error is made, from the engine's result code, the
// system's error number or the port's failure; the handlers ask it in place of numbers.
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "platform/werte.h"
#include "support/testumgebung.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fehlerart_test {

// One case of the table: a recipe that throws, not a ready error. The table is built before a case
// runs, so `ausloesen` must do its work only when the test calls it inside its `try`.
struct Quelle {
    const char* name;
    std::function<void()> ausloesen; // throws the error as the program makes it
    Fehlerart art;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Quelle`. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Quelle& q, std::ostream* os) {
    *os << q.name;
}

// The closure copies the pointer, not the text, so `meldung` must outlive the call that made it,
// as string literals do. The text matters beside the code: SQLITE_ERROR is expected as `schema`
// with "no such table: Wiegung" but as `datenbank` with a syntax error.
std::function<void()> sqlite(int code, const char* meldung) {
    return [=] { throw Fehler::ausSqlite(code, QString::fromUtf8(meldung)); };
}

// The path is the same for each number, so a difference in kind, such as `speicherVoll` for ENOSPC
// against `datentraeger` for EIO, can come only from the number.
std::function<void()> system(int fehler) {
    return [=] { throw Fehler::ausSystem(fehler, QStringLiteral("/daten/kelon.mdb")); };
}

// `schritt` is a reference, but capturing it with `[=]` copies the function itself, so the
// temporary lambda passed in the table may be gone when the case runs.
std::function<void()> port(const std::function<void(SerielleSchnittstelle&)>& schritt) {
    return [=] {
        // A new port for each call, so a step that opens nothing meets a closed port and no
        // setting carries over from another case.
        SerielleSchnittstelle p;
        schritt(p);
    };
}

// Runs the step on a database file of its own, with a table t whose column a is unique and holds
// one row.
std::function<void()> tabelle(const std::function<void(const QString& datei)>& schritt) {
    // Folder, file and table are made when the case runs, not when the table of cases is built,
    // and each case gets its own.
    return [=] {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("t.mdb"));
        // Declared after `ordner`, so it is destroyed first: the connections are closed before the
        // folder with the file is removed. As a guard it also runs when the step throws, which is
        // what the steps here are meant to do.
        const auto schliessen = qScopeGuard([] { db::alleSchliessen(); });
        db::neueDatei(datei);
        db::ausfuehren(datei, QStringLiteral("CREATE TABLE t (a INTEGER UNIQUE)"));
        // The steps build on this single row: its value 1 is the key already taken, one `moveNext`
        // goes past it, and a delete leaves the record set on a removed row.
        db::ausfuehren(datei, QStringLiteral("INSERT INTO t (a) VALUES (1)"));
        schritt(datei);
    };
}

class Fehlerarten : public KelonTest, public ::testing::WithParamInterface<Quelle> {};

// Only `Fehler` is caught; an exception of another type leaves the body and GoogleTest reports it
// as a failure of the case.
TEST_P(Fehlerarten, ArtAusDerQuelle) {
    const Quelle& q = GetParam();
    try {
        q.ausloesen();
        // Reached only if nothing was thrown; without it such a case would pass with nothing
        // checked.
        ADD_FAILURE() << q.name << " threw nothing";
    } catch (const Fehler& fehler) {
        EXPECT_EQ(fehler.art(), q.art) << q.name << ": " << fehler.what();
        // Checked both ways: true for `sperre` and false for the other kinds, so a full disk or a
        // taken key must not look like a lock.
        EXPECT_EQ(fehler.gesperrt(), q.art == Fehlerart::sperre) << q.name;
        // The kind goes with the number wherever the error is passed on with a new description.
        EXPECT_EQ(Fehler(fehler.nummer(), QStringLiteral("x")).art(), q.art) << q.name;
    }
}

using enum Fehlerart;

// Extended result codes hold the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517 = 2 *
// 256 + 5, and 5 is SQLITE_BUSY. For constraints that byte is not enough: UNIQUE (2067) and
// NOTNULL (1299) both end in 19, yet the first must give `doppelt` and the second `datenbank`.
INSTANTIATE_TEST_SUITE_P(
    Quellen, Fehlerarten,
    ::testing::Values(
        Quelle{"SQLITE_BUSY", sqlite(SQLITE_BUSY, "database is locked"), sperre},
        Quelle{"SQLITE_BUSY_SNAPSHOT", sqlite(SQLITE_BUSY_SNAPSHOT, "database is locked"), sperre},
        Quelle{"SQLITE_LOCKED", sqlite(SQLITE_LOCKED, "database table is locked"), sperre},
        Quelle{"SQLITE_LOCKED_SHAREDCACHE", sqlite(SQLITE_LOCKED_SHAREDCACHE, "locked"), sperre},
        Quelle{"SQLITE_FULL", sqlite(SQLITE_FULL, "database or disk is full"), speicherVoll},
        Quelle{"SQLITE_IOERR_WRITE", sqlite(SQLITE_IOERR_WRITE, "disk I/O error"), datentraeger},
        Quelle{"SQLITE_IOERR_FSYNC", sqlite(SQLITE_IOERR_FSYNC, "disk I/O error"), datentraeger},
        Quelle{"SQLITE_CANTOPEN", sqlite(SQLITE_CANTOPEN, "unable to open database file"), datei},
        Quelle{"SQLITE_READONLY", sqlite(SQLITE_READONLY, "attempt to write a readonly"), datei},
        Quelle{"SQLITE_PERM", sqlite(SQLITE_PERM, "access permission denied"), datei},
        Quelle{"SQLITE_NOTADB", sqlite(SQLITE_NOTADB, "file is not a database"), format},
        Quelle{"SQLITE_CORRUPT", sqlite(SQLITE_CORRUPT, "database disk image is malformed"),
               format},
        Quelle{"SQLITE_CONSTRAINT_UNIQUE", sqlite(SQLITE_CONSTRAINT_UNIQUE, "UNIQUE failed"),
               doppelt},
        Quelle{"SQLITE_CONSTRAINT_PRIMARYKEY",
               sqlite(SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed"), doppelt},
        Quelle{"SQLITE_CONSTRAINT_FOREIGNKEY",
               sqlite(SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed"), regel},
        Quelle{"check trigger, text too long",
               sqlite(SQLITE_CONSTRAINT_TRIGGER, "3163 Artikel.bezeichnung"), regel},
        Quelle{"check trigger, empty text",
               sqlite(SQLITE_CONSTRAINT_TRIGGER, "3315 Artikel.bezeichnung"), regel},
        Quelle{"SQLITE_ERROR no such table", sqlite(SQLITE_ERROR, "no such table: Wiegung"),
               schema},
        Quelle{"SQLITE_ERROR no such column", sqlite(SQLITE_ERROR, "no such column: n"), schema},
        Quelle{"SQLITE_ERROR duplicate column", sqlite(SQLITE_ERROR, "duplicate column name: S"),
               schema},
        Quelle{"SQLITE_ERROR syntax", sqlite(SQLITE_ERROR, "near \"FORM\": syntax error"),
               datenbank},
        Quelle{"SQLITE_CONSTRAINT_NOTNULL", sqlite(SQLITE_CONSTRAINT_NOTNULL, "NOT NULL failed"),
               datenbank},
        Quelle{"SQLITE_MISMATCH", sqlite(SQLITE_MISMATCH, "datatype mismatch"), datenbank},
        Quelle{"QSqlError with the engine's code",
               [] {
                   // Qt carries the engine's code as text, here "5", so it has to be turned back
                   // into a number before it can give a kind.
                   throw Fehler::ausSqlFehler(QSqlError(
                       QStringLiteral("Unable to fetch row"), QStringLiteral("database is locked"),
                       QSqlError::StatementError, QString::number(SQLITE_BUSY)));
               },
               sperre},
        Quelle{"QSqlError without a code",
               [] {
                   // Neither a database text nor a code is set, so nothing points to a narrower
                   // kind and the general `datenbank` is expected.
                   throw Fehler::ausSqlFehler(QSqlError(QStringLiteral("Parameter count mismatch"),
                                                        QString(), QSqlError::StatementError));
               },
               datenbank},
        Quelle{"the engine: a key taken", tabelle([](const QString& d) {
                   db::ausfuehren(d, QStringLiteral("INSERT INTO t (a) VALUES (1)"));
               }),
               doppelt},
        Quelle{"the engine: a table missing", tabelle([](const QString& d) {
                   db::ausfuehren(d, QStringLiteral("DELETE FROM u"));
               }),
               schema},
        Quelle{"a row read past the last", tabelle([](const QString& d) {
                   // The set stands on its first row once opened, so a single `moveNext` leaves
                   // the only row there is.
                   Datensatzgruppe zeilen(d, QStringLiteral("SELECT * FROM t"));
                   zeilen.moveNext();
                   zeilen.field(QStringLiteral("a"));
               }),
               keineZeile},
        Quelle{"a row read after its delete", tabelle([](const QString& d) {
                   Datensatzgruppe zeilen(d, QStringLiteral("SELECT * FROM t"));
                   // No move follows the delete: the position still belongs to the removed row,
                   // which must be told apart from having no row at all.
                   zeilen.deleteRecord();
                   zeilen.field(QStringLiteral("a"));
               }),
               geloescht},
        Quelle{"ENOSPC", system(ENOSPC), speicherVoll},
        Quelle{"EDQUOT", system(EDQUOT), speicherVoll}, Quelle{"EIO", system(EIO), datentraeger},
        Quelle{"ENOENT", system(ENOENT), datei}, Quelle{"EACCES", system(EACCES), datei},
        Quelle{"EPERM", system(EPERM), datei}, Quelle{"EROFS", system(EROFS), datei},
        Quelle{"EISDIR", system(EISDIR), datei},
        Quelle{"port number 0", port([](SerielleSchnittstelle& p) { p.setCommPort(0); }),
               schnittstelle},
        Quelle{"port without a device", port([](SerielleSchnittstelle& p) {
                   // Relies on the machine having no device for this number; otherwise the port
                   // could open and nothing would be thrown.
                   p.setCommPort(30);
                   p.setPortOpen(true);
               }),
               schnittstelle},
        Quelle{"closed port written", port([](SerielleSchnittstelle& p) { p.output("x"); }),
               schnittstelle},
        Quelle{"closed port read", port([](SerielleSchnittstelle& p) { p.input(); }),
               schnittstelle},
        Quelle{"port settings unreadable",
               port([](SerielleSchnittstelle& p) { p.setSettings(QStringLiteral("9600,X")); }),
               programm},
        Quelle{"a Null read as a number", [] { CInt(QVariant()); }, leerwert},
        Quelle{"a text read as a number", [] { CInt(QStringLiteral("abc")); }, wert},
        Quelle{"a number beyond 16 bits", [] { CInt(70000); }, wert},
        Quelle{"a number unknown to the program", [] { throw Fehler(4711); }, programm}));

} // namespace fehlerart_test
