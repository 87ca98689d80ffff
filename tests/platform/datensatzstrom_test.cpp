#include "datenbankfixture.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/ordnungsbereich.h"
#include "platform/prozesszustand.h"
#include "platform/schemaobjekte.h"
#include "platform/teilzaehlung.h"
#include "platform/zeilenquelle.h"
#include "platform/zeilenspeicher.h"
#include "support/anweisungsmitschrift.h"
#include "support/fremdesprogramm.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <future>
#include <sqlite3.h>
#include <thread>

using db::ausfuehren;
using db::wert;

namespace {

constexpr int zeilen = 100000;

// A table of 100,000 rows whose numbers n run from 1 upwards, read in descending order, so that
// the order comes from a sort and not from the table.
class DatensatzstromTest : public DatenbankTest {
protected:
    void SetUp() override {
        datei = neueDatenbank();
        ausfuehren(datei, "CREATE TABLE t (k INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER, "
                          "text VARCHAR(20))");
        ausfuehren(datei, QStringLiteral("WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                         "FROM z WHERE n < %1) INSERT INTO t (n, text) SELECT n, "
                                         "'Zeile ' || n FROM z")
                              .arg(zeilen));
    }

    QString datei;
    const QString abfrage = QStringLiteral("SELECT * FROM t ORDER BY n DESC");
};

} // namespace

TEST_F(DatensatzstromTest, HoldsOnlyTheRowsItHasRead) {
    Datensatzgruppe rs(datei, abfrage);
    EXPECT_EQ(rs.field("n").toInt(), zeilen);
    EXPECT_LT(rs.geleseneZeilen(), 100);
    for (int i = 0; i < 150; ++i)
        rs.moveNext();
    EXPECT_EQ(rs.field("n").toInt(), zeilen - 150);
    EXPECT_GT(rs.geleseneZeilen(), 0);
    EXPECT_LT(rs.geleseneZeilen(), 300);

    // The count does not read the rows.
    EXPECT_EQ(rs.recordCount(), zeilen);
    EXPECT_LT(rs.geleseneZeilen(), 300);

    // Backwards through the rows held, and to a bookmark, without reading more.
    const int zeichen = rs.bookmark();
    rs.moveFirst();
    rs.setBookmark(zeichen);
    rs.movePrevious();
    EXPECT_EQ(rs.field("n").toInt(), zeilen - 149);
    EXPECT_LT(rs.geleseneZeilen(), 300);

    // The move to the last row reads the keys, not the rows.
    rs.moveLast();
    EXPECT_EQ(rs.field("n").toInt(), 1);
    EXPECT_EQ(rs.absolutePosition(), zeilen - 1);
    EXPECT_LT(rs.geleseneZeilen(), 300);
    EXPECT_EQ(rs.recordCount(), zeilen);

    // Looking at every row keeps a bounded number of them.
    int groesste = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ASSERT_EQ(rs.field("n").toInt(), zeilen - rs.absolutePosition());
        groesste = std::max(groesste, rs.geleseneZeilen());
    }
    EXPECT_LT(groesste, 5000);
    EXPECT_EQ(rs.wertAn(7, rs.spaltenindex("text")).toString(),
              QStringLiteral("Zeile %1").arg(zeilen - 7));
}

// A key set reads a row's values when it is looked at: a row changed by a raw statement in
// between shows its new values, one deleted is passed over and no longer counted.
TEST_F(DatensatzstromTest, ValuesAreReadByKeyWhenLookedAt) {
    Datensatzgruppe rs(datei, abfrage);
    ausfuehren(datei, "UPDATE t SET text = 'neu' WHERE n = 1");
    ausfuehren(datei, "DELETE FROM t WHERE n = 2");
    rs.moveLast();
    EXPECT_EQ(rs.field("text").toString(), QStringLiteral("neu"));
    rs.movePrevious();
    EXPECT_EQ(rs.field("n").toInt(), 3);
    EXPECT_EQ(rs.absolutePosition(), zeilen - 3);
    EXPECT_EQ(rs.recordCount(), zeilen - 1);
}

// An aggregate is one row of its own, read once and not by key: over no rows it still counts 0.
TEST_F(DatensatzstromTest, AggregateIsReadOnce) {
    for (const char* filter : {"n > 0", "n < 0"}) {
        Datensatzgruppe rs(datei, QStringLiteral("SELECT Sum(n) AS summe, Count(n) AS anzahl, "
                                                 "Max(n) AS hoechste FROM t WHERE %1")
                                      .arg(QString::fromLatin1(filter)));
        const bool leer = QByteArray(filter) == "n < 0";
        EXPECT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.field("anzahl").toInt(), leer ? 0 : zeilen);
        EXPECT_FALSE(rs.field("anzahl").isNull());
        EXPECT_EQ(rs.field("summe").isNull(), leer);
        EXPECT_EQ(rs.field("hoechste").toInt(), leer ? 0 : zeilen);
        EXPECT_THROW(rs.edit(), Fehler);
    }
    // An aggregate in a subquery of the condition leaves the rows those of the table.
    Datensatzgruppe rs(datei, "SELECT * FROM t WHERE n > (SELECT Max(n) - 3 FROM t) ORDER BY n");
    EXPECT_EQ(rs.recordCount(), 3);
    rs.edit();
    rs.setField("text", QStringLiteral("oben"));
    rs.update();
    EXPECT_EQ(wert(datei, "SELECT text FROM t WHERE n = 99998").toString(), QStringLiteral("oben"));
}

// A table whose row keys a VACUUM may number anew is not read by key: its rows are kept, each
// once, also where the cursor reopened after the VACUUM finds one row fewer before it.
TEST_F(DatensatzstromTest, TableWithoutAnIntegerKeyKeepsItsRows) {
    ausfuehren(datei, "CREATE TABLE o (n INTEGER, text VARCHAR(20))");
    ausfuehren(datei, "INSERT INTO o SELECT n, text FROM t WHERE n <= 1000");
    Datensatzgruppe rs(datei, "SELECT * FROM o ORDER BY n DESC");
    ausfuehren(datei, "DELETE FROM o WHERE n = 1000");
    ausfuehren(datei, "VACUUM");
    int erwartet = 999;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ASSERT_EQ(rs.field("n").toInt(), erwartet--);
    EXPECT_EQ(erwartet, 0);
    rs.moveLast();
    EXPECT_EQ(rs.geleseneZeilen(), 1000) << "the deleted row keeps its place";
    rs.edit();
    rs.setField("text", QStringLiteral("unten"));
    rs.update();
    EXPECT_EQ(wert(datei, "SELECT text FROM o WHERE n = 1").toString(), QStringLiteral("unten"));
}

// A query with a limit is not read by key: it keeps the rows it read, in its own order.
TEST_F(DatensatzstromTest, QueryWithALimitKeepsItsRows) {
    Datensatzgruppe rs(datei, "SELECT * FROM t ORDER BY n DESC LIMIT 100");
    rs.moveLast();
    EXPECT_EQ(rs.field("n").toInt(), zeilen - 99);
    EXPECT_EQ(rs.geleseneZeilen(), 100);
    EXPECT_EQ(rs.recordCount(), 100);
    rs.edit();
    rs.setField("text", QStringLiteral("geändert"));
    rs.update();
    EXPECT_EQ(
        wert(datei, QStringLiteral("SELECT text FROM t WHERE n = %1").arg(zeilen - 99)).toString(),
        QStringLiteral("geändert"));
}

// A join has no row keys: it holds a few pieces of its rows by position, reaches a far row
// without reading those between, and counts and sums its rows in the engine.
TEST_F(DatensatzstromTest, JoinHoldsAFewPiecesOfItsRows) {
    const QString verbund =
        QStringLiteral("SELECT a.n, b.text FROM t AS a JOIN t AS b ON b.k = a.k ORDER BY a.n DESC");
    Datensatzgruppe rs(datei, verbund);
    const int n = rs.spaltenindex("n");
    EXPECT_EQ(rs.field("n").toInt(), zeilen);
    // Past the end and back: the count places the end.
    EXPECT_FALSE(rs.zeileVorhanden(zeilen + 500));
    EXPECT_TRUE(rs.vollstaendigGelesen());
    EXPECT_EQ(rs.wertAn(zeilen - 1, n).toInt(), 1);
    EXPECT_EQ(rs.wertAn(zeilen / 2, rs.spaltenindex("text")).toString(),
              QStringLiteral("Zeile %1").arg(zeilen - zeilen / 2));
    EXPECT_LT(rs.geleseneZeilen(), 300);

    Datensatzgruppe spaet(datei, verbund);
    spaet.moveLast();
    EXPECT_EQ(spaet.absolutePosition(), zeilen - 1);
    // Backwards over the beginning of a piece.
    for (int i = 1; i <= 200; ++i) {
        spaet.movePrevious();
        ASSERT_EQ(spaet.field("n").toInt(), 1 + i);
    }
    EXPECT_LT(spaet.geleseneZeilen(), 300);

    Datensatzgruppe vorwaerts(datei, verbund);
    int groesste = 0;
    int erwartet = zeilen;
    for (; !vorwaerts.eof(); vorwaerts.moveNext()) {
        ASSERT_EQ(vorwaerts.field("n").toInt(), erwartet--);
        groesste = std::max(groesste, vorwaerts.geleseneZeilen());
    }
    EXPECT_EQ(erwartet, 0);
    EXPECT_LT(groesste, 300);

    const Zeilenquelle::Gesamt gesamt = vorwaerts.gesamt({n});
    EXPECT_EQ(gesamt.anzahl, zeilen);
    EXPECT_EQ(gesamt.summen, QVector<double>{wert(datei, "SELECT sum(n) FROM t").toDouble()});
}

TEST_F(DatensatzstromTest, CloneSharesTheRowsRead) {
    Datensatzgruppe rs(datei, abfrage);
    Datensatzgruppe klon = rs;
    for (int i = 0; i < 1000; ++i)
        klon.moveNext();
    EXPECT_EQ(klon.field("n").toInt(), zeilen - 1000);
    EXPECT_EQ(rs.geleseneZeilen(), klon.geleseneZeilen());
    EXPECT_EQ(rs.field("n").toInt(), zeilen);
    EXPECT_EQ(rs.wertAn(1000, rs.spaltenindex("N")).toInt(), zeilen - 1000);
    EXPECT_EQ(rs.spaltenindex("fehlt"), -1);
}

// Writes while rows are still unread: the count stays that of the query plus the rows added,
// and a row added here is not met a second time when the cursor reaches it.
TEST_F(DatensatzstromTest, EditsAndAdditionsWhileRowsAreUnread) {
    Datensatzgruppe rs(datei, "SELECT * FROM t");
    rs.moveNext();
    rs.deleteRecord();
    rs.moveNext();
    rs.edit();
    rs.setField("text", QStringLiteral("geändert"));
    rs.update();
    rs.addNew();
    rs.setField("n", 0);
    rs.update();
    EXPECT_EQ(rs.field("text").toString(), QStringLiteral("geändert"));
    EXPECT_EQ(rs.recordCount(), zeilen);
    EXPECT_LT(rs.geleseneZeilen(), 100);

    int gezaehlt = 0;
    int nullen = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++gezaehlt;
        if (rs.field("n").toInt() == 0) ++nullen;
    }
    EXPECT_EQ(gezaehlt, zeilen);
    EXPECT_EQ(nullen, 1);
    EXPECT_EQ(rs.recordCount(), zeilen);
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM t").toInt(), zeilen);
}

// A row another writer added joins the set by its key while the keys are still unread: the moves
// to the last row and from it reach it without reading the keys on, and the step back from it
// to the query's own last row reads them.
TEST_F(DatensatzstromTest, RowTakenInByKeyIsReachedWithoutReadingOn) {
    Datensatzgruppe rs(datei, abfrage);
    Datensatzgruppe klon = rs;
    klon.moveNext();
    ausfuehren(datei, "INSERT INTO t (n, text) VALUES (0, 'neu')");
    const qint64 schluessel = wert(datei, "SELECT max(k) FROM t").toLongLong();
    ASSERT_TRUE(rs.aufnehmen(schluessel));
    EXPECT_FALSE(rs.aufnehmen(schluessel));
    rs.moveLast();
    EXPECT_EQ(rs.field("text").toString(), QStringLiteral("neu"));
    EXPECT_FALSE(rs.vollstaendigGelesen());
    EXPECT_EQ(rs.absolutePosition(), zeilen);
    klon.setBookmark(rs.bookmark());
    EXPECT_EQ(klon.field("n").toInt(), 0);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    EXPECT_EQ(rs.field("n").toInt(), 0);
    EXPECT_FALSE(rs.vollstaendigGelesen());

    rs.movePrevious();
    EXPECT_EQ(rs.field("n").toInt(), 1);
    EXPECT_TRUE(rs.vollstaendigGelesen());
    EXPECT_EQ(rs.absolutePosition(), zeilen - 1);
    EXPECT_EQ(klon.field("n").toInt(), 0);
    EXPECT_EQ(rs.recordCount(), zeilen + 1);
}

// Read to its end, the set takes in by its key a row another writer added when its condition holds
// the row and the set does not: a key beyond every key read, or one below them. Each stands where
// the order puts it, among the rows of its value as the newer or older row.
TEST_F(DatensatzstromTest, RowTakenInByKeyAfterEveryKeyWasRead) {
    Datensatzgruppe rs(datei, "SELECT * FROM t WHERE n > 10 ORDER BY n DESC");
    rs.moveLast();
    ASSERT_TRUE(rs.vollstaendigGelesen());
    const qint64 hoechster = wert(datei, "SELECT max(k) FROM t").toLongLong();
    ausfuehren(datei, "INSERT INTO t (n, text) VALUES (20, 'dahinter'), (5, 'ausgenommen')");
    ausfuehren(datei, "INSERT INTO t (k, n, text) VALUES (0, 30, 'davor')");
    const struct {
        qint64 schluessel;
        bool aufgenommen;
    } faelle[] = {
        {hoechster, false}, {hoechster - 5, false}, {hoechster + 1, true}, {hoechster + 2, false},
        {0, true},          {hoechster + 1, false}};
    for (const auto& fall : faelle)
        EXPECT_EQ(rs.aufnehmen(fall.schluessel), fall.aufgenommen) << fall.schluessel;
    QStringList erwartet;
    for (int n = zeilen; n > 10; --n) {
        if (n == 30) erwartet << QStringLiteral("davor");
        erwartet << QString::number(n);
        if (n == 20) erwartet << QStringLiteral("dahinter");
    }
    QStringList gegangen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        gegangen << (rs.field("text").toString().startsWith(u'd') ? rs.field("text").toString()
                                                                  : rs.field("n").toString());
    EXPECT_EQ(gegangen, erwartet);
    rs.moveLast();
    EXPECT_EQ(rs.field("n").toInt(), 11);
    EXPECT_EQ(rs.recordCount(), zeilen - 10 + 2);
}

// Closing the connection (a backup releases the file) ends the cursor's statement; the record
// set goes on behind the rows it has read.
TEST_F(DatensatzstromTest, ContinuesAfterTheConnectionWasClosed) {
    Datensatzgruppe rs(datei, abfrage);
    for (int i = 0; i < 500; ++i)
        rs.moveNext();
    db::schliessen(datei);
    int erwartet = zeilen - 500;
    for (; !rs.eof(); rs.moveNext())
        ASSERT_EQ(rs.field("n").toInt(), erwartet--);
    EXPECT_EQ(erwartet, 0);
}

// Reopened after its statement was ended, the key cursor goes on behind the last row it read by a
// range on the order's values, which the index finds, not by stepping over the rows before it;
// rows of the same values as that row, before and behind it, each come once; a Null value reached
// is a value like another. An order that is not a list of result columns, each ascending, reads
// the whole query again.
TEST_F(DatensatzstromTest, ReopensBehindItsLastRowByTheOrdersValues) {
    ausfuehren(datei, "CREATE TABLE g (k INTEGER PRIMARY KEY, gruppe INTEGER, n INTEGER, "
                      "h INTEGER)");
    // Groups of 100 rows, so that the cursor's batches of keys end in the middle of one; h is
    // Null in the first rows.
    ausfuehren(datei, "WITH RECURSIVE z(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM z WHERE n < "
                      "4999) INSERT INTO g (gruppe, n, h) SELECT n / 100, 4999 - n, "
                      "CASE WHEN n < 3000 THEN NULL ELSE n END FROM z");
    ausfuehren(datei, "CREATE INDEX g_gn ON g (gruppe, n)");
    ausfuehren(datei, "CREATE INDEX g_h ON g (h, n)");
    const struct {
        const char* ordnung;
        bool nachWerten;
    } faelle[] = {{"gruppe, n", true},
                  {"gruppe", true},
                  {"g.gruppe ASC, [n]", true},
                  {"h, n", true},
                  {"gruppe DESC, n", false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.ordnung);
        const QString sql = QStringLiteral("SELECT * FROM g ORDER BY %1").arg(fall.ordnung);
        QList<qint64> erwartet;
        for (Datensatzgruppe alle(datei, sql); !alle.eof(); alle.moveNext())
            erwartet << alle.field("k").toLongLong();

        Datensatzgruppe rs(datei, sql);
        QList<qint64> gelesen;
        for (int i = 0; i < 1500; ++i, rs.moveNext())
            gelesen << rs.field("k").toLongLong();
        Anweisungsmitschrift mitschrift(datei);
        db::laufendeAbfragenBeenden(datei);
        for (; !rs.eof(); rs.moveNext())
            gelesen << rs.field("k").toLongLong();
        EXPECT_EQ(gelesen, erwartet);
        // Read again from the start: the keys without a range.
        const QRegularExpression vonVorn(QStringLiteral("^SELECT kelon_rowid(?!.*WHERE)"));
        EXPECT_EQ(mitschrift.anweisungen().filter(vonVorn).isEmpty(), fall.nachWerten)
            << mitschrift.anweisungen().join('\n').toStdString();
    }
}

TEST_F(DatensatzstromTest, RefreshReleasesTheOldRowsFirst) {
    Datenansicht ansicht;
    ansicht.setDatabaseName(datei);
    ansicht.setRecordSource(abfrage);
    ansicht.refresh();
    Datensatzgruppe alt = ansicht.recordset();
    alt.moveLast();
    EXPECT_EQ(alt.field("n").toInt(), 1);
    EXPECT_TRUE(alt.vollstaendigGelesen());
    // The keys are what a long list holds; its rows' values are the file's, a few pages.
    bool schluesselBeimLesen = true;
    QObject::connect(&ansicht, &Datenansicht::aktualisiert,
                     [&] { schluesselBeimLesen = alt.vollstaendigGelesen(); });
    ansicht.refresh();
    EXPECT_FALSE(schluesselBeimLesen);
    EXPECT_LT(ansicht.recordset().geleseneZeilen(), 100);
}

// A record set with rows still unread does not keep the schema from changing under it: a table
// rebuilt, a column and an index added. It reads on behind the rows it had.
TEST_F(DatensatzstromTest, SchemaChangesWhileRowsAreUnread) {
    Datensatzgruppe rs(datei, abfrage);
    for (int i = 0; i < 100; ++i)
        rs.moveNext();
    Schema schema(datei);
    schema.tabelleAnlegen("Kopf", {{"k", Feldtyp::Long, 0, true}});
    schema.indexAnlegen("Kopf", {"k", {"k"}, true, true});
    ausfuehren(datei, "UPDATE t SET n = n");
    schema.feldAnhaengen("t", {"Kopf", Feldtyp::Long});
    schema.indexAnlegen("t", {"n", {"n"}, false, false});
    schema.beziehungAnlegen({"KopfT", "Kopf", "t", "k", "Kopf"});
    int erwartet = zeilen - 100;
    for (; !rs.eof(); rs.moveNext())
        ASSERT_EQ(rs.field("n").toInt(), erwartet--);
    EXPECT_EQ(erwartet, 0);
}

namespace {

// The file in the program folder, with its write-ahead log, and another program that writes it.
class FremdschreiberTest : public DatensatzstromTest {
protected:
    void SetUp() override {
        DatensatzstromTest::SetUp();
        db::alleSchliessen();
        anwendung::setProgrammordner(QFileInfo(datei).absolutePath());
        ASSERT_EQ(wert(datei, "PRAGMA journal_mode").toString(), "wal");
    }

    // Another program's write: the statements in one commit.
    void fremd(const char* sql) const { fremdAusfuehren(datei, QString::fromUtf8(sql)); }
};

} // namespace

// A record set reads on through more than its first keys, so its statement is in progress when
// another program commits. The program's next write goes through (it met the file as that
// statement began it: 3211), and the record set reads on behind its rows, in the file as it is
// now: rows before it deleted or added do not shift it, a row ahead deleted is not read.
TEST_F(FremdschreiberTest, SchreibenNachFremdemCommitWaehrendGelesenWird) {
    Datensatzgruppe rs(datei, abfrage);
    for (int i = 0; i < 1500; ++i)
        rs.moveNext();
    fremd("BEGIN; DELETE FROM t WHERE n IN (99990, 99900, 99000, 98000); "
          "INSERT INTO t (n, text) VALUES (100001, 'neu'); COMMIT");
    ausfuehren(datei, "UPDATE t SET text = 'eigen' WHERE n = 5");
    db::Transaktion transaktion(datei);
    ausfuehren(datei, "UPDATE t SET text = 'eigen' WHERE n = 6");
    transaktion.commit();

    // The row added before those read comes once, behind the rows read before the commit.
    QList<int> gelesen;
    for (; !rs.eof(); rs.moveNext())
        gelesen << rs.field("n").toInt();
    EXPECT_EQ(gelesen.removeAll(100001), 1);
    int erwartet = zeilen - 1500;
    for (int n : std::as_const(gelesen)) {
        if (erwartet == 98000) --erwartet;
        ASSERT_EQ(n, erwartet--);
    }
    EXPECT_EQ(erwartet, 0);
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM t WHERE text = 'eigen'").toInt(), 2);
}

// The look for other programs' commits ends the statements in progress, which would keep the file
// as it was: a record set in the middle of its rows sees the other program's change and deletion.
TEST_F(FremdschreiberTest, FremderCommitWirdWaehrendGelesenWirdGefunden) {
    Datensatzgruppe rs(datei, abfrage);
    for (int i = 0; i < 1500; ++i)
        rs.moveNext();
    Datensatzgruppe naechste = rs;
    naechste.moveNext();
    ASSERT_EQ(rs.field("text").toString(), "Zeile 98500");
    fremd("UPDATE t SET text = 'fremd' WHERE n = 98500; DELETE FROM t WHERE n = 98499");

    Zeilenspeicher::alleFremdenPruefen();
    EXPECT_EQ(rs.field("text").toString(), "fremd");
    EXPECT_TRUE(naechste.aufGeloeschterZeile());
    rs.moveNext();
    EXPECT_EQ(rs.field("n").toInt(), 98498);
}

namespace {

// Counts the rows that the statements on a file's connection give while it lives, the
// statements that count, and the engine's steps of the statements ended meanwhile (an index entry
// walked over costs a few), those that count apart.
class Zeilenzaehler {
public:
    explicit Zeilenzaehler(const QString& datei) : m_handle(db::handle(datei)) {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_ROW | SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE,
                         &Zeilenzaehler::zaehlen, this);
    }
    ~Zeilenzaehler() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    int zeilen() const { return m_zeilen; }
    const QStringList& zaehlungen() const { return m_zaehlungen; }
    qint64 schritte() const { return m_schritte; }
    qint64 zaehlschritte() const { return m_zaehlschritte; }

private:
    static int zaehlen(unsigned art, void* kontext, void* anweisung, void*) {
        auto* zaehler = static_cast<Zeilenzaehler*>(kontext);
        auto* stmt = static_cast<sqlite3_stmt*>(anweisung);
        if (art == SQLITE_TRACE_ROW) {
            ++zaehler->m_zeilen;
            return 0;
        }
        const bool zaehlt = QString::fromUtf8(sqlite3_sql(stmt)).contains(QLatin1String("count("));
        if (art == SQLITE_TRACE_PROFILE)
            (zaehlt ? zaehler->m_zaehlschritte : zaehler->m_schritte) +=
                sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        else if (zaehlt)
            zaehler->m_zaehlungen << QString::fromUtf8(sqlite3_sql(stmt));
        return 0;
    }
    sqlite3* m_handle;
    int m_zeilen = 0;
    QStringList m_zaehlungen;
    qint64 m_schritte = 0;
    qint64 m_zaehlschritte = 0;
};

// Table p of 6,000 rows in a random order of keys, with an index for each order of the tests: two
// rows share every value; a is Null in every eighth pair, b in every fourth, and 'x' and 'X' are
// the same value.
void gemischteTabelle(const QString& datei) {
    ausfuehren(datei, "CREATE TABLE p (k INTEGER PRIMARY KEY, a INTEGER, b TEXT COLLATE NOCASE, "
                      "n INTEGER)");
    ausfuehren(datei, "WITH RECURSIVE z(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM z WHERE i < "
                      "5999) INSERT INTO p (a, b, n) SELECT NULLIF(i / 2 % 8, 0), CASE i / 2 % 4 "
                      "WHEN 0 THEN NULL WHEN 1 THEN 'x' WHEN 2 THEN 'X' ELSE 'y' END, i / 2 % 1000 "
                      "FROM z ORDER BY random()");
    ausfuehren(datei, "CREATE INDEX p_abn ON p (a, b, n)");
    ausfuehren(datei, "CREATE INDEX p_bn ON p (b, n)");
}

} // namespace

// Another program deletes rows the list has read, any number of them, and adds rows, before and
// behind the last one read, while the cursor that goes by the position is ended (the look for
// other programs' commits ends it): read on, the list holds every row of the file once, those it
// had not read in the file's order. Tables with and without keys by pages, with and without an
// order.
TEST_F(FremdschreiberTest, ReopenedByPositionLosesNoRowAnotherProgramLeftBehindIt) {
    // Whole batches of keys: the rows the list knows are those moved over.
    constexpr int gelesenAnzahl = 3 * 1024;
    const struct {
        const char* geloescht; // of the rows read: by the order n from 100000 down to 96929
        const char* tabelle;
        const char* abfrage;
    } faelle[] = {
        {"n > 99500", "k INTEGER PRIMARY KEY", "ORDER BY n DESC"},
        {"n BETWEEN 98000 AND 99023", "k INTEGER PRIMARY KEY", "ORDER BY n DESC"},
        {"n BETWEEN 96929 AND 99000", "k INTEGER PRIMARY KEY", "ORDER BY n DESC"},
        {"n > 96929", "k INTEGER PRIMARY KEY", "ORDER BY n DESC"},
        {"n > 96929", "k INTEGER PRIMARY KEY", "ORDER BY text DESC, n DESC"},
        {"n < 3000", "k INTEGER PRIMARY KEY", "WHERE n > 97000 OR n < 90000"},
        {"n BETWEEN 96929 AND 99000", "k INTEGER", "ORDER BY n DESC"},
        {"n = 100000", "k INTEGER", "ORDER BY n DESC"},
    };
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3")
                         .arg(fall.geloescht, fall.tabelle, fall.abfrage)
                         .toStdString());
        const QString tabelle = QStringLiteral("c%1").arg(++nummer);
        ausfuehren(
            datei,
            QStringLiteral("CREATE TABLE %1 (%2, n, text VARCHAR(20))").arg(tabelle, fall.tabelle));
        ausfuehren(datei, QStringLiteral("INSERT INTO %1 (rowid, k, n, text) SELECT k, k, n, "
                                         "printf('%08d', n) FROM t")
                              .arg(tabelle));
        const QString sql = QStringLiteral("SELECT * FROM %1 %2").arg(tabelle, fall.abfrage);
        Datensatzgruppe rs(datei, sql);
        QList<qint64> liste;
        for (int i = 0; i < gelesenAnzahl; ++i) {
            if (i > 0) rs.moveNext();
            liste << rs.field("k").toLongLong();
        }
        // Rows added before the last row read, right behind it, in the middle and at the end.
        const QString aenderung =
            QStringLiteral("DELETE FROM %1 WHERE %2; INSERT INTO %1 (rowid, k, n, text) VALUES "
                           "(200001, 200001, 99999.5, '00099999.5'), (200002, 200002, 97000.5, "
                           "'00097000.5'), (200003, 200003, 500.5, '00000500.5'), (200004, "
                           "200004, -1, '-0000001')")
                .arg(tabelle, fall.geloescht);
        fremd(aenderung.toUtf8().constData());
        db::laufendeAbfragenBeenden(datei);
        for (rs.moveNext(); !rs.eof(); rs.moveNext())
            liste << rs.field("k").toLongLong();

        QList<qint64> inDerDatei;
        for (Datensatzgruppe alle(datei, sql); !alle.eof(); alle.moveNext())
            inDerDatei << alle.field("k").toLongLong();
        const QSet<qint64> gelesen(liste.cbegin(), liste.cbegin() + gelesenAnzahl);
        QList<qint64> erwartet = liste.mid(0, gelesenAnzahl);
        for (qint64 k : std::as_const(inDerDatei))
            if (!gelesen.contains(k)) erwartet << k;
        EXPECT_EQ(liste.size(), erwartet.size());
        EXPECT_TRUE(liste == erwartet);
    }
}

// A row asked for by its key is placed by one count of the rows before it in the order, without
// reading their keys; those are read when a move or a bookmark reaches them, against the order
// from the placed row. Given the count of the query's rows, a row in the second half is placed by
// one count of the rows from it on: the last, the one before it (their twin), a row whose own
// value is Null in a later column of the order. Nulls (which come first), values the same as the
// row's or equal but for their case, and rows deleted before their keys were read each keep the
// place a plain ORDER BY gives them.
TEST_F(DatensatzstromTest, PlacesARowByTheCountOfTheRowsBeforeIt) {
    gemischteTabelle(datei);
    ausfuehren(datei, "CREATE TABLE vorher AS SELECT * FROM p");
    for (const char* ordnung : {"a, b, n", "b, n", "n", "b"}) {
        const QString sql = QStringLiteral("SELECT * FROM p ORDER BY %1").arg(ordnung);
        // The plain order's values at each place, and the keys of each run of the same values.
        QSqlQuery klar = db::sqliteAbfrage(
            datei, QStringLiteral("SELECT k, %1 FROM p ORDER BY %1").arg(ordnung));
        QList<qint64> schluessel;
        QStringList werte;
        while (klar.next()) {
            schluessel << klar.value(0).toLongLong();
            QStringList zeile;
            for (int s = 1; s < klar.record().count(); ++s)
                zeile << (klar.value(s).isNull() ? QStringLiteral("Null")
                                                 : klar.value(s).toString().toLower());
            werte << zeile.join(u'|');
        }
        // 3749 is the last of a = 4, whose b is Null, in the first order: most likely past the
        // middle by the sample.
        for (const auto& [stelle, anzahl] :
             std::initializer_list<std::pair<int, int>>{{1500, -1},
                                                        {3001, -1},
                                                        {5998, -1},
                                                        {5999, -1},
                                                        {1500, 6000},
                                                        {3749, 6000},
                                                        {5998, 6000},
                                                        {5999, 6000}}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2, count %3")
                             .arg(ordnung)
                             .arg(stelle)
                             .arg(anzahl)
                             .toStdString());
            Datensatzgruppe rs(datei, sql);
            int gefunden = -1;
            {
                // One count, the rows of the same values (which they are, then their keys, then
                // those before the gap), a batch of keys behind them and one before them, and the
                // pages of values read: not the rows before.
                const Zeilenzaehler zaehler(datei);
                gefunden = rs.positionVon(schluessel.at(stelle), anzahl);
                // The first row, read before the gap, and the row placed.
                Datensatzgruppe klon = rs;
                klon.moveFirst();
                EXPECT_EQ(werte.at(schluessel.indexOf(klon.field("k").toLongLong())), werte.at(0));
                klon.setBookmark(gefunden);
                EXPECT_EQ(klon.field("k").toLongLong(), schluessel.at(stelle));
                // A sample of 128 rows by key tells which side of the row is shorter.
                EXPECT_LT(zaehler.zeilen(),
                          2 * 1024 + 200 + 128 + 3 * werte.count(werte.at(stelle)));
                ASSERT_EQ(zaehler.zaehlungen().size(), 1);
                // The rows from a row near the end on are counted by ranges above its values.
                if (anzahl < 0 || stelle < 3000 || stelle > 5000) {
                    EXPECT_EQ(zaehler.zaehlungen().first().contains(QLatin1String(" < ")),
                              anzahl < 0 || stelle < 3000)
                        << zaehler.zaehlungen().first().toStdString();
                }
            }
            Anweisungsmitschrift mitschrift(datei);
            ASSERT_GE(gefunden, 0);
            EXPECT_EQ(werte.at(gefunden), werte.at(stelle));
            rs.setBookmark(gefunden);
            EXPECT_EQ(rs.field("k").toLongLong(), schluessel.at(stelle));

            // Two rows of the gap deleted before their keys are read leave it.
            const QList<qint64> geloescht{schluessel.at((1024 + stelle) / 2),
                                          schluessel.at(stelle - 3)};
            for (qint64 k : geloescht)
                ausfuehren(datei, QStringLiteral("DELETE FROM p WHERE k = %1").arg(k));
            QList<qint64> gelesen;
            QStringList gelesenWerte;
            const auto lesen = [&] {
                gelesen << rs.field("k").toLongLong();
                QStringList zeile;
                for (const QString& spalte : QString::fromLatin1(ordnung).split(u','))
                    zeile << (rs.field(spalte.trimmed()).isNull()
                                  ? QStringLiteral("Null")
                                  : rs.field(spalte.trimmed()).toString().toLower());
                gelesenWerte << zeile.join(u'|');
            };
            for (; !rs.bof(); rs.movePrevious())
                lesen();
            std::reverse(gelesen.begin(), gelesen.end());
            std::reverse(gelesenWerte.begin(), gelesenWerte.end());
            rs.setBookmark(gefunden);
            for (rs.moveNext(); !rs.eof(); rs.moveNext())
                lesen();
            QList<qint64> erwartet = schluessel;
            QStringList erwarteteWerte = werte;
            for (qint64 k : geloescht) {
                erwarteteWerte.removeAt(erwartet.indexOf(k));
                erwartet.removeOne(k);
            }
            EXPECT_EQ(gelesenWerte, erwarteteWerte);

            QList<qint64> sortiert = gelesen;
            std::sort(sortiert.begin(), sortiert.end());
            std::sort(erwartet.begin(), erwartet.end());
            EXPECT_EQ(sortiert, erwartet);
            EXPECT_TRUE(mitschrift.anweisungen().filter("OFFSET").isEmpty());
            ausfuehren(datei,
                       QStringLiteral("INSERT INTO p SELECT * FROM vorher WHERE k IN (%1, %2)")
                           .arg(geloescht.at(0))
                           .arg(geloescht.at(1)));
        }
    }
}

// A range on the order's column in the query's own condition (the list's date range under the
// date order) bounds the walk no further than the placed row's values do: a row near the end,
// placed by the count of the rows from it on, and one in the middle, by the count before it,
// cost no statement but that count a walk from the range's start or end, forward from the row
// and back into the gap above it.
TEST_F(DatensatzstromTest, RangeOfTheOrdersColumnInTheQueryBoundsNoWalk) {
    ausfuehren(datei, "CREATE INDEX t_n ON t (n)");
    const QString sql =
        QStringLiteral("SELECT * FROM t WHERE n >= 1 AND n <= %1 ORDER BY n").arg(zeilen);
    for (const auto& [n, anzahl] : {std::pair{zeilen - 10, zeilen}, std::pair{zeilen / 2, -1}}) {
        SCOPED_TRACE(QStringLiteral("n %1, count %2").arg(n).arg(anzahl).toStdString());
        const qint64 schluessel =
            wert(datei, QStringLiteral("SELECT k FROM t WHERE n = %1").arg(n)).toLongLong();
        const Zeilenzaehler zaehler(datei);
        {
            Datensatzgruppe rs(datei, sql);
            const int stelle = rs.positionVon(schluessel, anzahl);
            ASSERT_EQ(stelle, n - 1);
            rs.setBookmark(stelle);
            EXPECT_EQ(rs.field("n").toInt(), n);
            rs.movePrevious();
            EXPECT_EQ(rs.field("n").toInt(), n - 1);
            rs.setBookmark(stelle);
            rs.moveNext();
            EXPECT_EQ(rs.field("n").toInt(), n + 1);
        }
        // Some 2,000 keys and a page of values read; a walk over the range's 100,000 entries
        // takes several hundred thousand steps.
        EXPECT_LT(zaehler.schritte(), 60000);
        if (anzahl > 0) {
            EXPECT_LT(zaehler.zaehlschritte(), 1000);
        }
    }
}

// The places known from one to another, as the grid takes them in at once, leave out the rows
// deleted there: none, at either end, side by side, and outside the span asked for.
TEST_F(DatensatzstromTest, KnownPlacesLeaveOutTheDeletedRows) {
    const struct {
        QList<int> geloescht;
        int von;
        int bis;
        QList<int> stellen;
    } faelle[] = {
        {{}, 0, 5, {0, 1, 2, 3, 4}}, {{0, 4}, 0, 5, {1, 2, 3}}, {{2, 3}, 1, 6, {1, 4, 5}},
        {{0, 9}, 2, 5, {2, 3, 4}},   {{1, 2, 3}, 1, 4, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.geloescht));
        ausfuehren(datei, "DELETE FROM t");
        ausfuehren(datei, "INSERT INTO t (n) VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), "
                          "(10)");
        Datensatzgruppe rs(datei, QStringLiteral("SELECT * FROM t ORDER BY n"));
        rs.moveLast();
        for (int stelle : f.geloescht) {
            rs.setBookmark(stelle);
            rs.deleteRecord();
        }
        const Stellenfolge stellen = rs.bekanntePositionen(f.von, f.bis);
        QList<int> gelesen;
        for (qsizetype i = 0; i < stellen.size(); ++i)
            gelesen << stellen.at(i);
        EXPECT_EQ(gelesen, f.stellen);
    }
}

// A count split at fences in its stretches adds up to the count: on either side of a row first,
// in the middle, last, with a Null, under orders whose columns hold Nulls and values equal but for
// their case, with no fence, fences at every 500th and every 97th row (ties among them), and the
// parts counted on the program's connection and side by side on connections of their own.
TEST_F(DatensatzstromTest, CountInPartsAddsUpToTheCount) {
    gemischteTabelle(datei);
    const QString abfrage = QStringLiteral("SELECT rowid AS kelon_rowid, * FROM p");
    for (const QStringList& ordnung :
         {QStringList{"a", "b", "n"}, QStringList{"b", "n"}, QStringList{"n"}, QStringList{"b"}}) {
        QSqlQuery klar = db::sqliteAbfrage(
            datei, QStringLiteral("SELECT %1 FROM p ORDER BY %1").arg(ordnung.join(u',')));
        QList<QVariantList> reihe;
        while (klar.next()) {
            QVariantList werte;
            for (int s = 0; s < ordnung.size(); ++s)
                werte << klar.value(s);
            reihe << werte;
        }
        for (const int stelle : {0, 750, 2999, 3001, 5999}) {
            const QVariantList& werte = reihe.at(stelle);
            // Each row's stretch and fence value, as a sample gives them, in the order.
            const ordnungsbereich::Anweisung wahl = ordnungsbereich::stueckwahl(ordnung, werte);
            QSqlQuery probe = db::sqliteAbfrage(datei,
                                                QStringLiteral("SELECT %1 FROM (%2) ORDER BY %3")
                                                    .arg(wahl.sql, abfrage, ordnung.join(u',')),
                                                wahl.werte);
            QList<ordnungsbereich::Zaun> vorZaeune, abZaeune;
            while (probe.next()) {
                const bool vor = !probe.value(0).isNull();
                const int s = vor ? 0 : 2;
                if (!probe.value(s + 1).isNull())
                    (vor ? vorZaeune : abZaeune)
                        << ordnungsbereich::Zaun{probe.value(s).toInt(), probe.value(s + 1)};
            }
            for (const auto seite : {ordnungsbereich::Seite::vor, ordnungsbereich::Seite::ab}) {
                const ordnungsbereich::Anweisung ganz =
                    ordnungsbereich::zaehlen(abfrage, ordnung, werte, seite);
                const qint64 erwartet = wert(datei, ganz.sql, ganz.werte).toLongLong();
                const QList<ordnungsbereich::Zaun>& alle =
                    seite == ordnungsbereich::Seite::vor ? vorZaeune : abZaeune;
                for (const int schritt : {0, 500, 97}) {
                    SCOPED_TRACE(QStringLiteral("%1 at %2, side %3, every %4th row a fence")
                                     .arg(ordnung.join(u','))
                                     .arg(stelle)
                                     .arg(int(seite))
                                     .arg(schritt)
                                     .toStdString());
                    QList<ordnungsbereich::Zaun> zaeune;
                    for (qsizetype i = schritt - 1; schritt > 0 && i < alle.size(); i += schritt)
                        zaeune << alle.at(i);
                    const QList<ordnungsbereich::Anweisung> teile =
                        ordnungsbereich::zaehlenGeteilt(abfrage, ordnung, werte, seite, zaeune);
                    qint64 summe = 0;
                    for (const ordnungsbereich::Anweisung& teil : teile)
                        summe += wert(datei, teil.sql, teil.werte).toLongLong();
                    EXPECT_EQ(summe, erwartet);
                    EXPECT_EQ(teilzaehlung::zaehlen(datei, teile, 3), erwartet);
                }
            }
        }
    }
}

// Given the query's count, a row far from either end is placed by a count in parts on
// connections of their own, with no count on the program's connection, at the place a plain
// ORDER BY gives it, under every order, also a row first, last or among Nulls. Another program's
// commit while the connections begin their reads is counted by all or by none of them: the count
// begins again, and where commits come at every try the program's connection counts (in the
// state its list's cursor reads). Inside the program's own transaction, which the other
// connections do not see, the program's connection counts what it wrote.
TEST_F(FremdschreiberTest, PlacesARowByACountInPartsSideBySide) {
    gemischteTabelle(datei);
    teilzaehlung::lohntAbSetzen(1);
    const auto zurueck = qScopeGuard([] {
        teilzaehlung::lohntAbSetzen(std::nullopt);
        teilzaehlung::beiVerbindungSetzen({});
    });
    enum class Fall { Ruhig, EinFremderSchreibt, FremdeSchreibenImmer, EigeneTransaktion };
    int neu = 6000; // the keys after the table's, so that the sample spread over them hits
    for (const Fall fall : {Fall::Ruhig, Fall::EinFremderSchreibt, Fall::FremdeSchreibenImmer,
                            Fall::EigeneTransaktion}) {
        for (const char* ordnung : {"a, b, n", "b, n", "n"}) {
            for (const double anteil : {0.0, 0.3, 0.5, 0.7, 1.0}) {
                SCOPED_TRACE(QStringLiteral("case %1, %2 at %3")
                                 .arg(int(fall))
                                 .arg(ordnung)
                                 .arg(anteil)
                                 .toStdString());
                const QString sql = QStringLiteral("SELECT * FROM p ORDER BY %1").arg(ordnung);
                const qint64 anzahl = wert(datei, "SELECT count(*) FROM p").toLongLong();
                const qint64 gesucht =
                    wert(datei, QStringLiteral("SELECT k FROM p ORDER BY %1 LIMIT 1 OFFSET %2")
                                    .arg(ordnung)
                                    .arg(qint64(anteil * double(anzahl - 1))))
                        .toLongLong();
                Datensatzgruppe rs(datei, sql);
                // Each other program's row comes first in every order.
                int fremde = 0;
                teilzaehlung::beiVerbindungSetzen([&](int verbindung) {
                    if (fall == Fall::FremdeSchreibenImmer ||
                        (fall == Fall::EinFremderSchreibt && verbindung == 1 && fremde == 0)) {
                        ++fremde;
                        fremd(QStringLiteral("INSERT INTO p VALUES (%1, NULL, NULL, -1)")
                                  .arg(++neu)
                                  .toUtf8()
                                  .constData());
                    }
                });
                std::optional<db::Transaktion> eigene;
                if (fall == Fall::EigeneTransaktion) {
                    eigene.emplace(datei);
                    ausfuehren(
                        datei,
                        QStringLiteral("INSERT INTO p VALUES (%1, NULL, NULL, -1)").arg(++neu));
                }
                const Zeilenzaehler zaehler(datei);
                const int stelle = rs.positionVon(gesucht, int(anzahl + (eigene ? 1 : 0)));
                teilzaehlung::beiVerbindungSetzen({});
                const bool eigeneZaehlung =
                    fall == Fall::FremdeSchreibenImmer || fall == Fall::EigeneTransaktion;
                if (anteil > 0.0 && anteil < 1.0) {
                    EXPECT_EQ(zaehler.zaehlungen().size(), eigeneZaehlung ? 1 : 0)
                        << zaehler.zaehlungen().join(u'\n').toStdString();
                }
                // Among the rows of the same values (which the order leaves in any order of
                // their own) as the file holds them once the counts are done.
                QStringList werte;
                qsizetype gefunden = -1;
                QSqlQuery zeilen = db::sqliteAbfrage(
                    datei, QStringLiteral("SELECT k, %1 FROM p ORDER BY %1").arg(ordnung));
                while (zeilen.next()) {
                    QStringList zeile;
                    for (int s = 1; s < zeilen.record().count(); ++s)
                        zeile << (zeilen.value(s).isNull() ? QStringLiteral("Null")
                                                           : zeilen.value(s).toString().toLower());
                    if (zeilen.value(0).toLongLong() == gesucht) gefunden = werte.size();
                    werte << zeile.join(u'|');
                }
                ASSERT_GE(gefunden, 0);
                // The program's connection counts in the state its list's open cursor reads,
                // before the other program's rows, which come first.
                const qsizetype ungesehen = fall == Fall::FremdeSchreibenImmer ? fremde : 0;
                EXPECT_GE(stelle, werte.indexOf(werte.at(gefunden)) - ungesehen);
                EXPECT_LE(stelle, werte.lastIndexOf(werte.at(gefunden)) - ungesehen);
                rs.setBookmark(stelle);
                EXPECT_EQ(rs.field("k").toLongLong(), gesucht);
            }
        }
    }
}

// The connections of a count in parts open ahead, beside the calling thread, and the count takes
// them: ready before it, still opening when it comes (it waits for them), the file closed and
// replaced while they open (never read through them), one failing to open (its error, naming
// the file, goes to the log, and the count opens it anew), the process state reset while they
// open (it ends them).
TEST_F(FremdschreiberTest, OpensTheConnectionsOfACountAhead) {
    enum class Fall { Bereit, NochOffen, DateiErsetzt, OeffnenScheitert, Zurueckgesetzt };
    const QList<ordnungsbereich::Anweisung> teile = {
        {QStringLiteral("SELECT count(*) FROM t WHERE n <= ?"), {zeilen / 3}},
        {QStringLiteral("SELECT count(*) FROM t WHERE n > ? AND n <= ?"), {zeilen / 3, zeilen / 2}},
        {QStringLiteral("SELECT count(*) FROM t WHERE n > ?"), {zeilen / 2}}};
    QStringList protokoll;
    setFehlerprotokoll([&](const QString& zeile) { protokoll << zeile; });
    const auto zurueck = qScopeGuard([] {
        teilzaehlung::beimVorbereitenSetzen({});
        setFehlerprotokoll({});
    });
    for (const Fall fall : {Fall::Bereit, Fall::NochOffen, Fall::DateiErsetzt,
                            Fall::OeffnenScheitert, Fall::Zurueckgesetzt}) {
        SCOPED_TRACE(int(fall));
        protokoll.clear();
        teilzaehlung::getrennt(db::verbindungsname(datei));
        const qint64 anzahl = wert(datei, "SELECT count(*) FROM t").toLongLong();
        // The first connection waits until it is let go, from another thread.
        std::promise<void> los;
        const std::shared_future<void> losGelassen = los.get_future().share();
        std::atomic<int> geoeffnet = 0;
        teilzaehlung::beimVorbereitenSetzen([&, losGelassen](int verbindung) {
            if (fall != Fall::Bereit && verbindung == 0) losGelassen.wait();
            if (fall == Fall::OeffnenScheitert && verbindung == 1)
                throw std::runtime_error("disk I/O error");
            ++geoeffnet;
        });
        teilzaehlung::vorbereiten(datei);
        teilzaehlung::vorbereiten(datei); // opens none more
        std::thread lassen([&] { los.set_value(); });
        const auto nachLassen = qScopeGuard([&] { lassen.join(); });
        qint64 erwartet = anzahl;
        if (fall == Fall::DateiErsetzt) {
            // The file closes and another one with fewer rows takes its place.
            const QString neu = datei + QStringLiteral(".neu");
            QFile::remove(neu);
            ausfuehren(datei, QStringLiteral("VACUUM INTO '%1'").arg(neu));
            db::schliessen(datei);
            ASSERT_TRUE(QFile::remove(datei));
            ASSERT_TRUE(QFile::rename(neu, datei));
            ausfuehren(datei, "DELETE FROM t WHERE n % 2 = 0");
            erwartet = wert(datei, "SELECT count(*) FROM t").toLongLong();
        }
        if (fall == Fall::Zurueckgesetzt) prozesszustand::zuruecksetzen();
        EXPECT_EQ(teilzaehlung::zaehlen(datei, teile, teilzaehlung::verbindungen()), erwartet);
        if (fall == Fall::OeffnenScheitert) {
            ASSERT_EQ(protokoll.size(), 1);
            EXPECT_TRUE(protokoll.first().contains(datei + ": disk I/O error"))
                << protokoll.first().toStdString();
            protokoll.clear();
        }
        EXPECT_EQ(teilzaehlung::zaehlen(datei, teile, teilzaehlung::verbindungen()), erwartet);
        // Each connection opened ahead once, and none later again.
        const int vorbereitet = teilzaehlung::verbindungen() - (fall == Fall::OeffnenScheitert);
        EXPECT_EQ(geoeffnet, vorbereitet);
        EXPECT_TRUE(protokoll.isEmpty());
    }
}

// Under an order whose first column holds two values (the direction), a row is placed by a count
// in parts at its place wherever it stands among them: the last and the first of each value's
// rows, and one in the middle of each. From the last row of the first value, the rows from it on
// are the second value's, one stretch whose range column holds one value: the count goes the
// other way, where the sample's rows split it.
TEST_F(FremdschreiberTest, PlacesARowUnderAnOrderOfTwoValues) {
    ausfuehren(datei, "ALTER TABLE t ADD COLUMN r INTEGER");
    ausfuehren(datei, "UPDATE t SET r = n % 2");
    ausfuehren(datei, "CREATE INDEX t_rn ON t (r, n)");
    teilzaehlung::lohntAbSetzen(1);
    const auto zurueck = qScopeGuard([] { teilzaehlung::lohntAbSetzen(std::nullopt); });
    const QString sql = QStringLiteral("SELECT * FROM t ORDER BY r, n");
    for (const int n : {zeilen, 2, zeilen - 1, 1, zeilen / 2, zeilen / 2 + 1}) {
        SCOPED_TRACE(n);
        const qint64 schluessel =
            wert(datei, QStringLiteral("SELECT k FROM t WHERE n = %1").arg(n)).toLongLong();
        const int erwartet = n % 2 == 0 ? n / 2 - 1 : zeilen / 2 + n / 2;
        Datensatzgruppe rs(datei, sql);
        const int stelle = rs.positionVon(schluessel, zeilen);
        EXPECT_EQ(stelle, erwartet);
        rs.setBookmark(stelle);
        EXPECT_EQ(rs.field("n").toInt(), n);
    }
}

// Where the count before a row would walk many rows, the row is placed at once by the estimate of
// a sample and counted on a connection of its own: the program's connection counts nothing, the
// rows around the row and the first rows read right before the count comes, and once it came the
// row's rank is true, the rows before it read whole are the order's, and no bookmark moved. A
// listener hears where the empty places end, once. Another program's row written before the
// count came makes that count stale: the rank counts it. Rows at several ranks, so that the
// estimate misses on either side.
TEST_F(FremdschreiberTest, PlacesARowByAnEstimateAndCountsBeside) {
    // A scattered order of distinct values over an index.
    ausfuehren(datei, "UPDATE t SET n = k * 7919 % 100003");
    ausfuehren(datei, "CREATE INDEX t_n ON t (n)");
    Zeilenquelle::schaetzenAbSetzen(1);
    const auto zurueck = qScopeGuard([] { Zeilenquelle::schaetzenAbSetzen(std::nullopt); });
    const QString sql = QStringLiteral("SELECT * FROM t ORDER BY n");
    struct Fall {
        int rang;
        bool schreiben; // a row written meanwhile comes right before it
    };
    for (const Fall fall : {Fall{20000, false}, Fall{50391, false}, Fall{81234, true}}) {
        SCOPED_TRACE(fall.rang);
        QList<int> folge;
        {
            QSqlQuery alle = db::sqliteAbfrage(datei, "SELECT n FROM t ORDER BY n");
            while (alle.next())
                folge << alle.value(0).toInt();
        }
        const int n = folge.at(fall.rang);
        const qint64 schluessel =
            wert(datei, QStringLiteral("SELECT k FROM t WHERE n = %1").arg(n)).toLongLong();
        Datensatzgruppe rs(datei, sql);
        QList<std::pair<int, int>> gehoert;
        rs.beiLeerwechsel(&gehoert, [&](int, int alt, int neu) { gehoert.append({alt, neu}); });
        int stelle = -1;
        {
            const Anweisungsmitschrift mitschrift(datei);
            stelle = rs.positionVon(schluessel, zeilen);
            EXPECT_TRUE(mitschrift.zaehlungen().isEmpty())
                << mitschrift.zaehlungen().join('\n').toStdString();
        }
        ASSERT_GE(stelle, 0);
        EXPECT_TRUE(rs.geschaetzt());
        // Right before the row, as the program writes it.
        const double neu = n - 0.5;
        if (fall.schreiben)
            ausfuehren(datei,
                       QStringLiteral("INSERT INTO t (n, text) VALUES (%1, 'davor')").arg(neu));
        // Around the row and at the start, before the count.
        Datensatzgruppe zeiger = rs;
        zeiger.setBookmark(stelle);
        EXPECT_EQ(zeiger.field("n").toInt(), n);
        for (int i = 1; i <= 3; ++i) {
            zeiger.movePrevious();
            EXPECT_EQ(zeiger.field("n").toDouble(),
                      fall.schreiben ? (i == 1 ? neu : folge.at(fall.rang - i + 1))
                                     : folge.at(fall.rang - i));
        }
        zeiger.setBookmark(stelle);
        for (int i = 1; i <= 3; ++i) {
            zeiger.moveNext();
            EXPECT_EQ(zeiger.field("n").toInt(), folge.at(fall.rang + i));
        }
        zeiger.moveFirst();
        EXPECT_EQ(zeiger.field("n").toInt(), folge.at(0));
        // The count's thread wakes the program's: a generous stop that only ends a hang.
        for (int runde = 0; runde < 60000 && rs.geschaetzt(); ++runde) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        EXPECT_FALSE(rs.geschaetzt());
        EXPECT_LE(gehoert.size(), 1);
        rs.setBookmark(stelle);
        EXPECT_EQ(rs.field("n").toInt(), n);
        EXPECT_EQ(rs.absolutePosition(), fall.rang + (fall.schreiben ? 1 : 0));
        // Every row before it, read backwards from it.
        QList<double> davor;
        for (rs.movePrevious(); !rs.bof(); rs.movePrevious())
            davor.prepend(rs.field("n").toDouble());
        QList<double> erwartet(folge.cbegin(), folge.cbegin() + fall.rang);
        if (fall.schreiben) erwartet.append(neu);
        EXPECT_EQ(davor, erwartet);
        rs.beiLeerwechsel(&gehoert, {});
        if (fall.schreiben) ausfuehren(datei, "DELETE FROM t WHERE text = 'davor'");
    }
}
