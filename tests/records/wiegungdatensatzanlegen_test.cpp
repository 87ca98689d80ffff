/*
 * Checks how a new weighing row is filled and stored. A test sets presets in the shared globals
 * funkvorgabe, vorgaben, stammsaetze and verknuepfung, makes the row with wiegungdatensatz, stores
 * it with wiegungdatensatzanlegen and reads the newest weighing back. The presets must be in place
 * before the row is made, because its values are fixed then and not when it is stored. Storing
 * returns the key, returns nothing after a message to the operator, or throws when another program
 * has locked the file.
 */
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "records/stammdaten.h"
#include "records/wiegungdatensatzanlegen.h"
#include "widgets/meldungen.h"

#include <QSqlDatabase>
#include <QSqlQuery>

class Wiegungsanlage : public Stammdaten {
protected:
    Currency betrag(const QString& spalte) { return CCur(neueWiegung(spalte)); }
    // The row made and stored at once, as when no other program holds the file.
    std::optional<int> anlegen() {
        std::optional<Einzelzeile> zeile = wiegungdatensatz(wiegungnummer);
        return zeile ? wiegungdatensatzanlegen(*zeile) : std::nullopt;
    }
};

TEST_F(Wiegungsanlage, OhneVorgabenDieErstenSaetze) {
    vorgaben.vorgabeleergewicht = 1;
    const std::optional<int> schluessel = anlegen();
    ASSERT_TRUE(schluessel);
    EXPECT_EQ(neueWiegung("Lnummer").toInt(), *schluessel);
    EXPECT_EQ(neueWiegung("status").toInt(), 1);
    EXPECT_EQ(neueWiegung("Aktiv").toInt(), 1);
    EXPECT_EQ(neueWiegung("nummer").toInt(), 17);
    // Date and time are stored as digit text from the test clock, which stands at 10:00:00 on 8
    // April 2016.
    EXPECT_EQ(neueWiegung("Datum").toString(), "20160408");
    EXPECT_EQ(neueWiegung("zeit").toString(), "100000");
    EXPECT_EQ(neueWiegung("schlag").toInt(), schlag1);
    EXPECT_EQ(neueWiegung("schlagnummer").toInt(), 0);
    // a first record's name is written as held, padded to 30 characters
    EXPECT_EQ(neueWiegung("schlagbezeichnung").toString(), "nicht zugeordnet              ");
    EXPECT_EQ(neueWiegung("adresse").toInt(), adresse1);
    EXPECT_EQ(neueWiegung("artikel").toInt(), artikel1);
    EXPECT_EQ(neueWiegung("zuordnung").toInt(), zuordnung1);
    for (const char* spalte : {"Fahrzeug1", "Fahrzeug2", "Fahrzeug3"})
        EXPECT_EQ(neueWiegung(spalte).toInt(), fahrzeug1) << spalte;
    // the first vehicle carries no tare: only a row taken by a lookup brings one
    EXPECT_EQ(betrag("fahrzeug1leergewicht"), Currency());
    EXPECT_EQ(neueWiegung("leergewichtverwenden").toInt(), 1);
    EXPECT_EQ(betrag("leergewicht"), Currency());
    EXPECT_EQ(betrag("Nettogewicht"), Currency());
    EXPECT_EQ(betrag("Gesamtgewicht"), Currency());
    EXPECT_EQ(neueWiegung("Anmerkung").toString(), "");
    // A Null would also read as an empty string above, so this line is what tells a stored empty
    // text from a column left out.
    EXPECT_FALSE(neueWiegung("Anmerkung").isNull());
    EXPECT_EQ(neueWiegung("Ok").toInt(), 0);
    // the moisture columns are not written at creation
    EXPECT_TRUE(neueWiegung("FKalibrierung").isNull());
    EXPECT_TRUE(neueWiegung("NettoTM").isNull());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The transmitter's key counts as a choice when it differs from the key of the first record;
// otherwise the settings' preset is looked up. The chosen key must lead to a row whose number is
// neither 0 nor missing, or the first record is taken. There is no second try: a failed
// transmitter key does not fall back to the settings.
TEST_F(Wiegungsanlage, JedeBezugsquelleNachDerRegel) {
    // The first record here is a row of its own, so that the built-in row numbered 0 can serve
    // as a preset.
    const int erster = zeileAnlegen("Schläge", {{"nummer", 1}, {"bezeichnung", "Erster"}});
    // Key, number and name of the fallback. Its key doubles as the transmitter's value for nothing
    // chosen, which is why the cases below put erster in the funk column.
    stammsaetze.ersterschlag = {erster, 1, QStringLiteral("Erster").leftJustified(30)};
    const int feld7 = zeileAnlegen("Schläge", {{"nummer", 7}, {"bezeichnung", "Acker"}});
    const int feld8 = zeileAnlegen("Schläge", {{"nummer", 8}, {"bezeichnung", "Wiese"}});
    const int feldLeer = zeileAnlegen("Schläge", {{"bezeichnung", "ohne Nummer"}});
    struct Fall {
        const char* was;
        int funk;
        int vorgabe;
        int erwartet;
    };
    // With transmitter 0 and preset feld7, the 0 differs from erster, so it is looked up, finds
    // nothing and gives erster, not feld7.
    const Fall faelle[] = {
        {"no transmitter, settings preset", erster, feld7, feld7},
        {"no transmitter, no preset", erster, 0, erster},
        {"transmitter wins over the settings", feld8, feld7, feld8},
        {"transmitter without settings", feld8, 0, feld8},
        {"transmitter field 0 finds no row", 0, feld7, erster},
        {"preset of a row numbered 0", erster, schlag1, erster},
        {"preset of a row without number", erster, feldLeer, erster},
        {"preset of a deleted row", erster, 9999, erster},
    };
    for (const Fall& f : faelle) {
        funkvorgabe.schlag = f.funk;
        vorgaben.vorgabeschlag = f.vorgabe;
        ASSERT_TRUE(anlegen()) << f.was;
        EXPECT_EQ(neueWiegung("schlag").toInt(), f.erwartet) << f.was;
    }
    // The preset still holds 9999 from the last case, and the transmitter's key has to win over
    // it. The name comes from the looked-up row and is stored without the padding that the first
    // record's name carries.
    funkvorgabe.schlag = feld8;
    anlegen();
    EXPECT_EQ(neueWiegung("schlagnummer").toInt(), 8);
    EXPECT_EQ(neueWiegung("schlagbezeichnung").toString(), "Wiese");
}

TEST_F(Wiegungsanlage, AlleBezuegeUndFahrzeugplaetze) {
    const int adresse = zeileAnlegen("Adressen", {{"nummer", 4}, {"Name", "Hof Meier"}});
    const int artikel = zeileAnlegen("Artikel", {{"nummer", 5}, {"bezeichnung", "Gras"}});
    const int zuordnung = zeileAnlegen("Zuordnungen", {{"nummer", 6}, {"bezeichnung", "Lohn"}});
    const int lkw =
        zeileAnlegen("Fahrzeuge", {{"nummer", 2}, {"bezeichnung", "Lkw"}, {"Eigengewicht", 7500}});
    const int haenger = zeileAnlegen(
        "Fahrzeuge", {{"nummer", 3}, {"bezeichnung", "Hänger"}, {"Eigengewicht", 5200}});
    Funkvorgabe& funk = funkvorgabe;
    funk.adresse = adresse;
    vorgaben.vorgabeartikel = artikel;
    funk.zuordnung = zuordnung;
    funk.fahrzeug1 = lkw;
    vorgaben.vorgabefahrzeug2 = haenger;
    funk.leergewichtverwenden = 1;

    ASSERT_TRUE(anlegen());
    EXPECT_EQ(neueWiegung("adresse").toInt(), adresse);
    EXPECT_EQ(neueWiegung("adressenummer").toInt(), 4);
    EXPECT_EQ(neueWiegung("adressebezeichnung").toString(), "Hof Meier");
    EXPECT_EQ(neueWiegung("artikelnummer").toInt(), 5);
    EXPECT_EQ(neueWiegung("artikelbezeichnung").toString(), "Gras");
    EXPECT_EQ(neueWiegung("zuordnungbezeichnung").toString(), "Lohn");
    EXPECT_EQ(neueWiegung("Fahrzeug1").toInt(), lkw);
    EXPECT_EQ(neueWiegung("fahrzeug2bezeichnung").toString(), "Hänger");
    EXPECT_EQ(neueWiegung("Fahrzeug3").toInt(), fahrzeug1);
    EXPECT_EQ(betrag("fahrzeug1leergewicht"), CCur(7500));
    EXPECT_EQ(betrag("fahrzeug2leergewicht"), CCur(5200));
    EXPECT_EQ(betrag("fahrzeug3leergewicht"), Currency());
    EXPECT_EQ(neueWiegung("leergewichtverwenden").toInt(), 1);
    // 7500 + 5200 + 0 = 12700. A new weighing has no gross weight yet, so the net weight is 0 -
    // 12700, a negative amount.
    EXPECT_EQ(betrag("leergewicht"), CCur(12700));
    EXPECT_EQ(betrag("Nettogewicht"), CCur(-12700));
}

TEST_F(Wiegungsanlage, TaraverwendungNurDurchFunkEinsEinschaltbar) {
    const int lkw =
        zeileAnlegen("Fahrzeuge", {{"nummer", 2}, {"bezeichnung", "Lkw"}, {"Eigengewicht", 7500}});
    struct Fall {
        short funk;
        short vorgabe;
        short erwartet;
    };
    // The columns are transmitter, settings and expected flag. A transmitter value of 1 switches
    // tare use on, 2 and -1 do not, and with transmitter 0 the settings decide.
    const Fall faelle[] = {{1, 0, 1}, {0, 1, 1}, {0, 0, 0}, {2, 0, 0}, {-1, 0, 0}};
    for (const Fall& f : faelle) {
        funkvorgabe.fahrzeug1 = lkw;
        funkvorgabe.leergewichtverwenden = f.funk;
        vorgaben.vorgabeleergewicht = f.vorgabe;
        ASSERT_TRUE(anlegen());
        EXPECT_EQ(neueWiegung("leergewichtverwenden").toInt(), f.erwartet) << f.funk;
        // the tare is copied either way; tare and net only with tare use
        EXPECT_EQ(betrag("fahrzeug1leergewicht"), CCur(7500));
        EXPECT_EQ(betrag("leergewicht"), f.erwartet ? CCur(7500) : Currency()) << f.funk;
        EXPECT_EQ(betrag("Nettogewicht"), f.erwartet ? CCur(-7500) : Currency()) << f.funk;
    }
}

TEST_F(Wiegungsanlage, VerknuepfteDatenbankMitKuerzelnUndEigenenSpalten) {
    verknuepfen();
    verknuepfung.aktivlagerstelle = 31;
    verknuepfung.aktivkunde = 32;
    verknuepfung.formulardrucker = QStringLiteral("Drucker 2");
    verknuepfung.formularkopien = 3;
    const int schlag = zeileAnlegen(
        "Schläge",
        {{"nummer", 3}, {"bezeichnung", "Feld"}, {"Entfernung", 4.5}, {"Fahrzeit", 0.25}});
    const int kunde12 =
        zeileAnlegen("Kunden", {{"Kürzel", " 12"},
                                {"Namenszeile", "  Landwirtschaftsbetrieb Gut Rosenhagen GbR"}});
    const int kundeA = zeileAnlegen("Kunden", {{"Kürzel", "A12"}, {"Namenszeile", "Buchstabe"}});
    const int artikel = zeileAnlegen("Artikel", {{"Kürzel", "7ab"}, {"bezeichnung", "Gülle"}});
    const int fahrzeug = zeileAnlegen("Fahrzeuge", {{"nummer", 9},
                                                    {"bezeichnung", "Fass"},
                                                    {"Eigengewicht", 8000},
                                                    {"Fixkostenh", 20.5},
                                                    {"Variablekostenh", 14.25}});
    stammsaetze.ersteadresse = {99, 0, QString(30, u' ')};
    // Key 1 matches the ones put into funkvorgabe below, so for field, vehicle and article the
    // transmitter counts as having chosen nothing and the settings' presets are used.
    stammsaetze.ersterschlag.lnummer = 1;
    stammsaetze.erstesfahrzeug.lnummer = 1;
    stammsaetze.ersterartikel.lnummer = 1;
    Funkvorgabe& funk = funkvorgabe;
    funk = Funkvorgabe{1, 1, 1, 1, 1, 1, 1, 0};
    vorgaben.vorgabeschlag = schlag;
    funk.adresse = kunde12;
    vorgaben.vorgabeartikel = artikel;
    vorgaben.vorgabefahrzeug1 = fahrzeug;

    ASSERT_TRUE(anlegen());
    EXPECT_EQ(CCur(neueWiegung("Km")), CCur(QStringLiteral("4,5")));
    EXPECT_EQ(CCur(neueWiegung("h")), CCur(QStringLiteral("0,25")));
    EXPECT_EQ(neueWiegung("adresse").toInt(), kunde12);
    EXPECT_EQ(neueWiegung("adressenummer").toInt(), 12);
    // The name line is cut to 30 characters first and trimmed afterwards: two leading blanks plus
    // 28 characters make 30, so the stored name has 28.
    EXPECT_EQ(neueWiegung("adressebezeichnung").toString(), "Landwirtschaftsbetrieb Gut R");
    EXPECT_EQ(neueWiegung("artikelnummer").toInt(), 7);
    EXPECT_EQ(neueWiegung("artikelbezeichnung").toString(), "Gülle");
    // Fixkostenh and Variablekostenh are added, 20.5 + 14.25 = 34.75. Place 2 has no vehicle
    // chosen and costs nothing.
    EXPECT_EQ(CCur(neueWiegung("FahrzeugKosten1")), CCur(QStringLiteral("34,75")));
    EXPECT_EQ(CCur(neueWiegung("FahrzeugKosten2")), Currency());
    EXPECT_EQ(neueWiegung("lagerstelle").toInt(), 31);
    EXPECT_EQ(neueWiegung("lagerstelleBezeichnung").toString(), "nicht zugeordnet");
    EXPECT_EQ(neueWiegung("fahrer").toInt(), 32);
    EXPECT_EQ(neueWiegung("FahrerKürzel").toString(), "nicht zugeordnet");
    EXPECT_EQ(neueWiegung("FormularName").toString(), "Drucker 2");
    EXPECT_EQ(neueWiegung("Kopien").toInt(), 3);
    EXPECT_EQ(CCur(neueWiegung("NettoTM")), Currency());

    // a short code that does not begin with a number is not taken
    funk.adresse = kundeA;
    ASSERT_TRUE(anlegen());
    // 99 is the key set for ersteadresse above: the customer's row exists, but its code A12 yields
    // no number, so the fallback applies.
    EXPECT_EQ(neueWiegung("adresse").toInt(), 99);
}

TEST_F(Wiegungsanlage, FehlendeSpalteWirdUebergangen) {
    db::ausfuehren(hauptdatei(), "Alter table Wiegungen drop column Ladung");
    ASSERT_TRUE(anlegen());
    EXPECT_EQ(neueWiegung("nummer").toInt(), 17);
    EXPECT_EQ(neueWiegung("Ok").toInt(), 0);
}

TEST_F(Wiegungsanlage, NichtGespeicherteWiegungWirdGemeldet) {
    // Stored before the trigger exists, so its key is the newest one to compare with after the
    // refused insert.
    const int vorher = anlegen().value();
    db::ausfuehren(hauptdatei(), "Create trigger gesperrt before insert on Wiegungen begin "
                                 "select raise(abort, 'gesperrt'); end");
    meldung::antwortEinreihen(meldung::Ok);

    // A refused insert is told to the operator and comes back as an empty result, unlike a lock,
    // which is thrown to the caller without a message.
    EXPECT_FALSE(anlegen());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
    EXPECT_TRUE(meldung::aufgezeichnet()[0].text.startsWith("Die Wiegung konnte nicht angelegt"));
    EXPECT_EQ(neueWiegung("Lnummer").toInt(), vorher);
}

// Another program holds the file: the row is kept from it untold, with the values it had when it
// was made, and stored as such once the file is free.
TEST_F(Wiegungsanlage, EineSperreHaeltDieZeileUngesagt) {
    std::optional<Einzelzeile> zeile = wiegungdatensatz(wiegungnummer);
    ASSERT_TRUE(zeile);
    // The clock moves on between making and storing, so a time taken at storing would differ from
    // the 100000 expected at the end.
    uhr::vorstellen(90'000);
    {
        // A second connection plays the other program. It lives in its own block because Qt wants
        // no QSqlDatabase object left for a connection when removeDatabase is called.
        QSqlDatabase fremd = QSqlDatabase::addDatabase("QSQLITE", "fremdsperre");
        fremd.setDatabaseName(hauptdatei());
        ASSERT_TRUE(fremd.open());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so the
        // store below meets a locked file.
        ASSERT_TRUE(QSqlQuery(fremd).exec("BEGIN IMMEDIATE"));
        const db::OhneWarten ohneWarten(hauptdatei());
        try {
            wiegungdatensatzanlegen(*zeile);
            ADD_FAILURE() << "stored under the lock";
        } catch (const Fehler& fehler) {
            // gesperrt() is how the caller can tell a lock, after which the same row can be stored
            // again, from other errors.
            EXPECT_TRUE(fehler.gesperrt()) << fehler.beschreibung().toStdString();
        }
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
        fremd.close();
    }
    QSqlDatabase::removeDatabase("fremdsperre");
    // The same row object is stored a second time, so the failed attempt must have left it
    // unchanged.
    const std::optional<int> schluessel = wiegungdatensatzanlegen(*zeile);
    ASSERT_TRUE(schluessel);
    EXPECT_EQ(neueWiegung("Lnummer").toInt(), *schluessel);
    EXPECT_EQ(neueWiegung("nummer").toInt(), 17);
    EXPECT_EQ(neueWiegung("zeit").toString(), "100000");
}
