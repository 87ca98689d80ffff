/*
 * Checks the record set over a small SQLite table: moving, reading, editing, adding, deleting,
 * bookmarks, read-only queries and value types. The fixture builds a new three-row table before
 * each test, and a test opens one or more record sets on it by SQL. Writes go through edit or
 * addNew, then setField, then update, and are mostly checked with a separate query on the file, so
 * that a value held only in the record set cannot pass for a stored one. Calls expected to fail
 * run through fehlernummerVon, which turns the raised error into its number, or 0 if none came.
 */
#include "datenbankfixture.h"
#include "platform/currency.h"
#include "platform/datensatzgruppe.h"

using db::ausfuehren;
using db::wert;

namespace {

// Tests rely on the exact rows: key 1 has nummer 3, key 2 has nummer 1 and key 3 has nummer 2.
// Changing the inserts changes the expected keys and positions below.
class DatensatzgruppeTest : public DatenbankTest {
protected:
    void SetUp() override {
        datei = neueDatenbank();
        ausfuehren(datei, "CREATE TABLE Artikel (Lnummer INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "nummer SMALLINT UNIQUE, bezeichnung VARCHAR(40) COLLATE NOCASE, "
                          "preis CURRENCY)");
        // Inserted out of order, so that a result sorted by nummer can only come from ORDER BY and
        // not from the order of the keys.
        for (int n : {3, 1, 2})
            ausfuehren(datei, "INSERT INTO Artikel (nummer, bezeichnung) VALUES (?, ?)",
                       {n, QStringLiteral("Artikel %1").arg(n)});
    }

    // Takes the record set by value: the copy has its own position, so the walk leaves the
    // caller's current row alone. Needs at least one row, since moveFirst raises 3021 on an empty
    // set.
    QStringList nummern(Datensatzgruppe rs) {
        QStringList liste;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            liste << rs.field("nummer").toString();
        return liste;
    }

    QString datei;
};

} // namespace

TEST_F(DatensatzgruppeTest, MovesThroughRowsAndRaisesAtTheEnds) {
    Datensatzgruppe rs(datei, "SELECT * FROM Artikel ORDER BY nummer");
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.field("nummer").toInt(), 1);
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), 2);
    // Stepping off the last row is allowed and lands on the end, where the position is -1; only a
    // further step, or reading a field there, raises 3021.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_EQ(fehlernummerVon([&] { rs.moveNext(); }), 3021);
    EXPECT_EQ(fehlernummerVon([&] { rs.field("nummer"); }), 3021);
    // From the end, one step back reaches the last row again.
    rs.movePrevious();
    EXPECT_EQ(rs.field("nummer").toInt(), 3);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(fehlernummerVon([&] { rs.movePrevious(); }), 3021);

    // With no rows both ends hold at once, and even moveFirst and moveLast raise 3021.
    Datensatzgruppe leer(datei, "SELECT * FROM Artikel WHERE nummer > 5");
    EXPECT_TRUE(leer.bof());
    EXPECT_TRUE(leer.eof());
    EXPECT_EQ(leer.recordCount(), 0);
    EXPECT_EQ(fehlernummerVon([&] { leer.moveFirst(); }), 3021);
    EXPECT_EQ(fehlernummerVon([&] { leer.moveLast(); }), 3021);
}

TEST_F(DatensatzgruppeTest, FieldsByNameWithoutRegardToCaseOrByIndex) {
    Datensatzgruppe rs(datei,
                       "SELECT [Lnummer], bezeichnung AS Name FROM Artikel WHERE nummer = 2");
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("Name"));
    EXPECT_EQ(rs.field("NAME").toString(), QStringLiteral("Artikel 2"));
    EXPECT_EQ(rs.field("lnummer"), rs.field(0));
    // nummer stands only in the condition, not among the result columns, so it is no field of this
    // set.
    EXPECT_EQ(fehlernummerVon([&] { rs.field("nummer"); }), 3265);
    // Two fields have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(fehlernummerVon([&] { rs.field(2); }), 381);
    EXPECT_EQ(fehlernummerVon([&] { rs.fieldName(-1); }), 381);
}

TEST_F(DatensatzgruppeTest, TranslatesJetSql) {
    // Covers TOP, square brackets and the * wildcard. LIKE must also ignore case: 'ARTIKEL*'
    // matches "Artikel 3" and "Artikel 1", nummer 2 is excluded, and the descending order leaves
    // 3, 1.
    Datensatzgruppe rs(datei, "SELECT TOP 2 * FROM [Artikel] WHERE bezeichnung LIKE 'ARTIKEL*' AND "
                              "nummer <> 2 ORDER BY nummer DESC");
    EXPECT_EQ(nummern(rs), QStringList({"3", "1"}));
    // nummern walked a copy, so the current row is still the first, nummer 3.
    rs.edit();
    rs.setField("bezeichnung", QStringLiteral("Hafer"));
    rs.update();
    // Found in lower case because the column is declared COLLATE NOCASE.
    EXPECT_EQ(db::wert(datei, "SELECT nummer FROM Artikel WHERE bezeichnung = 'hafer'").toInt(), 3);
}

TEST_F(DatensatzgruppeTest, EditWritesTheChangedFieldsAtUpdate) {
    Datensatzgruppe rs(datei, "SELECT * FROM Artikel ORDER BY nummer");
    // Without a preceding edit or addNew, both setField and update raise 3020.
    EXPECT_EQ(fehlernummerVon([&] { rs.setField("nummer", 9); }), 3020);
    EXPECT_EQ(fehlernummerVon([&] { rs.update(); }), 3020);
    rs.moveNext();
    rs.edit();
    rs.setField("Bezeichnung", QStringLiteral("Weizen"));
    EXPECT_TRUE(rs.isEditing());
    // While editing, field gives the pending value, but the file keeps the old one until update.
    EXPECT_EQ(rs.field("bezeichnung").toString(), QStringLiteral("Weizen"));
    EXPECT_EQ(wert(datei, "SELECT bezeichnung FROM Artikel WHERE nummer = 2").toString(),
              QStringLiteral("Artikel 2"));
    rs.update();
    EXPECT_FALSE(rs.isEditing());
    EXPECT_EQ(wert(datei, "SELECT bezeichnung FROM Artikel WHERE nummer = 2").toString(),
              QStringLiteral("Weizen"));
    EXPECT_EQ(rs.lastModifiedKey(), rs.field("Lnummer").toLongLong());

    rs.edit();
    rs.setField("bezeichnung", QStringLiteral("Roggen"));
    rs.cancelUpdate();
    EXPECT_EQ(rs.field("bezeichnung").toString(), QStringLiteral("Weizen"));
    rs.edit();
    rs.setField("bezeichnung", QStringLiteral("Gerste"));
    rs.moveNext(); // a move drops the changes
    EXPECT_FALSE(rs.isEditing());
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM Artikel WHERE bezeichnung = 'Gerste'").toInt(), 0);
}

TEST_F(DatensatzgruppeTest, FailedUpdateKeepsTheChanges) {
    Datensatzgruppe rs(datei, "SELECT * FROM Artikel ORDER BY nummer");
    rs.edit();
    // nummer is UNIQUE and 2 is taken by another row, so the write fails with 3022. The edit stays
    // open, and a corrected value can be set without calling edit again.
    rs.setField("nummer", 2);
    EXPECT_EQ(fehlernummerVon([&] { rs.update(); }), 3022);
    EXPECT_TRUE(rs.isEditing());
    rs.setField("nummer", 7);
    rs.update();
    EXPECT_EQ(rs.field("nummer").toInt(), 7);
}

TEST_F(DatensatzgruppeTest, AddedRowIsAppendedWhileTheCurrentRowStays) {
    Datensatzgruppe rs(datei, "SELECT * FROM Artikel ORDER BY nummer");
    rs.moveNext();
    rs.addNew();
    // The current row has a key, so a Null here shows that field reads the new row, whose key is
    // assigned only at update.
    EXPECT_TRUE(rs.field("Lnummer").isNull());
    rs.setField("nummer", 0);
    rs.setField("bezeichnung", QStringLiteral("nicht zugeordnet"));
    rs.update();
    EXPECT_EQ(rs.field("nummer").toInt(), 2);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.lastModifiedKey(), 4);
    // The new row stands last although its 0 would sort first: added rows are appended, not placed
    // by the query's order.
    EXPECT_EQ(nummern(rs), QStringList({"1", "2", "3", "0"}));
    rs.moveLast();
    EXPECT_EQ(rs.field("Lnummer").toLongLong(), 4);
    EXPECT_EQ(wert(datei, "SELECT max(Lnummer) FROM Artikel").toInt(), 4);

    // moveLast came before, so this step reaches the end; addNew works from there, and update
    // returns to the end. The unset nummer is Null, which a UNIQUE column accepts.
    rs.moveNext();
    rs.addNew();
    rs.update(); // a row of defaults, added after the end
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.lastModifiedKey(), 5);
}

TEST_F(DatensatzgruppeTest, DeletedRowStaysCurrentUntilTheNextMove) {
    Datensatzgruppe rs(datei, "SELECT * FROM Artikel ORDER BY nummer");
    Datensatzgruppe klon = rs;
    rs.moveNext();
    const int zeichen = rs.bookmark();
    rs.deleteRecord();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(fehlernummerVon([&] { rs.field("nummer"); }), 3167);
    EXPECT_EQ(fehlernummerVon([&] { rs.edit(); }), 3167);
    EXPECT_EQ(fehlernummerVon([&] { rs.setBookmark(zeichen); }), 3167);
    // Moves start from the deleted row's old place and skip it: forwards to 3, then backwards
    // straight to 1.
    rs.moveNext();
    EXPECT_EQ(rs.field("nummer").toInt(), 3);
    rs.movePrevious();
    EXPECT_EQ(rs.field("nummer").toInt(), 1);
    EXPECT_EQ(nummern(rs), QStringList({"1", "3"}));
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM Artikel").toInt(), 2);
    // A clone reads the same rows: the deletion is its own.
    EXPECT_EQ(klon.recordCount(), 2);
}

TEST_F(DatensatzgruppeTest, DeletingEveryRowInALoopEndsAtTheEnd) {
    Datensatzgruppe rs(datei, "SELECT * FROM Artikel ORDER BY nummer");
    for (int i = 0; i < 3; ++i) {
        rs.deleteRecord();
        // Needed before the next deletion, as the deleted row stays current. After the third one
        // this step reaches the end without an error.
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(fehlernummerVon([&] { rs.moveNext(); }), 3021);
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM Artikel").toInt(), 0);
}

TEST_F(DatensatzgruppeTest, CloneStandsOnBookmarksWithoutMovingTheOriginal) {
    Datensatzgruppe rs(datei, "SELECT * FROM Artikel ORDER BY nummer");
    rs.moveLast();
    const int letzte = rs.bookmark();
    rs.moveFirst();
    Datensatzgruppe klon = rs;
    klon.setBookmark(letzte);
    EXPECT_EQ(klon.field("nummer").toInt(), 3);
    EXPECT_EQ(rs.field("nummer").toInt(), 1);
    // Three rows have no bookmark 3; the failed call leaves the clone on its row.
    EXPECT_EQ(fehlernummerVon([&] { klon.setBookmark(3); }), 3159);
    EXPECT_EQ(klon.field("nummer").toInt(), 3);
}

TEST_F(DatensatzgruppeTest, QueriesOverSeveralTablesOrComputedFieldsAreReadOnly) {
    // The table joined with itself without a condition gives 3 * 3 = 9 rows.
    Datensatzgruppe verbund(datei, "SELECT a.nummer, b.nummer FROM Artikel a, Artikel b");
    EXPECT_EQ(verbund.recordCount(), 9);
    EXPECT_EQ(fehlernummerVon([&] { verbund.edit(); }), 3027);
    EXPECT_EQ(fehlernummerVon([&] { verbund.addNew(); }), 3027);
    EXPECT_EQ(fehlernummerVon([&] { verbund.deleteRecord(); }), 3027);

    ausfuehren(datei, "CREATE VIEW Liste AS SELECT * FROM Artikel");
    Datensatzgruppe sicht(datei, "SELECT * FROM Liste");
    EXPECT_EQ(sicht.recordCount(), 3);
    EXPECT_EQ(fehlernummerVon([&] { sicht.edit(); }), 3027);

    Datensatzgruppe gruppiert(datei, "SELECT count(*) AS n FROM Artikel GROUP BY preis");
    EXPECT_EQ(fehlernummerVon([&] { gruppiert.edit(); }), 3027);

    // The word Join inside a text literal must not make the query count as a join: it stays
    // editable, except for its computed field.
    Datensatzgruppe berechnet(datei, "SELECT nummer, nummer * 2 AS doppelt FROM Artikel "
                                     "WHERE bezeichnung <> 'Join' ORDER BY nummer");
    EXPECT_EQ(berechnet.field("doppelt").toInt(), 2);
    berechnet.edit();
    EXPECT_EQ(fehlernummerVon([&] { berechnet.setField("doppelt", 5); }), 3164);
    berechnet.setField("nummer", 4);
    berechnet.update();
    EXPECT_EQ(berechnet.field("nummer").toInt(), 4);
    // The row is read again through the query: the computed field follows the write.
    EXPECT_EQ(berechnet.field("doppelt").toInt(), 8);
}

TEST_F(DatensatzgruppeTest, CurrencyKeepsFourDecimalsExactly) {
    // In ten-thousandths: 1 is 0.0001, -12345678 is -1234.5678, and 50000 is 5, a whole amount
    // that must still come back as Currency.
    const std::int64_t betraege[] = {1, -12345678, 999999999999999, 50000, 3000};
    for (std::int64_t betrag : betraege) {
        Datensatzgruppe rs(datei, "SELECT * FROM Artikel WHERE nummer = 1");
        rs.edit();
        rs.setField("preis", QVariant::fromValue(Currency::ausZehntausendsteln(betrag)));
        rs.update();
        // Read through a new record set, so that the amount comes from the file and not from the
        // set that wrote it.
        const QVariant zurueck =
            Datensatzgruppe(datei, "SELECT preis FROM Artikel WHERE nummer = 1").field("preis");
        ASSERT_EQ(zurueck.metaType(), QMetaType::fromType<Currency>());
        EXPECT_EQ(zurueck.value<Currency>().zehntausendstel(), betrag);
    }
}

TEST_F(DatensatzgruppeTest, TextColumnKeepsDigitsAsText) {
    Datensatzgruppe rs(datei, "SELECT * FROM Artikel WHERE nummer = 1");
    rs.edit();
    // Treated as a number, this would lose its leading zeros and come back as 7.
    rs.setField("bezeichnung", QStringLiteral("007"));
    rs.update();
    EXPECT_EQ(rs.field("bezeichnung"), QVariant(QStringLiteral("007")));
    rs.edit();
    // An integer written to a text column is stored as text, here "0".
    rs.setField("bezeichnung", 0);
    rs.update();
    EXPECT_EQ(Datensatzgruppe(datei, "SELECT bezeichnung FROM Artikel WHERE nummer = 1").field(0),
              QVariant(QStringLiteral("0")));
}
