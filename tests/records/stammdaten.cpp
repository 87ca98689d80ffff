/*
 * Gives each test a main database made from copied templates and brought up to date, and on
 * request a second, linked database built from the field lists here. SetUp prepares the files,
 * looks up the built-in rows and fills the shared settings and first records from them. The flag
 * verknuepfung.datenbank decides which of the two files zeileAnlegen and neueWiegung use;
 * verknuepfen changes it together with the views' file, so it belongs after SetUp, which sets both
 * back to the main file. TearDown lets go of the data views before the connections are closed.
 */
#include "records/stammdaten.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"
#include "schema/datenbankaktualisieren.h"

#include <QFile>
#include <QStringList>

namespace {

using Spalten = std::initializer_list<std::pair<const char*, Feldtyp>>;

// Only text fields carry a length, 50; every other type gets 0.
Felddefinition feld(const QString& name, Feldtyp typ) {
    return {name, typ, typ == Feldtyp::Text ? 50 : 0, false, true};
}

// Puts the key Lnummer ahead of the listed fields, so no caller names it. Its fourth value is
// true, where feld() sets false for ordinary fields.
QList<Felddefinition> felder(Spalten liste) {
    QList<Felddefinition> ergebnis = {{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true}};
    // The names hold umlauts, as in FahrerKürzel, so they are decoded as UTF-8. SQLite ignores
    // case in column names for ASCII letters only; an umlaut has to match exactly.
    for (const auto& [name, typ] : liste)
        ergebnis.append(feld(QString::fromUtf8(name), typ));
    return ergebnis;
}

// The linked business program's database, as far as new weighings read and write it.
void verknuepfteDatenbankAnlegen(const QString& datei) {
    db::neueDatei(datei);
    Schema schema(datei);
    QList<Felddefinition> wiegungen = felder({
        {"status", Feldtyp::Integer},
        {"Aktiv", Feldtyp::Integer},
        {"nummer", Feldtyp::Long},
        {"Datum", Feldtyp::Text},
        {"zeit", Feldtyp::Text},
        {"Gesamtgewicht", Feldtyp::Currency},
        {"Richtung", Feldtyp::Integer},
        {"Ladung", Feldtyp::Integer},
        {"schlag", Feldtyp::Long},
        {"schlagnummer", Feldtyp::Integer},
        {"schlagbezeichnung", Feldtyp::Text},
        {"Km", Feldtyp::Currency},
        {"h", Feldtyp::Currency},
        {"adresse", Feldtyp::Long},
        {"adressenummer", Feldtyp::Integer},
        {"adressebezeichnung", Feldtyp::Text},
        {"artikel", Feldtyp::Long},
        {"artikelnummer", Feldtyp::Integer},
        {"artikelbezeichnung", Feldtyp::Text},
        {"zuordnung", Feldtyp::Long},
        {"zuordnungnummer", Feldtyp::Integer},
        {"zuordnungbezeichnung", Feldtyp::Text},
        {"leergewichtverwenden", Feldtyp::Integer},
        {"leergewicht", Feldtyp::Currency},
        {"Nettogewicht", Feldtyp::Currency},
        {"Anmerkung", Feldtyp::Memo},
        {"Ok", Feldtyp::Integer},
        {"TM", Feldtyp::Currency},
        {"lagerstelle", Feldtyp::Long},
        {"lagerstelleNummer", Feldtyp::Integer},
        {"lagerstelleBezeichnung", Feldtyp::Text},
        {"fahrer", Feldtyp::Long},
        {"FahrerKürzel", Feldtyp::Text},
        {"FahrerBezeichnung", Feldtyp::Text},
        {"FahrerKosten", Feldtyp::Currency},
        {"idwaage", Feldtyp::Integer},
        {"NettoTM", Feldtyp::Currency},
        {"preis", Feldtyp::Currency},
        {"betrag", Feldtyp::Currency},
        {"Vertragslieferung", Feldtyp::Integer},
        {"FormularName", Feldtyp::Text},
        {"Kopien", Feldtyp::Integer},
        {"FTM", Feldtyp::Currency},
        {"FKalibrierung", Feldtyp::Long},
        {"FMesswert", Feldtyp::Currency},
        {"FTemperatur", Feldtyp::Currency},
        {"MesswerteTM", Feldtyp::Long},
    });
    // Adds five columns for each of three vehicles, 15 in all. For 2 they are Fahrzeug2,
    // fahrzeug2nummer, fahrzeug2bezeichnung, fahrzeug2leergewicht and FahrzeugKosten2: the digit
    // stands inside some names and at the end of others.
    for (int platz = 1; platz <= 3; ++platz) {
        const QString n = QString::number(platz);
        wiegungen << feld(QStringLiteral("Fahrzeug") + n, Feldtyp::Long)
                  << feld(QStringLiteral("fahrzeug%1nummer").arg(n), Feldtyp::Integer)
                  << feld(QStringLiteral("fahrzeug%1bezeichnung").arg(n), Feldtyp::Text)
                  << feld(QStringLiteral("fahrzeug%1leergewicht").arg(n), Feldtyp::Currency)
                  << feld(QStringLiteral("FahrzeugKosten") + n, Feldtyp::Currency);
    }
    schema.tabelleAnlegen(QStringLiteral("Wiegungen"), wiegungen);
    // Each master table starts with Lnummer and nummer, followed by its own columns. The tables
    // are created without rows; a test that needs some adds them with zeileAnlegen.
    const auto stamm = [&](const char* tabelle, Spalten weitere) {
        QList<Felddefinition> f = felder({{"nummer", Feldtyp::Integer}});
        for (const auto& [name, typ] : weitere)
            f.append(feld(QString::fromUtf8(name), typ));
        schema.tabelleAnlegen(QString::fromUtf8(tabelle), f);
    };
    stamm("Schläge", {{"bezeichnung", Feldtyp::Text},
                      {"Entfernung", Feldtyp::Currency},
                      {"Fahrzeit", Feldtyp::Currency}});
    // The main database has a table Adressen, this one has Kunden instead, with Kürzel and
    // Namenszeile and no bezeichnung.
    stamm("Kunden", {{"Kürzel", Feldtyp::Text}, {"Namenszeile", Feldtyp::Text}});
    stamm("Artikel", {{"bezeichnung", Feldtyp::Text}, {"Kürzel", Feldtyp::Text}});
    stamm("Zuordnungen", {{"bezeichnung", Feldtyp::Text}});
    stamm("Fahrzeuge", {{"bezeichnung", Feldtyp::Text},
                        {"Eigengewicht", Feldtyp::Currency},
                        {"Fixkostenh", Feldtyp::Currency},
                        {"Variablekostenh", Feldtyp::Currency}});
}

// The name is brought to exactly 30 characters: "nicht zugeordnet" has 16 and gains 14 blanks, and
// the last argument cuts a longer name off.
Stammsatz stammsatz(int lnummer, short nummer, const QString& name) {
    return {lnummer, nummer, name.leftJustified(30, u' ', true)};
}

} // namespace

void Stammdaten::SetUp() {
    KelonTest::SetUp();
    vorlageKopieren(QStringLiteral("texte.mdb"));
    vorlageKopieren(QStringLiteral("kelon.neu"));
    vorlageKopieren(QStringLiteral("kelon1.exe"));
    // QFile::copy needs the source copied just above and does not overwrite an existing target. If
    // it fails, SetUp ends here and the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(
        QFile::copy(datei(QStringLiteral("kelon1.exe")), datei(QStringLiteral("kelon1.dat"))));
    aktuelleHauptdatenbank();
    // Folder and file name are set before datenbankaktualisieren, which receives no arguments.
    programm.programmpfad = ordner();
    programm.datenpfad = ordner();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    datenbankaktualisieren();
    verknuepfung.datenbank = 0;
    sprache.sprachnummer = 1;
    sprache.titelbedienungsfehler = QStringLiteral("Bedienungsfehler");

    // The first records are the template's built-in rows "nicht zugeordnet"; the vehicle has a
    // weight of its own, which a new weighing must not take from the first record.
    const auto eingebaut = [&](const char* tabelle) {
        // The keys are looked up by nummer 0, so the tests do not depend on which Lnummer the
        // template gave these rows.
        return db::sqliteWert(hauptdatei(),
                              QStringLiteral("select Lnummer from %1 where nummer = 0")
                                  .arg(QString::fromUtf8(tabelle)))
            .toInt();
    };
    schlag1 = eingebaut("Schläge");
    adresse1 = eingebaut("Adressen");
    artikel1 = eingebaut("Artikel");
    zuordnung1 = eingebaut("Zuordnungen");
    fahrzeug1 = eingebaut("Fahrzeuge");
    db::ausfuehren(hauptdatei(), "Update Fahrzeuge set Eigengewicht = 6000 where nummer = 0");
    const QString name = QStringLiteral("nicht zugeordnet");
    stammsaetze.ersterschlag = stammsatz(schlag1, 0, name);
    stammsaetze.ersteadresse = stammsatz(adresse1, 0, name);
    stammsaetze.ersterartikel = stammsatz(artikel1, 0, name);
    stammsaetze.erstezuordnung = stammsatz(zuordnung1, 0, name);
    stammsaetze.erstesfahrzeug = stammsatz(fahrzeug1, 0, name);
    vorgaben.vorgabeschlag = vorgaben.vorgabeadresse = vorgaben.vorgabeartikel =
        vorgaben.vorgabezuordnung = 0;
    vorgaben.vorgabefahrzeug1 = vorgaben.vorgabefahrzeug2 = vorgaben.vorgabefahrzeug3 = 0;
    vorgaben.vorgabeleergewicht = 0;

    // The views have to read the same file that zeileAnlegen writes, here the main one;
    // verknuepfen moves the same two.
    for (Datenansicht* ansicht : {datenbestand().datTemp, datenbestand().datwiegungen1})
        ansicht->setDatabaseName(hauptdatei());
    // No transmitter logged in: its presets are the first records.
    funkvorgabe = {artikel1, adresse1, schlag1, zuordnung1, fahrzeug1, fahrzeug1, fahrzeug1};
}

// Runs in the reverse order of SetUp: the base class comes last, once views and connections no
// longer use the test's files.
void Stammdaten::TearDown() {
    datenbestandFreigeben();
    db::alleSchliessen();
    KelonTest::TearDown();
}

// Rows added earlier stay in the main database and are not carried over. The first records in
// stammsaetze also keep their keys from there, while the linked tables start empty.
void Stammdaten::verknuepfen() {
    verknuepfteDatenbankAnlegen(verknuepftedatei());
    verknuepfung.datenbank = 1;
    for (Datenansicht* ansicht : {datenbestand().datTemp, datenbestand().datwiegungen1})
        ansicht->setDatabaseName(verknuepftedatei());
}

// Adds one row to the current database and returns its key. Table and column names go into the
// statement text, the values are bound; werte needs at least one entry to give a valid column
// list.
int Stammdaten::zeileAnlegen(const QString& tabelle, const QVariantMap& werte) {
    const QString datei = verknuepfung.datenbank == 0 ? hauptdatei() : verknuepftedatei();
    QStringList platzhalter;
    for (int i = 0; i < werte.size(); ++i)
        platzhalter.append(QStringLiteral("?"));
    // QVariantMap returns keys and values in the same ascending key order, so each value meets its
    // column. Datum and Aktiv become "(Aktiv,Datum) values (?,?)", whatever order the caller wrote
    // them in.
    db::ausfuehren(datei,
                   QStringLiteral("Insert into %1 (%2) values (%3)")
                       .arg(tabelle, werte.keys().join(u','), platzhalter.join(u',')),
                   werte.values());
    // The highest key is the new row's as long as keys grow; a caller that passes its own Lnummer
    // must choose one above those present.
    return db::sqliteWert(datei, QStringLiteral("select max(Lnummer) from %1").arg(tabelle))
        .toInt();
}

// Takes the weighing with the highest Lnummer as the newest, in whichever database is current.
// Call it after the weighing is stored and before another is added.
QVariant Stammdaten::neueWiegung(const QString& spalte) {
    const QString datei = verknuepfung.datenbank == 0 ? hauptdatei() : verknuepftedatei();
    return db::sqliteWert(
        datei,
        QStringLiteral("select %1 from Wiegungen order by Lnummer desc limit 1").arg(spalte));
}
