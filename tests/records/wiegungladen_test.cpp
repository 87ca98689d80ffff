/*
 * Checks how a stored weighing row is turned into the texts the editor shows, and which rows the
 * pickers then offer. Rows are written with chosen columns, read back through wiegungLesen and
 * compared field by field, with numbers in German notation. Null columns must give empty fields,
 * and the row a weighing refers to must be offered even when inactive.
 */
#include "platform/datensatzgruppe.h"
#include "records/stammdaten.h"
#include "records/wiegungladen.h"

class Wiegungladen : public Stammdaten {
protected:
    Wiegungsanzeige lesen(int lnummer) {
        const Datensatzgruppe zeile(
            hauptdatei(),
            QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(lnummer));
        return wiegungLesen(zeile);
    }
};

TEST_F(Wiegungladen, FelderWieDerEditorSieZeigt) {
    const int rechts = zeileAnlegen("Wiegungen", {{"nummer", 42},
                                                  {"Datum", "20160408"},
                                                  {"zeit", "101500"},
                                                  {"Richtung", 1},
                                                  {"Gesamtgewicht", 23456.7},
                                                  {"fahrzeug1leergewicht", 1250},
                                                  {"fahrzeug2leergewicht", 800},
                                                  {"leergewichtverwenden", 1},
                                                  {"FTM", 85.5},
                                                  {"FMesswert", 1234},
                                                  {"FTemperatur", 21.5},
                                                  {"artikel", artikel1}});
    const Wiegungsanzeige w = lesen(rechts);
    EXPECT_EQ(w.eingaben.richtung, "rechts");
    EXPECT_EQ(w.nummer, "42");
    EXPECT_EQ(w.datum, "20160408");
    EXPECT_EQ(w.zeit, "101500");
    // Rounded to whole units with a point between thousands: 23456.7 becomes 23.457.
    EXPECT_EQ(w.gesamtgewicht, "23.457");
    EXPECT_EQ(w.eingaben.fahrzeuggewichte, (std::array<QString, 3>{"1.250", "800", ""}));
    // 1250 + 800, the missing third tare counting as zero although its own field stays empty.
    EXPECT_EQ(w.leergewichtsumme, "2.050");
    EXPECT_TRUE(w.eingaben.leergewichtverwenden);
    EXPECT_EQ(w.eingaben.trockenmasse, "85,50");
    // Moisture is what dry matter leaves of 100: 100 - 85.5 = 14.5.
    EXPECT_EQ(w.feuchtigkeit, "14,50");
    EXPECT_EQ(w.eingaben.messwert, "1.234");
    EXPECT_EQ(w.eingaben.temperatur, "21,5") << "the temperature keeps its decimal";
    EXPECT_EQ(w.artikel.toInt(), artikel1);

    const int ohneTrockenmasse =
        zeileAnlegen("Wiegungen", {{"nummer", 43}, {"Richtung", 0}, {"FTM", 0}});
    EXPECT_EQ(lesen(ohneTrockenmasse).eingaben.richtung, "links");
    // A dry matter of 0 gives moisture 0, not 100.
    EXPECT_EQ(lesen(ohneTrockenmasse).feuchtigkeit, "0");
}

// A weighing whose columns hold no value shows empty fields, whatever was shown before.
TEST_F(Wiegungladen, LeereSpaltenBleibenLeer) {
    zeileAnlegen("Wiegungen", {{"nummer", 1},
                               {"Ok", 1},
                               {"FTM", 50},
                               {"fahrzeug1leergewicht", 1250},
                               {"Anmerkung", "A"},
                               {"FKalibrierung", 3},
                               {"artikel", 3}});
    // Only the number is stored. The fuller row before it would betray values taken from the wrong
    // row.
    const int b = zeileAnlegen("Wiegungen", {{"nummer", 2}});
    const Wiegungsanzeige w = lesen(b);
    EXPECT_FALSE(w.eingaben.ok);
    EXPECT_EQ(w.eingaben.trockenmasse, "");
    EXPECT_EQ(w.feuchtigkeit, "");
    EXPECT_EQ(w.eingaben.fahrzeuggewichte[0], "");
    EXPECT_EQ(w.leergewichtsumme, "0");
    EXPECT_EQ(w.eingaben.anmerkung, "");
    // The references stay Null rather than becoming 0, which could pass for a key.
    EXPECT_TRUE(w.eingaben.kalibrierung.isNull());
    EXPECT_TRUE(w.artikel.isNull());
    EXPECT_EQ(w.eingaben.richtung, "links");
}

TEST(Leergewichtsumme, TexteMitKommaUndPunkt) {
    EXPECT_EQ(leergewichtsumme({"1.250", "800", ""}), "2.050");
    // A comma marks decimals, unreadable text counts as zero and negative values are subtracted:
    // 1.6 + 0 - 0.6 = 1.
    EXPECT_EQ(leergewichtsumme({"1,6", "x", "-0,6"}), "1");
}

// The pickers offer their active rows and the row the weighing refers to, even an inactive one.
TEST_F(Wiegungladen, PickerMitDerInaktivenZeileDerWiegung) {
    const int inaktiv =
        zeileAnlegen("Schläge", {{"nummer", 9}, {"bezeichnung", "alt"}, {"aktiv", 0}});
    // Inactive as well but not referred to, so it shows that the picker still filters and does not
    // simply offer the whole table.
    zeileAnlegen("Schläge", {{"nummer", 8}, {"bezeichnung", "weg"}, {"aktiv", 0}});
    Datenbestand& d = datenbestand();
    // The views are pointed at the database before pickeransichtenFuer is called; datschlag is the
    // one read afterwards.
    for (Datenansicht* ansicht :
         {d.datartikel, d.datadresse, d.datschlag, d.datzuordnung, d.datfahrzeug1, d.datfahrzeug2,
          d.datfahrzeug3, d.datKalibrierung, d.datMesswert})
        ansicht->setDatabaseName(hauptdatei());
    Wiegungsanzeige w;
    w.schlag = inaktiv;
    pickeransichtenFuer(w);
    QStringList namen;
    Datensatzgruppe& schlaege = d.datschlag->recordset();
    for (schlaege.moveFirst(); !schlaege.eof(); schlaege.moveNext())
        namen << schlaege.field("bezeichnung").toString();
    EXPECT_TRUE(namen.contains("alt"));
    EXPECT_FALSE(namen.contains("weg"));
}
