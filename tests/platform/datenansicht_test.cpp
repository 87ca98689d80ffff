/*
 * Checks a data view that runs a query on a database file and reports its moves through two
 * signals. One signal asks before the current row is left and can cancel the move, the other tells
 * that a row has been reached. The fixture writes both into one list of strings, so the tests
 * compare the order of events as well as their number. Settings take effect only with a refresh,
 * which the tests therefore call first and whose events they mostly clear before the step they
 * examine.
 */
#include "datenbankfixture.h"
#include "platform/datenansicht.h"

using db::ausfuehren;

namespace {

class DatenansichtTest : public DatenbankTest {
protected:
    void SetUp() override {
        datei = neueDatenbank();
        ausfuehren(datei, "CREATE TABLE t (n INTEGER)");
        for (int n : {1, 2, 3})
            ausfuehren(datei, "INSERT INTO t VALUES (?)", {n});
        // Setting the file and the query reads nothing yet: the record set stays empty until
        // refresh().
        ansicht.setDatabaseName(datei);
        ansicht.setRecordSource("SELECT * FROM t ORDER BY n");
        QObject::connect(&ansicht, &Datenansicht::reposition,
                         [this] { ereignisse << QStringLiteral("reposition"); });
        // The handler answers through the pointer; the tests steer that answer with
        // abbrechenBeiValidate, which is read anew at each signal.
        QObject::connect(&ansicht, &Datenansicht::validate, [this](int aktion, bool* abbrechen) {
            ereignisse << QStringLiteral("validate %1").arg(aktion);
            *abbrechen = abbrechenBeiValidate;
        });
    }

    QString datei;
    Datenansicht ansicht;
    QStringList ereignisse;
    bool abbrechenBeiValidate = false;
};

} // namespace

TEST_F(DatenansichtTest, RefreshRunsTheQueryAndNotifiesTheNewRow) {
    EXPECT_EQ(ansicht.recordset().recordCount(), 0);
    ansicht.refresh();
    // No validate comes here, as there was no current row to leave. The second refresh leaves row
    // 1 and so asks first, with action 10.
    EXPECT_EQ(ereignisse, QStringList({"reposition"}));
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 1);
    ereignisse.clear();
    // An empty query is no error: the refresh empties the record set and still sends reposition.
    ansicht.setRecordSource(QString());
    ansicht.refresh();
    EXPECT_EQ(ereignisse, QStringList({"validate 10", "reposition"}));
    EXPECT_EQ(ansicht.recordset().recordCount(), 0);
}

TEST_F(DatenansichtTest, MovesOfTheRecordSetAskBeforeLeavingAndTellAfterArriving) {
    ansicht.refresh();
    ereignisse.clear();
    Datensatzgruppe& rs = ansicht.recordset();
    rs.moveLast();
    rs.moveNext();  // after the end: no row to arrive at
    rs.moveFirst(); // no row to leave
    EXPECT_EQ(ereignisse, QStringList({"validate 4", "reposition", "validate 3", "reposition"}));
    ereignisse.clear();
    // Saving a row is no move, so edit, setField and update send neither signal.
    rs.edit();
    rs.setField("n", 5);
    rs.update();
    // The copy moves on its own: its moves are not reported by the view that the original belongs
    // to.
    Datensatzgruppe klon = rs;
    klon.moveNext();
    EXPECT_TRUE(ereignisse.isEmpty());
}

TEST_F(DatenansichtTest, ValidateCancelsMovesRefreshAndClosing) {
    ansicht.refresh();
    abbrechenBeiValidate = true;
    // A cancelled move raises 3426 and leaves the row where it was; the jump by bookmark and the
    // refresh are asked in the same way.
    EXPECT_EQ(fehlernummerVon([&] { ansicht.recordset().moveNext(); }), 3426);
    EXPECT_EQ(fehlernummerVon([&] { ansicht.recordset().setBookmark(2); }), 3426);
    EXPECT_EQ(fehlernummerVon([&] { ansicht.refresh(); }), 3426);
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 1);
    EXPECT_FALSE(ansicht.schliessenErlaubt());
    abbrechenBeiValidate = false;
    EXPECT_TRUE(ansicht.schliessenErlaubt());
}

TEST_F(DatenansichtTest, ValidateHandlerSavesTheRowBeforeTheViewMoves) {
    ansicht.refresh();
    // This handler runs after the fixture's, which leaves the cancel flag false, and writes to the
    // row that is still current.
    QObject::connect(&ansicht, &Datenansicht::validate, [this](int, bool*) {
        Datensatzgruppe& rs = ansicht.recordset();
        rs.edit();
        rs.setField("n", rs.field("n").toInt() * 10);
        rs.update();
    });
    ansicht.recordset().moveNext();
    // The move has turned 1 into 10, and this refresh turns 2 into 20 before the query runs again.
    // Sorted, the rows are then 3, 10, 20, so the view stands on 3; a query run before the save
    // would have put 2 first.
    ansicht.refresh();
    EXPECT_EQ(db::wert(datei, "SELECT group_concat(n) FROM t").toString(),
              QStringLiteral("10,20,3"));
    EXPECT_EQ(ansicht.recordset().field("n").toInt(), 3);
}

TEST_F(DatenansichtTest, FailedRefreshKeepsTheRecordSet) {
    ansicht.refresh();
    ansicht.setRecordSource("SELECT * FROM fehlt");
    EXPECT_EQ(fehlernummerVon([&] { ansicht.refresh(); }), 3078);
    // The old three rows stay readable, since the failed query has not replaced them.
    EXPECT_EQ(ansicht.recordset().recordCount(), 3);
    ansicht.setDatabaseName(pfad("fehlt.mdb"));
    ansicht.setRecordSource("SELECT * FROM t");
    EXPECT_EQ(fehlernummerVon([&] { ansicht.refresh(); }), 3051);
}

// A refresh that places the new record set tells of one row only, the one it was placed on:
// the row the view left is asked once, the rows the placing passes are neither asked nor told.
// A placing that fails still tells of the row it left the set on, then raises its error.
TEST_F(DatenansichtTest, RefreshPlacedTellsOfThePlacedRowAlone) {
    // Gives the first pass of the loop a row to leave, without which its validate 10 would be
    // absent.
    ansicht.refresh();
    enum class Fall { ZurLetzten, ZurZweitenUeberDieLetzte, Bleibt, Scheitert };
    for (const Fall fall :
         {Fall::ZurLetzten, Fall::ZurZweitenUeberDieLetzte, Fall::Bleibt, Fall::Scheitert}) {
        SCOPED_TRACE(int(fall));
        ereignisse.clear();
        const auto platzieren = [&](Datensatzgruppe& rs) {
            switch (fall) {
            case Fall::ZurLetzten:
                rs.moveLast();
                break;
            case Fall::ZurZweitenUeberDieLetzte:
                rs.moveLast();
                rs.movePrevious();
                break;
            case Fall::Bleibt:
                break;
            case Fall::Scheitert:
                // Moves to row 2 before the error, so that the test can tell the row reached from
                // the first row.
                rs.moveNext();
                throw Fehler(3021);
            }
        };
        // fehlernummerVon gives 0 when nothing is thrown, which is what the three placings that
        // succeed expect.
        const int nummer = fehlernummerVon([&] { ansicht.refresh(platzieren); });
        EXPECT_EQ(nummer, fall == Fall::Scheitert ? 3021 : 0);
        EXPECT_EQ(ereignisse, QStringList({"validate 10", "reposition"}));
        const int erwartet = fall == Fall::ZurLetzten                 ? 3
                             : fall == Fall::ZurZweitenUeberDieLetzte ? 2
                             : fall == Fall::Bleibt                   ? 1
                                                                      : 2;
        EXPECT_EQ(ansicht.recordset().field("n").toInt(), erwartet);
        // The set's own moves are heard again.
        ereignisse.clear();
        // Also puts the view back on row 1 for the next pass. In the case Bleibt it stands there
        // already, and the move is reported all the same.
        ansicht.recordset().moveFirst();
        EXPECT_EQ(ereignisse, QStringList({"validate 1", "reposition"}));
    }
}
