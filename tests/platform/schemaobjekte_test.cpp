/*
 * Checks that tables, fields, indexes and relations created through Schema read back as they were
 * defined, and that SQLite then enforces them. The fixture takes a database file before a case
 * runs; the case builds its tables through Schema, changes rows with plain SQL or a
 * Datensatzgruppe on the same file, and reads the result back. Refusals are compared by error
 * number, so the numbers are part of the tested behaviour. Several cases also look at the state
 * after a refusal, since a failed change must leave rows and definitions as they were.
 */
#include "datenbankfixture.h"
#include "platform/datensatzgruppe.h"
#include "platform/schemaobjekte.h"

using db::ausfuehren;
using db::wert;

namespace {

// The flag set here marks the counting key: inserts below leave Lnummer out and rely on numbers
// from 1 upwards.
Felddefinition schluessel() {
    return {QStringLiteral("Lnummer"), Feldtyp::Long, 0, true};
}
// Leaves the counter flag off and, unless leer is passed, forbids empty text. The name goes
// through UTF-8 so that umlauts in field names survive.
Felddefinition feld(const char* name, Feldtyp typ, int groesse = 0, bool leer = false) {
    return {QString::fromUtf8(name), typ, groesse, false, leer};
}

class SchemaTest : public DatenbankTest {
protected:
    void SetUp() override { datei = neueDatenbank(); }

    // A curve table with a primary key and a table of its points, as the calibration uses them.
    void kurvenAnlegen(Schema& schema) {
        schema.tabelleAnlegen("Kalibrierung",
                              {schluessel(), feld("bezeichnung", Feldtyp::Text, 30)});
        schema.indexAnlegen("Kalibrierung", {"Lnummer", {"Lnummer"}, true, true});
        schema.tabelleAnlegen("Kalibrierungswerte",
                              {schluessel(), feld("Kalibrierung", Feldtyp::Long),
                               feld("Messwert", Feldtyp::Currency)});
        schema.indexAnlegen("Kalibrierungswerte", {"Lnummer", {"Lnummer"}, true, true});
        // The key is left to the counter, so Mais becomes 1 and Gras 2; the points below refer to
        // the curves by these numbers.
        ausfuehren(datei, "INSERT INTO Kalibrierung (bezeichnung) VALUES ('Mais'), ('Gras')");
        // The third point belongs to no curve. NULL breaks no relation, so these rows alone do not
        // stop kurvenbeziehung() from being created.
        ausfuehren(datei, "INSERT INTO Kalibrierungswerte (Kalibrierung, Messwert) VALUES "
                          "(1, 1.5), (2, 2.5), (NULL, 0)");
    }
    // The order is name, referenced table, referring table, referenced field, referring field.
    // Swapping the tables would turn the rule round: here a point needs an existing curve, not a
    // curve a point.
    Beziehungsdefinition kurvenbeziehung() const {
        return {"KalibrierungWerte", "Kalibrierung", "Kalibrierungswerte", "Lnummer",
                "Kalibrierung"};
    }

    QString datei;
};

} // namespace

TEST_F(SchemaTest, TableReadsBackWithTypesSizesAndFlags) {
    Schema schema(datei);
    const QList<Felddefinition> felder = {
        schluessel(),
        feld("Ja", Feldtyp::Boolean),
        feld("Byte", Feldtyp::Byte),
        feld("status", Feldtyp::Integer),
        feld("Wiegung", Feldtyp::Long),
        feld("Gewicht", Feldtyp::Currency),
        feld("Einfach", Feldtyp::Single),
        feld("Doppelt", Feldtyp::Double),
        feld("Zeitpunkt", Feldtyp::Date),
        feld("Datum", Feldtyp::Text, 8),
        {"Name", Feldtyp::Text, 255, false, true},
        feld("Anmerkung", Feldtyp::Memo, 0, true),
        feld("Pflichttext", Feldtyp::Memo),
    };
    schema.tabelleAnlegen("Schläge", felder);
    // Compares the whole list, so field order counts as well as type, size and flags. The lookup
    // in capitals includes Ä, which SQLite's built-in case folding, limited to ASCII, would not
    // match.
    EXPECT_EQ(schema.felder("SCHLÄGE"), felder);
    EXPECT_TRUE(schema.tabelleVorhanden("schläge"));
    EXPECT_TRUE(schema.feldVorhanden("Schläge", "GEWICHT"));
    EXPECT_FALSE(schema.feldVorhanden("Schläge", "Gewichte"));
    EXPECT_FALSE(schema.tabelleVorhanden("Schlag"));
    EXPECT_EQ(fehlernummerVon([&] { schema.tabelleAnlegen("SCHLÄGE", {schluessel()}); }), 3010);
    EXPECT_EQ(fehlernummerVon([&] { schema.felder("Schlag"); }), 3078);
    // An unknown table is an error even for the yes-or-no question; false is the answer only for a
    // missing field of an existing table.
    EXPECT_EQ(fehlernummerVon([&] { schema.feldVorhanden("Schlag", "x"); }), 3078);

    // A Text field given with size 0 gets the largest size and reads back as 255, so the
    // definition read is not the one passed in.
    Felddefinition ohneGroesse = feld("Text", Feldtyp::Text);
    schema.feldAnhaengen("Schläge", ohneGroesse);
    EXPECT_EQ(schema.felder("Schläge").last().groesse, 255);
}

TEST_F(SchemaTest, TablesListsOnlyTheProgramsTables) {
    Schema schema(datei);
    schema.tabelleAnlegen("Wiegungen", {schluessel()});
    schema.indexAnlegen("Wiegungen", {"Lnummer", {"Lnummer"}, true, true});
    schema.tabelleAnlegen("Artikel", {schluessel()});
    ausfuehren(datei, "INSERT INTO Wiegungen DEFAULT VALUES");
    // Artikel was created second but comes first, so the list does not follow the order of
    // creation. The index and the inserted row add no entry.
    EXPECT_EQ(schema.tabellen(), QStringList({"Artikel", "Wiegungen"}));
}

TEST_F(SchemaTest, AppendedFieldIsNullInExistingRowsAndOnlyOnce) {
    Schema schema(datei);
    schema.tabelleAnlegen("Gewichte", {schluessel(), feld("achse", Feldtyp::Integer)});
    ausfuehren(datei, "INSERT INTO Gewichte (achse) VALUES (1)");
    schema.feldAnhaengen("Gewichte", feld("Geschwindigkeit", Feldtyp::Currency));
    EXPECT_TRUE(wert(datei, "SELECT Geschwindigkeit FROM Gewichte").isNull());
    // The name is taken although case and type differ. The count of 3 below (key, achse,
    // Geschwindigkeit) shows that neither refusal added a field.
    EXPECT_EQ(fehlernummerVon([&] {
                  schema.feldAnhaengen("Gewichte", feld("GESCHWINDIGKEIT", Feldtyp::Long));
              }),
              3191);
    EXPECT_EQ(fehlernummerVon([&] { schema.feldAnhaengen("Gewicht", feld("x", Feldtyp::Long)); }),
              3078);
    EXPECT_EQ(schema.felder("Gewichte").size(), 3);
}

TEST_F(SchemaTest, TextColumnsRefuseTooLongAndUnallowedEmptyText) {
    Schema schema(datei);
    schema.tabelleAnlegen("Artikel", {schluessel(), feld("bezeichnung", Feldtyp::Text, 5),
                                      feld("Anmerkung", Feldtyp::Memo)});
    // The limit counts characters, not bytes: 'Äpfel' is 5 characters but 6 bytes in UTF-8 and
    // fits, while 'Birnen' with 6 characters does not. NULL passes where empty text is refused.
    ausfuehren(datei, "INSERT INTO Artikel (bezeichnung, Anmerkung) VALUES ('Äpfel', NULL)");
    EXPECT_EQ(fehlernummerVon([&] {
                  ausfuehren(datei, "INSERT INTO Artikel (bezeichnung) VALUES "
                                    "('Birnen')");
              }),
              3163);
    EXPECT_EQ(
        fehlernummerVon([&] { ausfuehren(datei, "UPDATE Artikel SET bezeichnung = 'Birnen'"); }),
        3163);
    EXPECT_EQ(fehlernummerVon([&] { ausfuehren(datei, "UPDATE Artikel SET bezeichnung = ''"); }),
              3315);
    EXPECT_EQ(
        fehlernummerVon([&] { ausfuehren(datei, "INSERT INTO Artikel (Anmerkung) VALUES ('')"); }),
        3315);

    Datensatzgruppe rs(datei, "SELECT * FROM Artikel");
    rs.edit();
    rs.setField("Anmerkung", QStringLiteral(""));
    // The refused update leaves the edit open with its value, which is why the same update() can
    // succeed further down once empty text is allowed.
    EXPECT_EQ(fehlernummerVon([&] { rs.update(); }), 3315);

    schema.leerZulassenSetzen("ARTIKEL", "anmerkung", true);
    EXPECT_TRUE(schema.felder("Artikel").last().leerZulassen);
    rs.update();
    EXPECT_EQ(wert(datei, "SELECT Anmerkung FROM Artikel"), QVariant(QStringLiteral("")));
    // The row holds empty text at this point. Forbidding it again does not fail on that row, but
    // the next write of an empty value is refused.
    schema.leerZulassenSetzen("Artikel", "Anmerkung", false);
    EXPECT_FALSE(schema.felder("Artikel").last().leerZulassen);
    EXPECT_EQ(fehlernummerVon([&] { ausfuehren(datei, "UPDATE Artikel SET Anmerkung = ''"); }),
              3315);
    // Allowing empty text makes no sense for a number field and gives 3000, whereas a field that
    // does not exist gives 3265.
    EXPECT_EQ(fehlernummerVon([&] { schema.leerZulassenSetzen("Artikel", "Lnummer", true); }),
              3000);
    EXPECT_EQ(fehlernummerVon([&] { schema.leerZulassenSetzen("Artikel", "Name", true); }), 3265);
}

TEST_F(SchemaTest, IndexesAreUniqueWithoutRegardToCaseAndReadBack) {
    Schema schema(datei);
    schema.tabelleAnlegen("Artikel", {schluessel(), feld("nummer", Feldtyp::Integer),
                                      feld("bezeichnung", Feldtyp::Text, 20)});
    schema.indexAnlegen("Artikel", {"Lnummer", {"lnummer"}, true, true});
    schema.indexAnlegen("Artikel", {"nummer", {"Nummer"}, false, true});
    schema.indexAnlegen("Artikel", {"bezeichnung", {"bezeichnung"}, false, true});
    schema.tabelleAnlegen("Fahrzeuge", {schluessel()});
    // The same index name as on Artikel: names need to be unique only within their table, although
    // SQLite itself keeps index names unique across the whole database.
    schema.indexAnlegen("Fahrzeuge", {"Lnummer", {"Lnummer"}, true, true});

    const QList<Indexdefinition> erwartet = {{"Lnummer", {"Lnummer"}, true, true},
                                             {"bezeichnung", {"bezeichnung"}, false, true},
                                             {"nummer", {"nummer"}, false, true}};
    // The order of indizes() is not promised, so the list is sorted before comparing. The
    // comparison is by character code, which puts the capital L before b and n. Field names come
    // back as the table spells them: "Nummer" was passed, "nummer" is read.
    QList<Indexdefinition> indizes = schema.indizes("artikel");
    std::sort(indizes.begin(), indizes.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(indizes, erwartet);
    // The key needs no index of its own.
    EXPECT_EQ(
        wert(datei,
             "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Artikel'")
            .toInt(),
        2);

    ausfuehren(datei, "INSERT INTO Artikel (nummer, bezeichnung) VALUES (1, 'Mais')");
    EXPECT_EQ(
        fehlernummerVon([&] { ausfuehren(datei, "INSERT INTO Artikel (nummer) VALUES (1)"); }),
        3022);
    // The number 2 is new, so only the text index can refuse this row: 'MAIS' equals 'Mais' there.
    EXPECT_EQ(fehlernummerVon([&] {
                  ausfuehren(datei, "INSERT INTO Artikel (nummer, bezeichnung) VALUES (2, 'MAIS')");
              }),
              3022);
    EXPECT_EQ(fehlernummerVon([&] {
                  schema.indexAnlegen("Artikel", {"NUMMER", {"bezeichnung"}});
              }),
              3284);
    // The primary key's name counts as taken even though no index of its own stands behind it in
    // sqlite_master.
    EXPECT_EQ(fehlernummerVon([&] {
                  schema.indexAnlegen("Artikel", {"LNUMMER", {"nummer"}});
              }),
              3284);
    EXPECT_EQ(fehlernummerVon([&] {
                  schema.indexAnlegen("Artikel", {"zweiter", {"nummer"}, true, true});
              }),
              3283);
    EXPECT_EQ(fehlernummerVon([&] { schema.indexAnlegen("Artikel", {"x", {"fehlt"}}); }), 3265);
}

TEST_F(SchemaTest, UniqueIndexOverDuplicatesIsRefused) {
    Schema schema(datei);
    schema.tabelleAnlegen("Sender", {schluessel(), feld("Nummer", Feldtyp::Integer)});
    ausfuehren(datei, "INSERT INTO Sender (Nummer) VALUES (1), (1)");
    EXPECT_EQ(fehlernummerVon([&] {
                  schema.indexAnlegen("Sender", {"Nummer", {"Nummer"}, false, true});
              }),
              3022);
    EXPECT_TRUE(schema.indizes("Sender").isEmpty());
}

TEST_F(SchemaTest, RelationIsEnforcedAndReadsBack) {
    Schema schema(datei);
    kurvenAnlegen(schema);
    // Removes the highest key, 3, before the relation is made. The row inserted afterwards must
    // get 4; a rebuild that lost the counter would hand out 3 again.
    ausfuehren(datei, "DELETE FROM Kalibrierungswerte WHERE Lnummer = 3");
    schema.beziehungAnlegen(kurvenbeziehung());

    EXPECT_EQ(schema.beziehungen(), QList<Beziehungsdefinition>({kurvenbeziehung()}));
    EXPECT_EQ(fehlernummerVon([&] {
                  ausfuehren(datei, "INSERT INTO Kalibrierungswerte (Kalibrierung) VALUES (9)");
              }),
              3201);
    ausfuehren(datei, "INSERT INTO Kalibrierungswerte (Kalibrierung) VALUES (NULL)");
    EXPECT_EQ(
        fehlernummerVon([&] { ausfuehren(datei, "DELETE FROM Kalibrierung WHERE Lnummer = 1"); }),
        3200);
    // Both curves have a point, so whichever row is current, deleting it through the record set
    // must fail with the same number as the SQL statement.
    Datensatzgruppe kurven(datei, "SELECT * FROM Kalibrierung");
    EXPECT_EQ(fehlernummerVon([&] { kurven.deleteRecord(); }), 3200);

    // The rebuilt table keeps its rows, its key counter and its index.
    EXPECT_EQ(wert(datei, "SELECT group_concat(Lnummer) FROM Kalibrierungswerte").toString(),
              QStringLiteral("1,2,4"));
    EXPECT_EQ(schema.indizes("Kalibrierungswerte").size(), 1);
    EXPECT_EQ(schema.felder("Kalibrierungswerte").first(), schluessel());

    EXPECT_EQ(fehlernummerVon([&] {
                  schema.beziehungAnlegen(
                      {"kalibrierungwerte", "Kalibrierung", "Kalibrierung", "Lnummer", "Lnummer"});
              }),
              3012);
    // Closing first makes the new Schema read the relation from the file rather than from anything
    // held for the open connection.
    db::schliessen(datei);
    EXPECT_EQ(Schema(datei).beziehungen(), QList<Beziehungsdefinition>({kurvenbeziehung()}));
}

TEST_F(SchemaTest, RebuiltTableKeepsItsChecksAndOtherRelations) {
    Schema schema(datei);
    kurvenAnlegen(schema);
    schema.tabelleAnlegen("Einstellungen",
                          {feld("Name", Feldtyp::Text, 4), feld("FKalibrierung", Feldtyp::Long),
                           feld("Zweitkurve", Feldtyp::Long)});
    ausfuehren(datei, "INSERT INTO Einstellungen (Name, FKalibrierung) VALUES ('Hof', 1)");
    const Beziehungsdefinition erste{"EinstellungenKalibrierung", "Kalibrierung", "Einstellungen",
                                     "Lnummer", "FKalibrierung"};
    const Beziehungsdefinition zweite{"Zweitkurve", "Kalibrierung", "Einstellungen", "Lnummer",
                                      "Zweitkurve"};
    schema.beziehungAnlegen(erste);
    // The second relation changes a table that already carries one, so the first relation, the
    // length limit of 4 and the ban on empty text must all outlast it. 'Hof 2' has 5 characters.
    schema.beziehungAnlegen(zweite);
    QList<Beziehungsdefinition> beziehungen = schema.beziehungen();
    std::sort(beziehungen.begin(), beziehungen.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(beziehungen, QList<Beziehungsdefinition>({erste, zweite}));
    EXPECT_EQ(
        fehlernummerVon([&] { ausfuehren(datei, "UPDATE Einstellungen SET Name = 'Hof 2'"); }),
        3163);
    EXPECT_EQ(fehlernummerVon([&] { ausfuehren(datei, "UPDATE Einstellungen SET Name = ''"); }),
              3315);
    EXPECT_EQ(
        fehlernummerVon([&] { ausfuehren(datei, "UPDATE Einstellungen SET Zweitkurve = 5"); }),
        3201);
}

TEST_F(SchemaTest, RelationOverBrokenRowsIsRefusedAndLeavesTheTable) {
    Schema schema(datei);
    kurvenAnlegen(schema);
    ausfuehren(datei, "INSERT INTO Kalibrierungswerte (Kalibrierung) VALUES (7)");
    // Curve 7 does not exist, so the relation cannot hold. Afterwards the three rows of
    // kurvenAnlegen and the added one are all there, and foreign keys are still enforced on the
    // connection.
    EXPECT_EQ(fehlernummerVon([&] { schema.beziehungAnlegen(kurvenbeziehung()); }), 3201);
    EXPECT_TRUE(schema.beziehungen().isEmpty());
    EXPECT_EQ(wert(datei, "SELECT count(*) FROM Kalibrierungswerte").toInt(), 4);
    EXPECT_EQ(wert(datei, "PRAGMA foreign_keys").toInt(), 1);
    // Messwert is neither a key nor uniquely indexed, so it cannot be the referenced side.
    EXPECT_EQ(fehlernummerVon([&] {
                  schema.beziehungAnlegen(
                      {"x", "Kalibrierungswerte", "Kalibrierung", "Messwert", "Lnummer"});
              }),
              3000);
}

TEST_F(SchemaTest, RelationJoinsTheTransactionOfAStep) {
    Schema schema(datei);
    kurvenAnlegen(schema);
    {
        // A transaction opened without the second argument refuses the relation; the blocks below
        // pass true, and there it is accepted.
        db::Transaktion schritt(datei);
        EXPECT_EQ(fehlernummerVon([&] { schema.beziehungAnlegen(kurvenbeziehung()); }), 3000);
    }
    {
        db::Transaktion schritt(datei, true);
        schema.beziehungAnlegen(kurvenbeziehung());
        schema.feldAnhaengen("Kalibrierung", feld("Aktiv", Feldtyp::Integer));
    }
    // The block ended without commit(), so the relation and the appended field are both undone
    // together.
    EXPECT_TRUE(schema.beziehungen().isEmpty());
    EXPECT_FALSE(schema.feldVorhanden("Kalibrierung", "Aktiv"));
    {
        db::Transaktion schritt(datei, true);
        schema.beziehungAnlegen(kurvenbeziehung());
        schritt.commit();
    }
    EXPECT_EQ(schema.beziehungen().size(), 1);
}
