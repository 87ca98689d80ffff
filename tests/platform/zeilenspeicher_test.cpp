#include "datenbankfixture.h"
#include "platform/datenansicht.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/zeilenspeicher.h"
#include "support/anweisungsmitschrift.h"
#include "widgets/datengitter.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <sqlite3.h>

namespace {

// Two tables of four rows: one whose rows are read by key (its integer primary key), one whose
// rows a query keeps by position (no such key). A view and a grid show the first, or the second.
class ZeilenspeicherTest : public DatenbankTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        datei = neueDatenbank();
        db::ausfuehren(datei, "CREATE TABLE k (id INTEGER PRIMARY KEY, n INTEGER, text TEXT)");
        db::ausfuehren(datei, "CREATE TABLE p (n INTEGER, text TEXT)");
        for (const char* tabelle : {"k", "p"})
            for (int n = 1; n <= 4; ++n)
                db::ausfuehren(datei,
                               QStringLiteral("INSERT INTO %1 (n, text) VALUES (?, ?)")
                                   .arg(QLatin1String(tabelle)),
                               {n, QStringLiteral("alt %1").arg(n)});
        ansicht.setDatabaseName(datei);
        ansicht.setRecordSource(abfrage());
        gitter.spalteHinzufuegen({"n", "Nummer", 0, {}});
        gitter.spalteHinzufuegen({"text", "Text", 0, {}});
        gitter.setDatenansicht(&ansicht);
        gitter.resize(300, 400);
        gitter.show();
        ansicht.refresh();
        ereignisse();
    }

    QString abfrage() const {
        return QStringLiteral("SELECT * FROM %1 ORDER BY n").arg(QLatin1String(GetParam()));
    }
    QString zelle(int zeile) const { return gitter.model()->index(zeile, 1).data().toString(); }
    // The views hear of writes once the program is back in its event loop.
    static void ereignisse() { QCoreApplication::processEvents(); }

    QString datei;
    Datenansicht ansicht;
    Datengitter gitter;
};

} // namespace

// A write through one record set, and a raw statement, reach a clone, another record set on the
// same rows and the grid, which redraws the written row alone; a rollback brings the old values
// back everywhere.
TEST_P(ZeilenspeicherTest, EveryWriteReachesEveryView) {
    Datensatzgruppe& zeilen = ansicht.recordset();
    Datensatzgruppe klon = zeilen;
    klon.moveNext();
    Datensatzgruppe andere(datei, abfrage());
    andere.moveNext();
    ASSERT_EQ(zelle(1), "alt 2");
    QSignalSpy neuGezeichnet(gitter.model(), &QAbstractItemModel::dataChanged);

    zeilen.moveNext();
    zeilen.edit();
    zeilen.setField("text", QStringLiteral("neu 2"));
    zeilen.update();
    EXPECT_EQ(klon.field("text").toString(), "neu 2");
    EXPECT_EQ(andere.field("text").toString(), "neu 2");
    EXPECT_EQ(zelle(1), "neu 2");
    ereignisse();
    ASSERT_EQ(neuGezeichnet.size(), 1);
    EXPECT_EQ(neuGezeichnet.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(neuGezeichnet.at(0).at(1).toModelIndex().row(), 1);

    db::ausfuehren(
        datei,
        QStringLiteral("UPDATE %1 SET text = 'roh 3' WHERE n = 3").arg(QLatin1String(GetParam())));
    klon.moveNext();
    EXPECT_EQ(klon.field("text").toString(), "roh 3");
    EXPECT_EQ(zelle(2), "roh 3");

    {
        db::Transaktion transaktion(datei);
        db::ausfuehren(
            datei,
            QStringLiteral("UPDATE %1 SET text = 'verworfen'").arg(QLatin1String(GetParam())));
        EXPECT_EQ(zelle(3), "verworfen");
    }
    EXPECT_EQ(zelle(3), "alt 4");
    EXPECT_EQ(klon.field("text").toString(), "roh 3");
}

// A row deleted by any writer leaves every record set on it and the grid; a row added through
// the record set joins the grid's end.
TEST_P(ZeilenspeicherTest, DeletedAndAddedRowsReachTheGrid) {
    Datensatzgruppe klon = ansicht.recordset();
    db::ausfuehren(datei,
                   QStringLiteral("DELETE FROM %1 WHERE n = 2").arg(QLatin1String(GetParam())));
    EXPECT_EQ(klon.recordCount(), 3);
    ereignisse();
    ASSERT_EQ(gitter.model()->rowCount(), 3);
    EXPECT_EQ(zelle(1), "alt 3");

    Datensatzgruppe& zeilen = ansicht.recordset();
    zeilen.addNew();
    zeilen.setField("n", 5);
    zeilen.setField("text", QStringLiteral("neu 5"));
    zeilen.update();
    EXPECT_EQ(klon.recordCount(), 4);
    ereignisse();
    ASSERT_EQ(gitter.model()->rowCount(), 4);
    EXPECT_EQ(zelle(3), "neu 5");

    // A table emptied at once: every row leaves the record sets and the grid.
    db::ausfuehren(datei, QStringLiteral("DELETE FROM %1").arg(QLatin1String(GetParam())));
    EXPECT_EQ(klon.recordCount(), 0);
    ereignisse();
    EXPECT_EQ(gitter.model()->rowCount(), 0);
}

// A long list fetched to its end: a write redraws only the rows on the screen, so that it costs no
// pass over every row; a row written off the screen shows its new value when scrolled to, and
// one deleted there leaves the grid.
TEST_P(ZeilenspeicherTest, AWriteOffTheScreenShowsWhenScrolledTo) {
    {
        db::Transaktion transaktion(datei);
        for (int n = 5; n <= 600; ++n)
            db::ausfuehren(datei,
                           QStringLiteral("INSERT INTO %1 (n, text) VALUES (?, ?)")
                               .arg(QLatin1String(GetParam())),
                           {n, QStringLiteral("alt %1").arg(n)});
        transaktion.commit();
    }
    ansicht.refresh();
    ereignisse();
    while (gitter.model()->canFetchMore({}))
        gitter.model()->fetchMore({});
    ASSERT_EQ(gitter.model()->rowCount(), 600);
    QSignalSpy neuGezeichnet(gitter.model(), &QAbstractItemModel::dataChanged);

    db::ausfuehren(datei, QStringLiteral("UPDATE %1 SET text = 'neu' WHERE n IN (2, 500)")
                              .arg(QLatin1String(GetParam())));
    ereignisse();
    ASSERT_EQ(neuGezeichnet.size(), 1);
    EXPECT_EQ(neuGezeichnet.at(0).at(0).toModelIndex().row(), 1);
    gitter.tabelle()->scrollTo(gitter.model()->index(499, 1));
    ereignisse();
    EXPECT_EQ(zelle(499), "neu");

    db::ausfuehren(datei,
                   QStringLiteral("DELETE FROM %1 WHERE n = 300").arg(QLatin1String(GetParam())));
    ereignisse();
    ASSERT_EQ(gitter.model()->rowCount(), 599);
    EXPECT_EQ(zelle(299), "alt 301");
}

// Another connection's (another program's) commit is found through the file's data version:
// the open grid shows it.
TEST_P(ZeilenspeicherTest, OtherConnectionsCommitReachesAnOpenGrid) {
    ASSERT_EQ(zelle(0), "alt 1");
    sqlite3* fremd = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(datei).constData(), &fremd, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(fremd, 2000);
    const QByteArray sql = QStringLiteral("UPDATE %1 SET text = 'fremd' WHERE n = 1")
                               .arg(QLatin1String(GetParam()))
                               .toUtf8();
    EXPECT_EQ(sqlite3_exec(fremd, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(fremd);
    QSignalSpy neuGezeichnet(gitter.model(), &QAbstractItemModel::dataChanged);

    Zeilenspeicher::alleFremdenPruefen();
    EXPECT_EQ(zelle(0), "fremd");
    ereignisse();
    EXPECT_EQ(neuGezeichnet.size(), 1);
    EXPECT_EQ(ansicht.recordset().field("text").toString(), "fremd");
}

INSTANTIATE_TEST_SUITE_P(Tabellen, ZeilenspeicherTest, ::testing::Values("k", "p"));

namespace {

using SchluesselTest = ZeilenspeicherTest;

} // namespace

// Another program's deletion is found when the row is next read: the record set on it reads it
// deleted (3167, never a row of Nulls), its clones pass it over, and the grid lets it go once the
// program is back in its event loop, keeping its other marked rows.
TEST_P(SchluesselTest, FremdGeloeschteZeileWirdBeimLesenGefunden) {
    Datensatzgruppe& zeilen = ansicht.recordset();
    zeilen.moveNext();
    Datensatzgruppe klon = zeilen;
    gitter.selectionModel()->select(gitter.model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    gitter.selectionModel()->select(gitter.model()->index(3, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(gitter.auswahlreihenfolge(), (QList<int>{1, 3}));
    sqlite3* fremd = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(datei).constData(), &fremd, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(fremd, "DELETE FROM k WHERE n = 2", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(fremd);
    Zeilenspeicher::alleFremdenPruefen();

    try {
        zeilen.field("text");
        ADD_FAILURE() << "no error";
    } catch (const Fehler& fehler) {
        EXPECT_EQ(fehler.nummer(), fehlernummer::datensatzGeloescht);
    }
    EXPECT_TRUE(zeilen.aufGeloeschterZeile());
    EXPECT_FALSE(zeilen.hatAktuelleZeile());
    EXPECT_TRUE(klon.zeileGeloescht(1));
    EXPECT_EQ(klon.recordCount(), 3);
    zeilen.moveNext();
    EXPECT_EQ(zeilen.field("text").toString(), "alt 3");
    ereignisse();
    ASSERT_EQ(gitter.model()->rowCount(), 3);
    EXPECT_EQ(zelle(1), "alt 3");
    EXPECT_EQ(gitter.auswahlreihenfolge(), QList<int>{3});
}

// A row far down is found by its key, reading keys on to it; a key the query leaves out reads
// none.
TEST_P(SchluesselTest, PositionVonLiestBisZurZeile) {
    db::ausfuehren(datei, "WITH RECURSIVE z(n) AS (SELECT 5 UNION ALL SELECT n + 1 FROM z WHERE n "
                          "< 5000) INSERT INTO k (n, text) SELECT n, 'neu' FROM z");
    Datensatzgruppe zeilen(datei, "SELECT * FROM k WHERE n <> 17 ORDER BY n DESC");
    const qint64 siebzehn = db::wert(datei, "SELECT id FROM k WHERE n = 17").toLongLong();
    EXPECT_EQ(zeilen.positionVon(siebzehn), -1);
    EXPECT_FALSE(zeilen.vollstaendigGelesen());
    const int position =
        zeilen.positionVon(db::wert(datei, "SELECT id FROM k WHERE n = 3").toLongLong());
    ASSERT_EQ(position, 5000 - 3 - 1);
    zeilen.setBookmark(position);
    EXPECT_EQ(zeilen.field("n").toInt(), 3);
}

INSTANTIATE_TEST_SUITE_P(Tabellen, SchluesselTest, ::testing::Values("k"));

// Queries over the same columns of a table hold their rows' values once, whatever their
// condition: a list narrowed anew (a lookup list for each weighing shown) reads no row that
// another list holds, a write reaches both, and a column a query computes keeps its rows apart.
TEST_P(SchluesselTest, AbfragenUeberDieselbenSpaltenTeilenIhreZeilen) {
    const auto texte = [](Datensatzgruppe& zeilen) {
        QStringList gelesen;
        for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext())
            gelesen << zeilen.field("text").toString();
        return gelesen;
    };
    Datensatzgruppe schmal(datei, "SELECT * FROM k WHERE n >= 3 OR id = 1 ORDER BY text DESC");
    {
        const Anweisungsmitschrift mitschrift(datei);
        EXPECT_EQ(texte(schmal), (QStringList{"alt 4", "alt 3", "alt 1"}));
        EXPECT_TRUE(mitschrift.anweisungen().filter("kelon_rowid IN").isEmpty())
            << mitschrift.anweisungen().join('\n').toStdString();
    }
    db::ausfuehren(datei, "UPDATE k SET text = 'neu' WHERE n = 3");
    EXPECT_EQ(texte(ansicht.recordset()), (QStringList{"alt 1", "alt 2", "neu", "alt 4"}));
    EXPECT_EQ(texte(schmal), (QStringList{"alt 4", "neu", "alt 1"}));
    Datensatzgruppe berechnet(datei, "SELECT id, n, text || '!' AS text FROM k ORDER BY n");
    EXPECT_EQ(texte(berechnet), (QStringList{"alt 1!", "alt 2!", "neu!", "alt 4!"}));
    EXPECT_EQ(texte(schmal), (QStringList{"alt 4", "neu", "alt 1"}));
}
