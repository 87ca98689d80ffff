#include "datenbankfixture.h"
#include "platform/datenansicht.h"
#include "platform/datensatzgruppe.h"
#include "platform/schemaobjekte.h"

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
    EXPECT_GE(rs.geleseneZeilen(), 151);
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

    rs.moveLast();
    EXPECT_EQ(rs.field("n").toInt(), 1);
    EXPECT_EQ(rs.absolutePosition(), zeilen - 1);
    EXPECT_EQ(rs.geleseneZeilen(), zeilen);
    EXPECT_EQ(rs.recordCount(), zeilen);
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

TEST_F(DatensatzstromTest, RefreshReleasesTheOldRowsFirst) {
    Datenansicht ansicht;
    ansicht.setDatabaseName(datei);
    ansicht.setRecordSource(abfrage);
    ansicht.refresh();
    Datensatzgruppe alt = ansicht.recordset();
    alt.moveLast();
    EXPECT_EQ(alt.geleseneZeilen(), zeilen);
    int gehaltenBeimLesen = -1;
    QObject::connect(&ansicht, &Datenansicht::aktualisiert,
                     [&] { gehaltenBeimLesen = alt.geleseneZeilen(); });
    ansicht.refresh();
    EXPECT_EQ(gehaltenBeimLesen, 0);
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
