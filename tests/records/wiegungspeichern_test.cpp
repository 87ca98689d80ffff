/*
 * Checks how the editor's inputs are saved into the weighing that is the current row of
 * datwiegungen. A save joins three sources: the Wiegungseingaben, the rows on which the picker
 * views stand, and optionally the weighing as it was loaded. The views belong to the shared
 * datenbestand(), so a test sets them before saving and then reads the newest row back from the
 * database. A save returns true also when there was nothing to do, and false after a failed write.
 */
#include "frame/texte.h"
#include "platform/abfrage.h"
#include "platform/currency.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "records/stammdaten.h"
#include "records/wiegungladen.h"
#include "records/wiegungspeichern.h"
#include "widgets/meldungen.h"

#include <sqlite3.h>

class Wiegungspeichern : public Stammdaten {
protected:
    // Follows the mode, so verknuepfen() has to run before the helpers that open a view; otherwise
    // they would show rows of the standalone file.
    QString wiegungsdatei() const {
        return verknuepfung.datenbank == 0 ? hauptdatei() : verknuepftedatei();
    }

    // A weighing of 13,579.56 kg created with status 1 and shown as the list's current row.
    void wiegungZeigen() {
        // The figures agree: 13579.56 - 99 = 13480.56. The tare of 99 occurs in no test's own
        // input, so a value written by a save can be told from the one stored here.
        zeileAnlegen("Wiegungen", {{"nummer", 17},
                                   {"status", 1},
                                   {"Gesamtgewicht", 13579.56},
                                   {"leergewichtverwenden", 1},
                                   {"fahrzeug1leergewicht", 99},
                                   {"leergewicht", 99},
                                   {"Nettogewicht", 13480.56}});
        zeigen(datenbestand().datwiegungen, "select * from Wiegungen");
    }
    void zeigen(Datenansicht* ansicht, const QString& abfrage) {
        ansicht->setDatabaseName(wiegungsdatei());
        ansicht->setRecordSource(abfrage);
        // Refresh comes last, because it reads with the database and query set before it.
        ansicht->refresh();
    }
    // Each picker's view stands on the given row of its table.
    void pickerAuf(const QString& tabelle, Datenansicht* ansicht, int lnummer) {
        zeigen(ansicht,
               QStringLiteral("select * from %1 where Lnummer = %2").arg(tabelle).arg(lnummer));
    }
    void pickerAufErsteSaetze(const QString& adressen) {
        Datenbestand& d = datenbestand();
        pickerAuf("Schläge", d.datschlag, schlag1);
        pickerAuf(adressen, d.datadresse, adresse1);
        pickerAuf("Artikel", d.datartikel, artikel1);
        pickerAuf("Zuordnungen", d.datzuordnung, zuordnung1);
        for (Datenansicht* fahrzeug : {d.datfahrzeug1, d.datfahrzeug2, d.datfahrzeug3})
            pickerAuf("Fahrzeuge", fahrzeug, fahrzeug1);
    }
    // Linked: the customer and one row of each other master table.
    void verknuepftePickerAuf(int kunde) {
        Datenbestand& d = datenbestand();
        pickerAuf("Kunden", d.datadresse, kunde);
        pickerAuf("Artikel", d.datartikel,
                  zeileAnlegen("Artikel", {{"Kürzel", "1A"}, {"bezeichnung", "Mais"}}));
        pickerAuf("Schläge", d.datschlag,
                  zeileAnlegen("Schläge", {{"nummer", 1}, {"bezeichnung", "Acker"}}));
        pickerAuf("Zuordnungen", d.datzuordnung,
                  zeileAnlegen("Zuordnungen", {{"nummer", 2}, {"bezeichnung", "Silo"}}));
        const int fahrzeug = zeileAnlegen("Fahrzeuge", {{"nummer", 3}, {"bezeichnung", "Traktor"}});
        for (Datenansicht* ansicht : {d.datfahrzeug1, d.datfahrzeug2, d.datfahrzeug3})
            pickerAuf("Fahrzeuge", ansicht, fahrzeug);
    }
    Currency betrag(const QString& spalte) { return CCur(neueWiegung(spalte)); }

    Wiegungseingaben eingaben;
};

TEST_F(Wiegungspeichern, AlleSpaltenMitLeergewicht) {
    wiegungZeigen();
    const int feld = zeileAnlegen("Schläge", {{"nummer", 7}, {"bezeichnung", "Acker"}});
    pickerAufErsteSaetze("Adressen");
    // Moves the field picker off the first record, so the stored field shows that the picker's row
    // is used.
    pickerAuf("Schläge", datenbestand().datschlag, feld);
    eingaben.richtung = "rechts";
    // A point separates thousands and a comma decimals: 1000, then 234.567 cut to 234.56, and an
    // empty text stored as zero.
    eingaben.fahrzeuggewichte = {"1.000", "234,567", ""};
    eingaben.leergewichtverwenden = true;
    eingaben.leergewichtsumme = "1234,567";
    eingaben.anmerkung = "  x  ";
    eingaben.ok = true;
    eingaben.trockenmasse = "87,5";
    eingaben.kalibrierung = 3;
    eingaben.messwert = "812";
    eingaben.temperatur = "-4,5";
    eingaben.messwerttm = 9;

    ASSERT_TRUE(speichernwiegungen(eingaben));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    // Creation left status 1; a save sets it to 0.
    EXPECT_EQ(neueWiegung("status").toInt(), 0);
    EXPECT_EQ(neueWiegung("Aktiv").toInt(), 1);
    EXPECT_EQ(neueWiegung("Ladung").toInt(), 0);
    EXPECT_EQ(neueWiegung("Richtung").toInt(), 1);
    EXPECT_EQ(neueWiegung("schlag").toInt(), feld);
    EXPECT_EQ(neueWiegung("schlagnummer").toInt(), 7);
    EXPECT_EQ(neueWiegung("schlagbezeichnung").toString(), "Acker");
    EXPECT_EQ(neueWiegung("adresse").toInt(), adresse1);
    EXPECT_EQ(neueWiegung("Fahrzeug3").toInt(), fahrzeug1);
    EXPECT_EQ(betrag("fahrzeug1leergewicht"), Currency::ausGanzzahl(1000));
    EXPECT_EQ(betrag("fahrzeug2leergewicht"), Currency::ausDouble(234.56));
    EXPECT_EQ(betrag("fahrzeug3leergewicht"), Currency());
    // the tare is cut to two decimals, not rounded
    EXPECT_EQ(betrag("leergewicht"), Currency::ausDouble(1234.56));
    // 13579.56 - 1234.56 = 12345, reckoned with the tare after the cut.
    EXPECT_EQ(betrag("Nettogewicht"), Currency::ausGanzzahl(12345));
    // Dry matter is 87.5 percent of the net weight: 12345 * 0.875 = 10801.875. The third decimal
    // is kept, unlike in the tare.
    EXPECT_EQ(betrag("NettoTM"), Currency::ausDouble(10801.875));
    EXPECT_EQ(neueWiegung("Anmerkung").toString(), "x");
    EXPECT_EQ(neueWiegung("Ok").toInt(), 1);
    EXPECT_EQ(betrag("FTM"), Currency::ausDouble(87.5));
    EXPECT_EQ(neueWiegung("FKalibrierung").toInt(), 3);
    EXPECT_EQ(betrag("FMesswert"), Currency::ausGanzzahl(812));
    EXPECT_EQ(betrag("FTemperatur"), Currency::ausDouble(-4.5));
    EXPECT_EQ(neueWiegung("MesswerteTM").toInt(), 9);
    // the save leaves the list's row, not an open edit
    EXPECT_FALSE(datenbestand().datwiegungen->recordset().isEditing());
}

TEST_F(Wiegungspeichern, RichtungUndLeergewichtNachDenRegeln) {
    struct Fall {
        const char* richtung;
        bool leergewicht;
        std::array<QString, 3> taren;
        int erwarteteRichtung;
        // Rechts with a capital letter and an empty text give 0, unlike rechts. The second case
        // has tares but tare use off, which leaves tare and net weight at zero. The third has 1250
        // + 800 = 2050 and a net weight of 13579.56 - 2050 = 11529.56.
        double erwartetesLeergewicht;
    } faelle[] = {{"Rechts", true, {"0", "0", ""}, 0, 0},
                  {"links", false, {"1.250", "800", ""}, 0, 0},
                  {"", true, {"1.250", "800", ""}, 0, 2050}};
    wiegungZeigen();
    pickerAufErsteSaetze("Adressen");
    for (const Fall& fall : faelle) {
        eingaben.richtung = fall.richtung;
        eingaben.leergewichtverwenden = fall.leergewicht;
        eingaben.fahrzeuggewichte = fall.taren;
        // Passes the sum even with tare use off, so it is the flag that must keep it out.
        eingaben.leergewichtsumme = leergewichtsumme(fall.taren);
        ASSERT_TRUE(speichernwiegungen(eingaben)) << fall.richtung;
        EXPECT_EQ(neueWiegung("Richtung").toInt(), fall.erwarteteRichtung) << fall.richtung;
        const Currency tara = Currency::ausDouble(fall.erwartetesLeergewicht);
        EXPECT_EQ(betrag("leergewicht"), tara) << fall.richtung;
        // without a tare there is no net weight, not the gross weight
        EXPECT_EQ(betrag("Nettogewicht"),
                  tara == Currency() ? Currency() : Currency::ausDouble(13579.56) - tara)
            << fall.richtung;
    }
}

TEST_F(Wiegungspeichern, VerknuepftKuerzelUndNamenszeile) {
    verknuepfen();
    const int kunde =
        zeileAnlegen("Kunden", {{"Kürzel", "K7"},
                                {"Namenszeile", QString(25, u'N') + "    " + QString(11, u'z')}});
    wiegungZeigen();
    verknuepftePickerAuf(kunde);

    ASSERT_TRUE(speichernwiegungen(eingaben));
    EXPECT_EQ(neueWiegung("adresse").toInt(), kunde);
    // The code is kept as text, whereas a newly created weighing takes just its leading number.
    EXPECT_EQ(neueWiegung("adressenummer").toString(), "K7");
    // the first 30 characters of the name line, without the blanks at their end
    EXPECT_EQ(neueWiegung("adressebezeichnung").toString(), QString(25, u'N') + "    z");
    EXPECT_EQ(neueWiegung("artikelnummer").toString(), "1A");
    EXPECT_EQ(neueWiegung("artikelbezeichnung").toString(), "Mais");
    EXPECT_EQ(neueWiegung("zuordnungbezeichnung").toString(), "Silo");
    EXPECT_EQ(neueWiegung("fahrzeug2bezeichnung").toString(), "Traktor");
}

// A Null name line leaves the column as it was and the save goes on.
TEST_F(Wiegungspeichern, NullUeberspringtNurDieSpalte) {
    verknuepfen();
    const int kunde = zeileAnlegen("Kunden", {{"Kürzel", "K7"}});
    wiegungZeigen();
    db::ausfuehren(verknuepftedatei(), "Update Wiegungen set adressebezeichnung = 'alt'");
    // The view was filled before the update, so it is read again to hold the new text.
    zeigen(datenbestand().datwiegungen, "select * from Wiegungen");
    verknuepftePickerAuf(kunde);
    eingaben.ok = true;
    ASSERT_TRUE(speichernwiegungen(eingaben));
    EXPECT_EQ(neueWiegung("adressebezeichnung").toString(), "alt");
    EXPECT_EQ(neueWiegung("adressenummer").toString(), "K7");
    EXPECT_EQ(neueWiegung("Ok").toInt(), 1);
}

TEST_F(Wiegungspeichern, NichtsZuSpeichern) {
    // The test has added no weighing yet, so there is no row to save; that counts as success.
    zeigen(datenbestand().datwiegungen, "select * from Wiegungen");
    EXPECT_TRUE(speichernwiegungen(eingaben));
    wiegungZeigen();
    pickerAufErsteSaetze("Adressen");
    // With the lock set, the save writes nothing and still returns true, so status stays 1. The
    // lock is shared state and is set back to 0.
    datenbestand().speichernsperre = 1;
    EXPECT_TRUE(speichernwiegungen(eingaben));
    datenbestand().speichernsperre = 0;
    EXPECT_EQ(neueWiegung("status").toInt(), 1);
}

// A failed update stores nothing, tells the operator and reports it, so the edits can stay.
TEST_F(Wiegungspeichern, FehlerSpeichertNichtsUndMeldetEs) {
    wiegungZeigen();
    pickerAufErsteSaetze("Adressen");
    db::sqliteAbfrage(hauptdatei(), "create trigger sperre before update on Wiegungen "
                                    "begin select raise(abort, 'gesperrt'); end");
    eingaben.ok = true;
    EXPECT_FALSE(speichernwiegungen(eingaben));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    // The message starts with a text loaded by textladen, followed by a blank line; what comes
    // after depends on the error and is not compared.
    EXPECT_TRUE(meldung::aufgezeichnet().front().text.startsWith(
        textladen("haupt", "allgemein", "17") + "\n\n"));
    EXPECT_EQ(meldung::aufgezeichnet().front().flags, meldung::Critical);
    EXPECT_EQ(neueWiegung("status").toInt(), 1);
    EXPECT_EQ(neueWiegung("Ok").toInt(), 0);
    EXPECT_FALSE(datenbestand().datwiegungen->recordset().isEditing());
}

// A picker that found no row for the weighing (its view after the last row) leaves that master's
// columns as they are; the others are written.
TEST_F(Wiegungspeichern, PickerOhneZeileBehaeltDieSpalten) {
    wiegungZeigen();
    db::ausfuehren(hauptdatei(), "Update Wiegungen set artikel = 999, artikelbezeichnung = 'weg'");
    zeigen(datenbestand().datwiegungen, "select * from Wiegungen");
    pickerAufErsteSaetze("Adressen");
    Datensatzgruppe& artikel = datenbestand().datartikel->recordset();
    // Stepping past the only row puts the view at its end, as when no article matches 999.
    artikel.moveLast();
    artikel.moveNext();
    ASSERT_TRUE(speichernwiegungen(eingaben));
    EXPECT_EQ(neueWiegung("artikel").toInt(), 999);
    EXPECT_EQ(neueWiegung("artikelbezeichnung").toString(), "weg");
    EXPECT_EQ(neueWiegung("schlag").toInt(), schlag1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// Given the weighing as loaded, the save writes only what the operator changed: a row written by
// other means since it was loaded keeps what he did not touch, and with nothing changed the row
// is not written at all.
TEST_F(Wiegungspeichern, NurGeaendertesUeberDasGeladene) {
    wiegungZeigen();
    pickerAufErsteSaetze("Adressen");
    const QString datei = wiegungsdatei();
    // Gives the row the keys the pickers stand on, so that no picker counts as changed against the
    // loaded weighing.
    db::ausfuehren(datei,
                   "UPDATE Wiegungen SET schlag = ?, adresse = ?, artikel = ?, zuordnung = ?, "
                   "Fahrzeug1 = ?, Fahrzeug2 = ?, Fahrzeug3 = ?",
                   {schlag1, adresse1, artikel1, zuordnung1, fahrzeug1, fahrzeug1, fahrzeug1});
    // The loaded state is taken before the outside update, and the view is not refreshed
    // afterwards: the save must not write these older values back.
    const Wiegungsanzeige geladen = wiegungLesen(datenbestand().datwiegungen->recordset());
    const int mais = zeileAnlegen("Artikel", {{"nummer", 5}, {"bezeichnung", "Mais"}});
    db::ausfuehren(datei, "UPDATE Wiegungen SET Anmerkung = 'Neu X', artikel = ?, Richtung = 1",
                   {mais});
    // SQLite counts the rows changed through this connection since it was opened, even when an
    // update stores the same values. An equal count therefore shows that the save wrote nothing
    // through it.
    const auto schreibvorgaenge = [&] { return sqlite3_total_changes64(db::handle(datei)); };
    const qint64 vorher = schreibvorgaenge();

    Wiegungseingaben e = geladen.eingaben;
    e.feuchteSchreiben = false;
    ASSERT_TRUE(speichernwiegungen(e, geteiltePickeransichten(), &geladen));
    EXPECT_EQ(schreibvorgaenge(), vorher) << "nothing edited, nothing written";
    EXPECT_EQ(neueWiegung("status").toInt(), 1);

    // One changed input is enough for a write: Ok changes and status goes to 0, while the remark,
    // direction and article written from outside stay.
    e.ok = !e.ok;
    ASSERT_TRUE(speichernwiegungen(e, geteiltePickeransichten(), &geladen));
    EXPECT_EQ(neueWiegung("Ok").toInt(), e.ok ? 1 : 0);
    EXPECT_EQ(neueWiegung("status").toInt(), 0);
    EXPECT_EQ(neueWiegung("Anmerkung").toString(), "Neu X");
    EXPECT_EQ(neueWiegung("Richtung").toInt(), 1);
    EXPECT_EQ(neueWiegung("artikel").toInt(), mais);
    EXPECT_EQ(betrag("leergewicht"), Currency::ausGanzzahl(99));
}
