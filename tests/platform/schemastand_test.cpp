#include "datenbankfixture.h"
#include "platform/datensatzgruppe.h"

#include <QFile>
#include <functional>
#include <sqlite3.h>

using db::ausfuehren;

namespace {

// A statement of another program on the file, on a connection of its own.
void fremdAusfuehren(const QString& datei, const char* sql) {
    sqlite3* andere = nullptr;
    ASSERT_EQ(sqlite3_open_v2(datei.toUtf8().constData(), &andere, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(andere, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(andere);
    sqlite3_close(andere);
}

class SchemastandTest : public DatenbankTest {};

} // namespace

// What a record set learns of the schema before it runs (the table's kind, its keys, the columns
// of its rows) is read once for each state of the schema: every way the schema changes under a
// list that is opened again, as the lookup lists are for each weighing shown, shows in the list
// opened next.
TEST_F(SchemastandTest, EineSchemaaenderungZeigtSichInDerNaechstenListe) {
    const QString abfrage =
        QStringLiteral("SELECT * FROM Artikel WHERE nummer > %1 ORDER BY nummer");
    struct Fall {
        const char* name;
        std::function<void(const QString& datei)> aendern;
        std::function<void(Datensatzgruppe& liste)> pruefen;
    };
    const std::vector<Fall> faelle = {
        {"Spalte hinzugefügt",
         [](const QString& datei) {
             ausfuehren(datei, "ALTER TABLE Artikel ADD COLUMN preis INTEGER DEFAULT 7");
         },
         [](Datensatzgruppe& liste) {
             EXPECT_EQ(liste.fieldCount(), 4);
             EXPECT_EQ(liste.field("preis").toInt(), 7);
         }},
        {"Spalte entfernt",
         [](const QString& datei) { ausfuehren(datei, "ALTER TABLE Artikel DROP COLUMN name"); },
         [](Datensatzgruppe& liste) {
             EXPECT_EQ(liste.fieldCount(), 2);
             EXPECT_EQ(fehlernummerVon([&] { liste.field("name"); }), 3265);
         }},
        {"Tabelle durch eine Sicht ersetzt",
         [](const QString& datei) {
             ausfuehren(datei, "ALTER TABLE Artikel RENAME TO Artikelzeilen");
             ausfuehren(datei, "CREATE VIEW Artikel AS SELECT * FROM Artikelzeilen");
         },
         [](Datensatzgruppe& liste) {
             EXPECT_EQ(liste.field("name").toString(), QStringLiteral("Zwei"));
             EXPECT_EQ(fehlernummerVon([&] { liste.edit(); }), 3027);
         }},
        {"Spalte von einem anderen Programm hinzugefügt",
         [](const QString& datei) {
             fremdAusfuehren(datei, "ALTER TABLE Artikel ADD COLUMN preis INTEGER DEFAULT 9");
         },
         [](Datensatzgruppe& liste) { EXPECT_EQ(liste.field("preis").toInt(), 9); }},
        // A file of another schema in the same place, whose schema version is the same.
        {"Datei geschlossen und ersetzt",
         [](const QString& datei) {
             db::schliessen(datei);
             ASSERT_TRUE(QFile::remove(datei));
             db::neueDatei(datei);
             ausfuehren(datei, "CREATE TABLE Artikel (Lnummer INTEGER PRIMARY KEY, nummer "
                               "INTEGER, kuerzel TEXT)");
             ausfuehren(datei, "INSERT INTO Artikel (nummer, kuerzel) VALUES (2, 'ZW')");
         },
         [](Datensatzgruppe& liste) {
             EXPECT_EQ(liste.field("kuerzel").toString(), QStringLiteral("ZW"));
             EXPECT_EQ(fehlernummerVon([&] { liste.field("name"); }), 3265);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = neueDatenbank(QString::fromUtf8(fall.name) + QStringLiteral(".mdb"));
        ausfuehren(datei, "CREATE TABLE Artikel (Lnummer INTEGER PRIMARY KEY, nummer INTEGER, "
                          "name TEXT)");
        ausfuehren(datei, "INSERT INTO Artikel (nummer, name) VALUES (1, 'Eins'), (2, 'Zwei')");
        {
            Datensatzgruppe vorher(datei, abfrage.arg(0));
            EXPECT_EQ(vorher.fieldCount(), 3);
        }
        fall.aendern(datei);
        Datensatzgruppe liste(datei, abfrage.arg(1));
        ASSERT_TRUE(liste.hatAktuelleZeile());
        EXPECT_EQ(liste.field("nummer").toInt(), 2);
        fall.pruefen(liste);
    }
}
