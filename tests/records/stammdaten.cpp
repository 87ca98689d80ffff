#include "records/stammdaten.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"
#include "records/nachbarhaken.h"

#include <QStringList>

namespace {

Felddefinition feld(const QString& name, Feldtyp typ, int groesse = 0) {
    return {name, typ, groesse, false, true};
}

QList<Felddefinition> felder(std::initializer_list<std::pair<const char*, Feldtyp>> liste) {
    QList<Felddefinition> ergebnis = {{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true}};
    for (const auto& [name, typ] : liste)
        ergebnis.append(feld(QString::fromUtf8(name), typ, typ == Feldtyp::Text ? 50 : 0));
    return ergebnis;
}

// The weighings table with the columns that a new weighing gets in both storage modes.
QList<Felddefinition> wiegungsfelder(bool verknuepft) {
    QList<Felddefinition> f = felder({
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
        {"FKalibrierung", Feldtyp::Long},
        {"NettoTM", Feldtyp::Currency},
        {"Km", Feldtyp::Currency},
    });
    for (int platz = 1; platz <= 3; ++platz) {
        const QString n = QString::number(platz);
        f.append(feld(QStringLiteral("Fahrzeug") + n, Feldtyp::Long));
        f.append(feld(QStringLiteral("fahrzeug%1nummer").arg(n), Feldtyp::Integer));
        f.append(feld(QStringLiteral("fahrzeug%1bezeichnung").arg(n), Feldtyp::Text, 50));
        f.append(feld(QStringLiteral("fahrzeug%1leergewicht").arg(n), Feldtyp::Currency));
        if (verknuepft) f.append(feld(QStringLiteral("FahrzeugKosten") + n, Feldtyp::Currency));
    }
    if (verknuepft)
        for (const auto& [name, typ] : std::initializer_list<std::pair<const char*, Feldtyp>>{
                 {"h", Feldtyp::Currency},
                 {"TM", Feldtyp::Currency},
                 {"lagerstelle", Feldtyp::Long},
                 {"lagerstelleNummer", Feldtyp::Integer},
                 {"lagerstelleBezeichnung", Feldtyp::Text},
                 {"fahrer", Feldtyp::Long},
                 {"FahrerKürzel", Feldtyp::Text},
                 {"FahrerBezeichnung", Feldtyp::Text},
                 {"FahrerKosten", Feldtyp::Currency},
                 {"idwaage", Feldtyp::Integer},
                 {"preis", Feldtyp::Currency},
                 {"betrag", Feldtyp::Currency},
                 {"Vertragslieferung", Feldtyp::Integer},
                 {"FormularName", Feldtyp::Text},
                 {"Kopien", Feldtyp::Integer}})
            f.append(feld(QString::fromUtf8(name), typ, typ == Feldtyp::Text ? 50 : 0));
    return f;
}

void tabellenAnlegen(const QString& datei, bool verknuepft) {
    db::neueDatei(datei);
    Schema schema(datei);
    schema.tabelleAnlegen(QStringLiteral("Wiegungen"), wiegungsfelder(verknuepft));
    const auto stamm = [&](const char* tabelle,
                           std::initializer_list<std::pair<const char*, Feldtyp>> weitere) {
        QList<Felddefinition> f =
            felder({{"nummer", Feldtyp::Integer}, {"Aktiv", Feldtyp::Integer}});
        for (const auto& [name, typ] : weitere)
            f.append(feld(QString::fromUtf8(name), typ, typ == Feldtyp::Text ? 50 : 0));
        schema.tabelleAnlegen(QString::fromUtf8(tabelle), f);
    };
    stamm("Schläge", {{"bezeichnung", Feldtyp::Text},
                      {"Entfernung", Feldtyp::Currency},
                      {"Fahrzeit", Feldtyp::Currency}});
    stamm("Adressen", {{"Name", Feldtyp::Text}});
    stamm("Artikel", {{"bezeichnung", Feldtyp::Text}, {"Kürzel", Feldtyp::Text}});
    stamm("Zuordnungen", {{"bezeichnung", Feldtyp::Text}});
    stamm("Fahrzeuge", {{"bezeichnung", Feldtyp::Text},
                        {"Eigengewicht", Feldtyp::Currency},
                        {"Fixkostenh", Feldtyp::Currency},
                        {"Variablekostenh", Feldtyp::Currency}});
    if (verknuepft) stamm("Kunden", {{"Kürzel", Feldtyp::Text}, {"Namenszeile", Feldtyp::Text}});
}

Stammsatz stammsatz(int lnummer, short nummer, const QString& name) {
    return {lnummer, nummer, name.leftJustified(30, u' ', true)};
}

} // namespace

void Stammdaten::SetUp() {
    KelonTest::SetUp();
    vorlageKopieren(QStringLiteral("texte.mdb"));
    programmpfad = ordner();
    datenbank = 0;
    sprachnummer = 1;
    titelbedienungsfehler = QStringLiteral("Bedienungsfehler");
    tabellenAnlegen(hauptdatei(), false);

    schlag1 = zeileAnlegen("Schläge", {{"nummer", 0}, {"bezeichnung", "nicht zugeordnet"}});
    adresse1 = zeileAnlegen("Adressen", {{"nummer", 1}, {"Name", "Erste Adresse"}});
    artikel1 = zeileAnlegen("Artikel", {{"nummer", 1}, {"bezeichnung", "Mais"}});
    zuordnung1 = zeileAnlegen("Zuordnungen", {{"nummer", 1}, {"bezeichnung", "keine"}});
    fahrzeug1 = zeileAnlegen("Fahrzeuge",
                             {{"nummer", 1}, {"bezeichnung", "Schlepper"}, {"Eigengewicht", 6000}});
    ersterschlag = stammsatz(schlag1, 0, QStringLiteral("nicht zugeordnet"));
    ersteadresse = stammsatz(adresse1, 1, QStringLiteral("Erste Adresse"));
    ersterartikel = stammsatz(artikel1, 1, QStringLiteral("Mais"));
    erstezuordnung = stammsatz(zuordnung1, 1, QStringLiteral("keine"));
    erstesfahrzeug = stammsatz(fahrzeug1, 1, QStringLiteral("Schlepper"));
    vorgabeschlag = vorgabeadresse = vorgabeartikel = vorgabezuordnung = 0;
    vorgabefahrzeug1 = vorgabefahrzeug2 = vorgabefahrzeug3 = 0;
    vorgabeleergewicht = 0;

    Haupt& h = fenster();
    for (Datenansicht* ansicht : {h.datTemp, h.datwiegungen1})
        ansicht->setDatabaseName(hauptdatei());
    h.wiegungnummer = 17;
    voreinstellungenfunklöschen();
}

void Stammdaten::TearDown() {
    hauptFreigeben();
    db::alleSchliessen();
    KelonTest::TearDown();
}

void Stammdaten::verknuepfen() {
    tabellenAnlegen(verknuepftedatei(), true);
    datenbank = 1;
    Haupt& h = fenster();
    for (Datenansicht* ansicht : {h.datTemp, h.datwiegungen1})
        ansicht->setDatabaseName(verknuepftedatei());
}

int Stammdaten::zeileAnlegen(const QString& tabelle, const QVariantMap& werte) {
    const QString datei = datenbank == 0 ? hauptdatei() : verknuepftedatei();
    QStringList platzhalter;
    for (int i = 0; i < werte.size(); ++i)
        platzhalter.append(QStringLiteral("?"));
    db::ausfuehren(datei,
                   QStringLiteral("Insert into %1 (%2) values (%3)")
                       .arg(tabelle, werte.keys().join(u','), platzhalter.join(u',')),
                   werte.values());
    return db::sqliteWert(datei, QStringLiteral("select max(Lnummer) from %1").arg(tabelle))
        .toInt();
}

QVariant Stammdaten::neueWiegung(const QString& spalte) {
    const QString datei = datenbank == 0 ? hauptdatei() : verknuepftedatei();
    return db::sqliteWert(
        datei,
        QStringLiteral("select %1 from Wiegungen order by Lnummer desc limit 1").arg(spalte));
}
