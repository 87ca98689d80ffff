/*
 * Covers loading of two sets of defaults into shared settings: the program's own presets from
 * kelon.mdb, and the default rows of a linked business database. Null in a preset leaves the old
 * value standing, so the tests put marker values in place first and check whether they survive.
 * The two loaders treat failure differently: the first reports it in a message, the second throws
 * it to its caller.
 */
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/voreinstellungen.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"
#include "widgets/meldungen.h"

#include <QSqlQuery>

class VoreinstellungenTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        programm.programmpfad = ordner();
        // Points the settings' data source at the test's folder; this must happen before a loader
        // runs.
        datenbestand().datEinstellungen->setDatabaseName(datei("kelon.mdb"));
    }
};

TEST_F(VoreinstellungenTest, NullUeberspringtNurSeineVorgabe) {
    rahmendaten::einstellungenAnlegen(datei("kelon.mdb"),
                                      {{"voreinstellungartikel", 12},
                                       {"voreinstellungadresse", 2.5}, // halves to even
                                       {"voreinstellungzuordnung", 4},
                                       {"voreinstellungfahrzeug1", 5},
                                       {"voreinstellungfahrzeug2", 6},
                                       {"voreinstellungfahrzeug3", 7},
                                       {"voreinstellungleergewicht", 1}});
    // A marker that must survive: Null skips this one assignment, and the fields after it are
    // still loaded.
    vorgaben.vorgabeschlag = 99;

    voreinstellungenladen();

    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(vorgaben.vorgabeartikel, 12);
    EXPECT_EQ(vorgaben.vorgabeadresse, 2);
    EXPECT_EQ(vorgaben.vorgabeschlag, 99);
    EXPECT_EQ(vorgaben.vorgabezuordnung, 4);
    EXPECT_EQ(vorgaben.vorgabefahrzeug1, 5);
    EXPECT_EQ(vorgaben.vorgabefahrzeug2, 6);
    EXPECT_EQ(vorgaben.vorgabefahrzeug3, 7);
    EXPECT_EQ(vorgaben.vorgabeleergewicht, 1);
}

TEST_F(VoreinstellungenTest, AndereFehlerWerdenGemeldet) {
    // Without a row to read, the loader meets error 3021. It catches it and shows one message with
    // number, text and place.
    rahmendaten::einstellungenAnlegen(datei("kelon.mdb"), {}, false);
    voreinstellungenladen();
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].text, "Fehler 3021 (Kein aktueller Datensatz.) im "
                                                "Programmteil voreinstellungenladen von Modul "
                                                "Global");
}

// The linked business program's database with the tables whose default rows are read.
class StandarddatensaetzeTest : public VoreinstellungenTest {
protected:
    void SetUp() override {
        VoreinstellungenTest::SetUp();
        // Folder and file name are kept apart in the settings; joined they must give the path that
        // verknuepft() returns, or the loader would read another file.
        verknuepfung.datenbankpfadre = ordner();
        verknuepfung.datenbankdateire = "daten.0001";
        // The six tables can share one shape because the loader needs only the key and the aktiv
        // mark from them.
        for (const char* tabelle :
             {"Kunden", "Lagerstellen", "Artikel", "Schläge", "Zuordnungen", "Fahrzeuge"})
            rahmendaten::tabelleAnlegen(
                verknuepft(), QString::fromUtf8(tabelle),
                {{"lnummer", Feldtyp::Long, 0, true}, {"aktiv", Feldtyp::Integer}});
        rahmendaten::tabelleAnlegen(verknuepft(), "Einstellungformulare",
                                    {{"nummer", Feldtyp::Integer},
                                     {"Drucker", Feldtyp::Text, 100, false, true},
                                     {"Kopien", Feldtyp::Integer}});
    }

    QString verknuepft() const { return datei("daten.0001"); }

    // Rows with the given aktiv values; their keys count from 1.
    void zeilen(const QString& tabelle, std::initializer_list<int> aktiv) {
        for (int wert : aktiv)
            rahmendaten::zeileEinfuegen(verknuepft(), tabelle, {{"aktiv", wert}});
    }

    // The mark for a default row is -1, the value of True in Access. Keys count from 1, so the
    // expected key is the position of the first -1: Artikel {0, 0, 0, -1} gives 4, Kunden {0, -1,
    // -1} gives 2.
    void alleMitStandard() {
        zeilen("Kunden", {0, -1, -1}); // two default rows: the first counts
        zeilen("Lagerstellen", {-1});
        zeilen("Artikel", {0, 0, 0, -1});
        zeilen("Schläge", {-1});
        zeilen("Zuordnungen", {0, -1});
        zeilen("Fahrzeuge", {0, 0, -1});
    }
};

TEST_F(StandarddatensaetzeTest, LiestDieStandardzeilenUndFormular26) {
    alleMitStandard();
    // Printer and number of copies come from the row with nummer 26, not from an aktiv mark.
    rahmendaten::zeileEinfuegen(verknuepft(), "Einstellungformulare",
                                {{"nummer", 26}, {"Drucker", "Etiketten"}, {"Kopien", 3}});

    standarddatensaetzeladen();

    EXPECT_EQ(verknuepfung.aktivkunde, 2);
    EXPECT_EQ(verknuepfung.aktivlagerstelle, 1);
    EXPECT_EQ(verknuepfung.aktivartikel, 4);
    EXPECT_EQ(verknuepfung.aktivschlag, 1);
    EXPECT_EQ(verknuepfung.aktivzuordnung, 2);
    EXPECT_EQ(verknuepfung.aktivfahrzeug, 3);
    EXPECT_EQ(verknuepfung.formulardrucker, "Etiketten");
    EXPECT_EQ(verknuepfung.formularkopien, 3);
    // The shared temporary data source stays on the linked database after loading.
    EXPECT_EQ(datenbestand().datTemp->databaseName(), verknuepft());
}

TEST_F(StandarddatensaetzeTest, OhneFormular26KeinDruckerUndEineKopie) {
    alleMitStandard();
    // An old printer name must not outlive a load that finds no row for it; the number of copies
    // falls back to 1.
    verknuepfung.formulardrucker = "alt";
    standarddatensaetzeladen();
    EXPECT_EQ(verknuepfung.formulardrucker, "");
    EXPECT_EQ(verknuepfung.formularkopien, 1);
}

TEST_F(StandarddatensaetzeTest, FehlendeStandardzeileGehtAnDenAufrufer) {
    // This row is inserted before those of alleMitStandard(), so customer 1 is the first default
    // row.
    zeilen("Kunden", {-1});
    zeilen("Lagerstellen", {0});
    alleMitStandard();
    // Takes away the mark alleMitStandard() has just set, so that Lagerstellen is the only table
    // without a default row.
    db::ausfuehren(verknuepft(), "UPDATE Lagerstellen SET aktiv = 0");
    verknuepfung.aktivartikel = 77;

    EXPECT_THAT([] { standarddatensaetzeladen(); },
                wirftFehler(fehlernummer::keinAktuellerDatensatz));
    EXPECT_EQ(verknuepfung.aktivkunde, 1);
    // The tables are read in order: the customer is already stored when Lagerstellen fails, and
    // the article after it keeps its marker 77. A failed load therefore leaves the settings partly
    // updated.
    EXPECT_EQ(verknuepfung.aktivartikel, 77);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}
