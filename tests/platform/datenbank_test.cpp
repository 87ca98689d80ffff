/*
 * Checks the database layer over SQLite on real files: opening and its errors, comparison of text,
 * binding of values, transactions, journals and the writing of logs to the disk. The layer keeps
 * one connection per file and opens it at first use, so tests that need a fresh opening close the
 * file first. Locks and crashes are made for real, by a second raw SQLite handle and by a child
 * process that kills itself. The last tests follow the write-ahead log by file sizes and by a file
 * layer put between SQLite and the disk, which can delay or fail a sync.
 */
#include "datenbankfixture.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/currency.h"
#include "platform/fehler.h"
#include "platform/uhr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <optional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using db::ausfuehren;
using db::wert;

namespace {
// Returns an empty array when the file cannot be opened, so an unreadable file looks like an empty
// one.
QByteArray dateiinhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(DatenbankTest, MissingFileIsNotCreated) {
    EXPECT_EQ(fehlernummerVon([&] { db::verbindung(pfad("fehlt.mdb")); }), 3051);
    EXPECT_FALSE(QFileInfo::exists(pfad("fehlt.mdb")));
    EXPECT_FALSE(db::istOffen(pfad("fehlt.mdb")));
}

// A view without a database cannot be read, and no stray file appears in the working folder.
TEST_F(DatenbankTest, EmptyNameCannotBeOpenedAndCreatesNothing) {
    // The working folder belongs to the whole process, so it is put back at the end. The checks in
    // between are EXPECTs, which do not leave the test early.
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(QFileInfo(pfad("x")).absolutePath());
    EXPECT_EQ(fehlernummerVon([&] { db::verbindung(""); }), 3051);
    EXPECT_FALSE(QFileInfo::exists("?mode=rw"));
    QDir::setCurrent(vorher);
}

TEST_F(DatenbankTest, FileThatIsNoDatabaseHasUnknownFormat) {
    QFile f(pfad("text.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content lacks the header that an SQLite file begins with, so the file is rejected for
    // its format and not for a missing path.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(fehlernummerVon([&] { db::verbindung(pfad("text.mdb")); }), 3343);
}

// The operator learns which file it is and what is wrong with it; the file stays as it was.
TEST_F(DatenbankTest, OeffnungsfehlerNenntDateiUndUrsache) {
    const QString beschaedigt = pfad("kaputt.mdb");
    QFile f(beschaedigt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The 15 characters and 4081 filler bytes make 4096 bytes. The zero byte that ends SQLite's
    // header text is 0x7f here, so the file looks like a database only at its start.
    f.write(QByteArray("SQLite format 3") + QByteArray(4081, '\x7f'));
    f.close();
    const QString gesperrt = neueDatenbank();
    // The file must be closed here, or the loop below would get the connection that is already
    // open and never meet the lock.
    db::schliessen(gesperrt);
    const db::SperreImEigenenFaden eigen;
    sqlite3* andere = nullptr;
    ASSERT_EQ(sqlite3_open(gesperrt.toUtf8().constData(), &andere), SQLITE_OK);
    // An exclusive transaction in a file with a rollback journal keeps other connections from
    // reading too, so even opening the file has to fail.
    ASSERT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    struct Fall {
        QString datei;
        int nummer;
        const char* ursache;
    };
    for (const Fall& f : {Fall{pfad("fehlt.mdb"), 3051, "fehlt"},
                          Fall{beschaedigt, 3343, "ist beschädigt oder keine Datenbank"},
                          Fall{gesperrt, 3211, "ist von einem anderen Programm gesperrt"}}) {
        // For the missing file both contents are empty, so the comparison below also covers a file
        // that is created with something in it.
        const QByteArray vorher = QFile::exists(f.datei) ? dateiinhalt(f.datei) : QByteArray();
        try {
            db::verbindung(f.datei);
            // Reached only when no error came; without it a successful opening would pass the case
            // unnoticed.
            ADD_FAILURE() << "opened " << f.datei.toStdString();
        } catch (const Fehler& fehler) {
            EXPECT_EQ(fehler.nummer(), f.nummer) << f.ursache;
            EXPECT_EQ(
                fehler.beschreibung(),
                QStringLiteral("Die Datei '%1' %2").arg(f.datei, QString::fromUtf8(f.ursache)));
        }
        EXPECT_EQ(QFile::exists(f.datei) ? dateiinhalt(f.datei) : QByteArray(), vorher)
            << f.ursache;
    }
    // Closing the raw handle ends its open transaction and with it the lock.
    sqlite3_close(andere);
}

TEST_F(DatenbankTest, ReadOnlyFileCannotBeOpened) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser may write to every file";
    const QString datei = neueDatenbank();
    // Permissions are checked when a file is opened, so an open connection would not notice the
    // change.
    db::schliessen(datei);
    QFile::setPermissions(datei, QFile::ReadOwner);
    EXPECT_EQ(fehlernummerVon([&] { db::verbindung(datei); }), 3051);
}

TEST_F(DatenbankTest, NewFileExistsOnceAndIsOpenedWithForeignKeysAndRollbackJournal) {
    const QString datei = neueDatenbank();
    EXPECT_GT(QFileInfo(datei).size(), 0);
    // An existing file is refused with 3204 and not overwritten.
    EXPECT_EQ(fehlernummerVon([&] { db::neueDatei(datei); }), 3204);
    // Foreign keys are a setting of the connection and not of the file, so the values below have
    // to come from a connection opened anew.
    db::schliessen(datei);
    EXPECT_EQ(wert(datei, "PRAGMA foreign_keys").toInt(), 1);
    EXPECT_EQ(wert(datei, "PRAGMA journal_mode").toString(), QStringLiteral("delete"));
}

TEST_F(DatenbankTest, OneConnectionPerFileWhateverThePathSpelling) {
    const QString datei = neueDatenbank();
    // Leads through a folder and back out to the same file. Equal handles show that the paths are
    // brought to one form before the connection is looked up; two connections to one file could
    // lock each other out.
    const QString umweg = QFileInfo(datei).absolutePath() + QStringLiteral("/./x/../test.mdb");
    EXPECT_EQ(db::handle(umweg), db::handle(datei));
    db::schliessen(umweg);
    EXPECT_FALSE(db::istOffen(datei));
}

TEST_F(DatenbankTest, NocaseCollationComparesUmlautsWithoutRegardToCase) {
    const QString datei = neueDatenbank();
    // SQLite's own NOCASE folds only the letters A to Z. The umlauts below match only because the
    // connection brings its own collation under that name.
    ausfuehren(datei, "CREATE TABLE t (name VARCHAR(20) COLLATE NOCASE)");
    ausfuehren(datei, "CREATE UNIQUE INDEX t_name ON t (name)");
    ausfuehren(datei, "INSERT INTO t VALUES ('Müller')");
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM t WHERE name = 'MÜLLER'").toInt(), 1);
    EXPECT_EQ(wert(datei, "SELECT 'ÄPFEL' = 'äpfel' COLLATE NOCASE").toInt(), 1);
    // The unique index compares with the column's collation, so the other spelling counts as a
    // duplicate.
    EXPECT_EQ(fehlernummerVon([&] { ausfuehren(datei, "INSERT INTO t VALUES ('MÜLLER')"); }), 3022);
}

TEST_F(DatenbankTest, LikeIgnoresCaseOfUmlauts) {
    const QString datei = neueDatenbank();
    // The star stands for any run of characters, as the percent sign does. The question mark is no
    // wildcard: as one it would stand for the P in the next line, and the result would be 1.
    EXPECT_EQ(wert(datei, "SELECT 'ÄPFEL' LIKE 'äpf*'").toInt(), 1);
    EXPECT_EQ(wert(datei, "SELECT 'ÄPFEL' LIKE 'ä?f%'").toInt(), 0);
    EXPECT_EQ(
        wert(datei, "SELECT ? LIKE ?", {QStringLiteral("Öl 5%"), QStringLiteral("öl 5%")}).toInt(),
        1);
    // With ESCAPE, SQLite calls its like function with three arguments instead of two, so a
    // replacement has to be registered for both forms.
    EXPECT_EQ(db::sqliteAbfrage(datei, "SELECT 'a%' LIKE 'A!%' ESCAPE '!'").next(), true);
    EXPECT_TRUE(wert(datei, "SELECT NULL LIKE 'a'").isNull());
}

TEST_F(DatenbankTest, OrderByTextIgnoresCase) {
    const QString datei = neueDatenbank();
    ausfuehren(datei, "CREATE TABLE t (name VARCHAR(20) COLLATE NOCASE)");
    // Ordered by bytes, capitals would come first: Apfel, BANANE, Zitrone, apfelsine, birne.
    for (const char* name : {"birne", "Zitrone", "Apfel", "apfelsine", "BANANE"})
        ausfuehren(datei, "INSERT INTO t VALUES (?)", {QString::fromUtf8(name)});
    QSqlQuery q = db::sqliteAbfrage(datei, "SELECT name FROM t ORDER BY name");
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    EXPECT_EQ(namen, QStringList({"Apfel", "apfelsine", "BANANE", "birne", "Zitrone"}));
}

TEST_F(DatenbankTest, ValueOfEmptyResultIsNull) {
    const QString datei = neueDatenbank();
    ausfuehren(datei, "CREATE TABLE t (a INTEGER)");
    // No row and a row holding NULL give the same null value, so a caller cannot tell them apart
    // by the result.
    EXPECT_TRUE(wert(datei, "SELECT a FROM t").isNull());
    ausfuehren(datei, "INSERT INTO t VALUES (NULL)");
    EXPECT_TRUE(wert(datei, "SELECT a FROM t").isNull());
    // An unknown column, an unknown table and a syntax error each have their own number, although
    // SQLite reports all three with the same general error code.
    EXPECT_EQ(fehlernummerVon([&] { wert(datei, "SELECT b FROM t"); }), 3265);
    EXPECT_EQ(fehlernummerVon([&] { wert(datei, "SELECT a FROM u"); }), 3078);
    EXPECT_EQ(fehlernummerVon([&] { wert(datei, "SELEKT a FROM t"); }), 3075);
}

TEST_F(DatenbankTest, BindsProgramValues) {
    const QString datei = neueDatenbank();
    ausfuehren(datei, "CREATE TABLE t (b BIT, c CURRENCY, s VARCHAR(5))");
    // A true is stored as -1, and a null QString as an empty text. Only an invalid QVariant
    // becomes NULL, as the update below shows.
    ausfuehren(datei, "INSERT INTO t VALUES (?, ?, ?)",
               {true, QVariant::fromValue(Currency::ausZehntausendsteln(123456789)), QString()});
    EXPECT_EQ(wert(datei, "SELECT b FROM t").toInt(), -1);
    EXPECT_EQ(wert(datei, "SELECT c FROM t").value<Currency>().zehntausendstel(), 123456789);
    EXPECT_EQ(wert(datei, "SELECT s IS NULL FROM t").toInt(), 0);
    ausfuehren(datei, "UPDATE t SET s = ?", {QVariant()});
    EXPECT_EQ(wert(datei, "SELECT s IS NULL FROM t").toInt(), 1);
}

TEST_F(DatenbankTest, TransactionRollsBackUnlessCommitted) {
    const QString datei = neueDatenbank();
    ausfuehren(datei, "CREATE TABLE t (a INTEGER)");
    {
        // No commit follows, so the end of the block rolls the insert back.
        db::Transaktion t(datei);
        ausfuehren(datei, "INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM t").toInt(), 0);
    {
        db::Transaktion t(datei);
        ausfuehren(datei, "INSERT INTO t VALUES (1)");
        {
            // SQLite has no BEGIN inside a BEGIN, so an inner transaction has to be a step within
            // the outer one. Its rollback takes back the 2 alone and leaves the 1 in place.
            db::Transaktion innen(datei);
            ausfuehren(datei, "INSERT INTO t VALUES (2)");
        }
        {
            db::Transaktion innen(datei);
            ausfuehren(datei, "INSERT INTO t VALUES (3)");
            // Keeps the 3 only within the outer transaction; it becomes lasting with the outer
            // commit.
            innen.commit();
        }
        t.commit();
    }
    EXPECT_EQ(wert(datei, "SELECT group_concat(a) FROM t").toString(), QStringLiteral("1,3"));
}

TEST_F(DatenbankTest, TransactionWithoutForeignKeysChecksThemBeforeCommit) {
    const QString datei = neueDatenbank();
    ausfuehren(datei, "CREATE TABLE p (id INTEGER PRIMARY KEY)");
    ausfuehren(datei, "CREATE TABLE c (p INTEGER REFERENCES p (id))");
    // A child without its parent gives 3201, and the removal of a parent that still has children
    // gives 3200 further down.
    EXPECT_EQ(fehlernummerVon([&] { ausfuehren(datei, "INSERT INTO c VALUES (7)"); }), 3201);
    ausfuehren(datei, "INSERT INTO p VALUES (1)");
    ausfuehren(datei, "INSERT INTO c VALUES (1)");
    EXPECT_EQ(fehlernummerVon([&] { ausfuehren(datei, "DELETE FROM p"); }), 3200);
    {
        // With true, foreign keys are off while the transaction runs, so rows may be written in an
        // order that breaks them for a while. The commit then checks them all and refuses the 7,
        // which has no parent.
        db::Transaktion t(datei, true);
        EXPECT_EQ(wert(datei, "PRAGMA foreign_keys").toInt(), 0);
        ausfuehren(datei, "INSERT INTO c VALUES (7)");
        EXPECT_EQ(fehlernummerVon([&] { t.commit(); }), 3201);
    }
    {
        db::Transaktion t(datei);
        // SQLite ignores a change of the foreign key setting inside a running transaction, so an
        // inner one cannot switch them off and is refused.
        EXPECT_EQ(fehlernummerVon([&] { db::Transaktion innen(datei, true); }), 3000);
    }
    // Only the 1 from before is left: the refused commit stored nothing, and the setting is on
    // again.
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM c").toInt(), 1);
    EXPECT_EQ(wert(datei, "PRAGMA foreign_keys").toInt(), 1);
}

TEST_F(DatenbankTest, FileHeldByAnotherProcessIsLocked) {
    const QString datei = neueDatenbank();
    ausfuehren(datei, "CREATE TABLE t (a INTEGER)");
    // Without a waiting time a locked file fails at once, which keeps the test short.
    ausfuehren(datei, "PRAGMA busy_timeout = 0");
    sqlite3* andere = nullptr;
    ASSERT_EQ(sqlite3_open_v2(datei.toUtf8().constData(), &andere, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // The exclusive lock shuts out readers as well as writers, so the insert and the count below
    // give the same error.
    ASSERT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(fehlernummerVon([&] { ausfuehren(datei, "INSERT INTO t VALUES (1)"); }), 3211);
    EXPECT_EQ(fehlernummerVon([&] { wert(datei, "SELECT count(*) FROM t"); }), 3211);
    // The operator learns which file waits for another program.
    try {
        ausfuehren(datei, "INSERT INTO t VALUES (1)");
    } catch (const Fehler& fehler) {
        EXPECT_EQ(fehler.beschreibung(),
                  QStringLiteral("Die Datei '%1' ist von einem anderen Programm gesperrt")
                      .arg(QDir::toNativeSeparators(datei)));
    }
    sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(andere);
    // The same connection works again once the lock is gone; an error thrown here would fail the
    // test.
    ausfuehren(datei, "INSERT INTO t VALUES (1)");
}

// A program killed inside a transaction loses that transaction and nothing committed before it;
// the file stays sound, and once closed again it is one file without a journal beside it.
// The program's own files keep a write-ahead log, other files (the linked database on a share)
// a rollback journal; every commit waits for the disk (synchronous 2), except those to a held-back
// log outside a Dauerhaft (1), and a transaction running while that changes gets it at its end.
TEST_F(DatenbankTest, JournalNachDemOrtDerDatei) {
    const QString fremd = neueDatenbank(QStringLiteral("fremd.mdb"));
    const auto sync = [&] { return wert(fremd, "PRAGMA synchronous").toInt(); };
    EXPECT_EQ(wert(fremd, "PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    EXPECT_EQ(sync(), 2);
    // The call changes nothing for a file with a rollback journal: commits still wait for the
    // disk.
    db::rueckschreibenAufschieben(fremd, true);
    EXPECT_EQ(sync(), 2);
    // The journal is chosen when a file is opened, so the file must be closed before its folder
    // becomes the program's.
    db::alleSchliessen();
    anwendung::setProgrammordner(QFileInfo(fremd).absolutePath());
    EXPECT_EQ(wert(fremd, "PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    EXPECT_EQ(sync(), 2);
    db::rueckschreibenAufschieben(fremd, true);
    EXPECT_EQ(sync(), 1);
    {
        // Raises the level to 2 as long as it lives. It starts before the transaction, because
        // SQLite refuses to change this level inside one.
        const db::Dauerhaft dauerhaft(fremd);
        EXPECT_EQ(sync(), 2);
        db::Transaktion transaktion(fremd);
        { const db::Dauerhaft innen(fremd); }
        // The inner Dauerhaft has ended, but the outer one still holds the level; these objects
        // may therefore be nested.
        EXPECT_EQ(sync(), 2);
    }
    EXPECT_EQ(sync(), 1);
    {
        db::Transaktion transaktion(fremd);
        db::rueckschreibenAufschieben(fremd, false);
        // The file is let go inside the transaction, where the level cannot change, so it stays at
        // 1 until the commit and is 2 after it.
        EXPECT_EQ(sync(), 1);
        transaktion.commit();
    }
    EXPECT_EQ(sync(), 2);
}

TEST_F(DatenbankTest, KilledProgramLosesOnlyItsOpenTransaction) {
    const QString datei = neueDatenbank();
    anwendung::setProgrammordner(QFileInfo(datei).absolutePath());
    ausfuehren(datei, "CREATE TABLE punkte (takt INTEGER, wert INTEGER)");
    // An SQLite connection must not be carried across a fork, so parent and child each open their
    // own.
    db::alleSchliessen();
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // Five committed transactions of three rows each make the 15 rows that are counted below.
        for (int takt = 1; takt <= 5; ++takt) {
            db::Transaktion t(datei);
            for (int i = 0; i < 3; ++i)
                ausfuehren(datei, "INSERT INTO punkte VALUES (?, ?)", {takt, i});
            t.commit();
        }
        // Stays open on purpose. The kill signal runs no destructors, so nothing rolls this
        // transaction back or closes the file: the next opening has to cope with what is left on
        // the disk.
        db::Transaktion offen(datei);
        ausfuehren(datei, "INSERT INTO punkte VALUES (6, 0)");
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    // Makes sure that the child died by a signal; after an orderly exit the counts below would say
    // nothing about a crash.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(wert(datei, "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM punkte").toInt(), 15);
    EXPECT_EQ(wert(datei, "SELECT max(takt) FROM punkte").toInt(), 5);
    // The last connection to close copies the log into the file and removes it.
    db::schliessen(datei);
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral("-wal")));
}

// A long log is copied back into the file by the commit that makes it long, unless the copy is
// held back: then the file stays as it was until the copy is let go.
TEST_F(DatenbankTest, LogWirdNachDemAufschubZurueckgeschrieben) {
    const QString datei = neueDatenbank();
    anwendung::setProgrammordner(QFileInfo(datei).absolutePath());
    db::alleSchliessen();
    ausfuehren(datei, "CREATE TABLE t (daten BLOB)");
    // Twelve blobs of 400 KiB are 4,915,200 bytes, a little more than the 4 MiB (4,194,304 bytes)
    // by which the file must grow below. Each insert is a commit of its own.
    const auto schreiben = [&] {
        for (int i = 0; i < 12; ++i)
            ausfuehren(datei, "INSERT INTO t VALUES (zeroblob(400 * 1024))");
    };
    const auto dateigroesse = [&] { return QFileInfo(datei).size(); };

    // Has to come before the inserts, or one of their commits could copy the log back by itself.
    db::rueckschreibenAufschieben(datei, true);
    const qint64 vorher = dateigroesse();
    schreiben();
    // New pages go to the log beside the file, so the file's own size shows whether they have been
    // copied back.
    EXPECT_EQ(dateigroesse(), vorher);
    // Letting go copies the long log at once, without waiting for another commit.
    db::rueckschreibenAufschieben(datei, false);
    EXPECT_GT(dateigroesse(), vorher + 4 * 1024 * 1024);

    const qint64 zurueckgeschrieben = dateigroesse();
    schreiben();
    // The limit is lower than above, since the pages of the last inserts may still be in the log
    // when no further commit has copied them.
    EXPECT_GT(dateigroesse(), zurueckgeschrieben + 3 * 1024 * 1024);
    // Counts the rows of both rounds, whether their pages are in the file or still in the log.
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM t").toInt(), 24);
}

// A log that grew long while held back is copied back beside the window when the files go to
// the disk: the file takes its pages, and the next commit writes the log from its start again, so
// that the log does not grow from weighing to weighing.
TEST_F(DatenbankTest, AufDiePlatteSchreibtEinLangesLogZurueck) {
    const QString datei = neueDatenbank();
    const QString log = datei + QStringLiteral("-wal");
    anwendung::setProgrammordner(QFileInfo(datei).absolutePath());
    db::alleSchliessen();
    ausfuehren(datei, "CREATE TABLE t (daten BLOB)");
    const auto groesse = [](const QString& pfad) { return QFileInfo(pfad).size(); };
    const auto schreiben = [&](int zeilen) {
        for (int i = 0; i < zeilen; ++i)
            ausfuehren(datei, "INSERT INTO t VALUES (zeroblob(400 * 1024))");
    };

    // Held back so that the twelve inserts stay in the log and only the call below can move them.
    db::rueckschreibenAufschieben(datei, true);
    const qint64 vorher = groesse(datei);
    schreiben(12);
    QObject kontext;
    bool fertig = false;
    db::aufDiePlatte({datei}, &kontext, [&](const std::optional<Fehler>&) { fertig = true; });
    // The callback must have run by the time this returns; the size of the file means nothing
    // before that.
    uhr::vorstellen(0);
    ASSERT_TRUE(fertig);
    EXPECT_GT(groesse(datei), vorher + 4 * 1024 * 1024) << "the log was not copied back";

    // Copying back does not shorten the log file. The next commit overwrites it from the
    // beginning, and one blob of 400 KiB fits into the space of twelve, so the size must stay the
    // same.
    const qint64 logGroesse = groesse(log);
    schreiben(1);
    EXPECT_EQ(groesse(log), logGroesse) << "the log goes on growing";
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM t").toInt(), 13);
}

namespace {

// A file layer over the engine's own that counts the syncs of write-ahead logs, can hold them
// until let go, and can fail them.
struct Syncschicht {
    // The layer's state is static because SQLite calls plain functions that carry no object, so
    // only one Syncschicht may exist at a time. Being static, the tables also stay valid for
    // connections that are closed after the object is gone.
    static inline sqlite3_vfs* unten = nullptr;
    static inline sqlite3_vfs schicht{};
    static inline sqlite3_io_methods methoden{};
    // Atomic like the error below, since the sync may run on another thread than the test that
    // reads and sets them.
    static inline std::atomic<int> logsyncs{0};
    static inline std::atomic<int> fehler{SQLITE_OK};
    // Holds syncs of the log while it is set and not yet fulfilled. It is not atomic, so it has to
    // be set before the sync can start.
    static inline std::shared_future<void> freigabe;

    struct Datei {
        // Must stay the first member: SQLite knows only a pointer to this part, which is cast back
        // to Datei. The engine's own file object lies directly behind the struct in the same
        // memory.
        sqlite3_file basis;
        sqlite3_file* unten;
        bool log;
    };
    static sqlite3_file* u(sqlite3_file* f) { return reinterpret_cast<Datei*>(f)->unten; }

    // Copies the default layer and replaces only the opening of files; deleting, looking up and
    // the rest go straight to the engine's functions. The file methods are forwarded one by one,
    // since each has to pass on the inner file object.
    Syncschicht() {
        unten = sqlite3_vfs_find(nullptr);
        schicht = *unten;
        schicht.zName = "syncschicht";
        // SQLite reserves this many bytes for each file: room for our struct and for the engine's
        // object behind it.
        schicht.szOsFile = int(sizeof(Datei)) + unten->szOsFile;
        schicht.pNext = nullptr;
        schicht.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* aus) {
            auto* d = reinterpret_cast<Datei*>(f);
            d->unten = reinterpret_cast<sqlite3_file*>(d + 1);
            // SQLite marks a write-ahead log by this flag at opening, so no file name needs to be
            // examined.
            d->log = (flags & SQLITE_OPEN_WAL) != 0;
            const int rc = unten->xOpen(unten, name, d->unten, flags, aus);
            // SQLite closes a file whenever its methods are set, even after a failed opening. Ours
            // are therefore set exactly when the engine has set its own, so that xClose has
            // something to pass on to.
            f->pMethods = d->unten->pMethods != nullptr ? &methoden : nullptr;
            return rc;
        };
        // Version 3 promises SQLite the shared memory and the mapped reading methods too, so all
        // of them have to be filled in below.
        methoden.iVersion = 3;
        methoden.xClose = [](sqlite3_file* f) { return u(f)->pMethods->xClose(u(f)); };
        methoden.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 ab) {
            return u(f)->pMethods->xRead(u(f), p, n, ab);
        };
        methoden.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 ab) {
            return u(f)->pMethods->xWrite(u(f), p, n, ab);
        };
        methoden.xTruncate = [](sqlite3_file* f, sqlite3_int64 g) {
            return u(f)->pMethods->xTruncate(u(f), g);
        };
        methoden.xSync = [](sqlite3_file* f, int art) {
            // Syncs of other files are neither held, counted nor failed.
            if (!reinterpret_cast<Datei*>(f)->log) return u(f)->pMethods->xSync(u(f), art);
            // Ends after 20 seconds at the latest, so a test that never lets go does not hang the
            // run.
            if (freigabe.valid()) freigabe.wait_for(std::chrono::seconds(20));
            // Counted after the wait, and also when the sync is then made to fail.
            ++logsyncs;
            // A set error is returned without any sync being done.
            return fehler != SQLITE_OK ? int(fehler) : u(f)->pMethods->xSync(u(f), art);
        };
        methoden.xFileSize = [](sqlite3_file* f, sqlite3_int64* g) {
            return u(f)->pMethods->xFileSize(u(f), g);
        };
        methoden.xLock = [](sqlite3_file* f, int a) { return u(f)->pMethods->xLock(u(f), a); };
        methoden.xUnlock = [](sqlite3_file* f, int a) { return u(f)->pMethods->xUnlock(u(f), a); };
        methoden.xCheckReservedLock = [](sqlite3_file* f, int* e) {
            return u(f)->pMethods->xCheckReservedLock(u(f), e);
        };
        methoden.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return u(f)->pMethods->xFileControl(u(f), op, a);
        };
        methoden.xSectorSize = [](sqlite3_file* f) { return u(f)->pMethods->xSectorSize(u(f)); };
        methoden.xDeviceCharacteristics = [](sqlite3_file* f) {
            return u(f)->pMethods->xDeviceCharacteristics(u(f));
        };
        // A write-ahead log needs the shared memory methods, through which its connections share
        // the index of the log.
        methoden.xShmMap = [](sqlite3_file* f, int s, int g, int w, void volatile** p) {
            return u(f)->pMethods->xShmMap(u(f), s, g, w, p);
        };
        methoden.xShmLock = [](sqlite3_file* f, int ab, int n, int a) {
            return u(f)->pMethods->xShmLock(u(f), ab, n, a);
        };
        methoden.xShmBarrier = [](sqlite3_file* f) { u(f)->pMethods->xShmBarrier(u(f)); };
        methoden.xShmUnmap = [](sqlite3_file* f, int l) {
            return u(f)->pMethods->xShmUnmap(u(f), l);
        };
        methoden.xFetch = [](sqlite3_file* f, sqlite3_int64 ab, int n, void** p) {
            return u(f)->pMethods->xFetch(u(f), ab, n, p);
        };
        methoden.xUnfetch = [](sqlite3_file* f, sqlite3_int64 ab, void* p) {
            return u(f)->pMethods->xUnfetch(u(f), ab, p);
        };
        // The statics outlive each object, so every new layer clears what the last test left in
        // them.
        logsyncs = 0;
        fehler = SQLITE_OK;
        freigabe = {};
        // The 1 makes this the default layer. It applies to files opened from now on; connections
        // already open keep the old one.
        sqlite3_vfs_register(&schicht, 1);
    }
    ~Syncschicht() {
        sqlite3_vfs_unregister(&schicht);
        // Makes the engine's own layer the default again, for the tests that follow.
        sqlite3_vfs_register(unten, 1);
    }
};

} // namespace

// A held-back log reaches the disk beside the window: the call returns while the sync still
// waits for the disk, the files are let go at once, and what follows runs on the window's thread
// once the log is on the disk, or with the error of a sync that failed.
TEST_F(DatenbankTest, AufDiePlatteWartetNebenDemFenster) {
    // Put in place first, so that the connection opened after alleSchliessen() goes through it.
    const Syncschicht schicht;
    const QString datei = neueDatenbank();
    anwendung::setProgrammordner(QFileInfo(datei).absolutePath());
    db::alleSchliessen();
    ausfuehren(datei, "CREATE TABLE t (wert INTEGER)");
    db::rueckschreibenAufschieben(datei, true);
    ausfuehren(datei, "INSERT INTO t VALUES (1)");
    // Earlier commits may have synced the log already, so only the difference counts.
    const int vorher = Syncschicht::logsyncs;

    std::promise<void> loslassen;
    // Set before the call, so that the sync is sure to meet it and wait.
    Syncschicht::freigabe = loslassen.get_future().share();
    QObject kontext;
    // The outer optional tells whether the callback has run, the inner one whether it brought an
    // error.
    std::optional<std::optional<Fehler>> ergebnis;
    db::aufDiePlatte({datei}, &kontext, [&](std::optional<Fehler> f) { ergebnis = f; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ergebnis.has_value()) << "nothing is shown as done before the disk has it";
    // The 2 shows that the file is no longer held back, and the answer itself that the connection
    // can be used while the sync still waits.
    EXPECT_EQ(wert(datei, "PRAGMA synchronous").toInt(), 2);
    loslassen.set_value();
    uhr::vorstellen(0);
    ASSERT_TRUE(ergebnis.has_value());
    EXPECT_FALSE(ergebnis->has_value());
    // One sync of the log is enough for the whole call.
    EXPECT_EQ(Syncschicht::logsyncs, vorher + 1);

    // The first call has let the file go, so it has to be held back again before the next commit.
    db::rueckschreibenAufschieben(datei, true);
    ausfuehren(datei, "INSERT INTO t VALUES (2)");
    // An empty future means no waiting, so the second sync runs straight into the error.
    Syncschicht::freigabe = {};
    Syncschicht::fehler = SQLITE_IOERR_FSYNC;
    // Cleared so that the outcome of the first call cannot pass for that of the second.
    ergebnis.reset();
    db::aufDiePlatte({datei}, &kontext, [&](std::optional<Fehler> f) { ergebnis = f; });
    uhr::vorstellen(0);
    ASSERT_TRUE(ergebnis.has_value());
    EXPECT_TRUE(ergebnis->has_value()) << "a failed sync is told";
    // Put back before the end of the test, so that closing the file does not run into the error.
    Syncschicht::fehler = SQLITE_OK;
}
