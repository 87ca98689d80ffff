/*
 * Creates the transmitter table and later widens it, and adds columns to the addresses and the
 * measuring points. Steps 31 and 32 extend the table that step 29 creates, so they can only run
 * after it; their fills also reach the built-in row that step 29 inserts.
 */
#include "schema/schritte.h"

// Steps 29 to 33: the radio transmitters with their built-in row, the contact columns of the
// addresses, the transmitters' direction and "mehrfach" flags, and the corner values of the
// measuring points.
namespace aktualisierung {

void schritt29() {
    // Steps 31 and 32 open the database without a path and expect the table Sender there, so the
    // path used here has to lead to the same file.
    Schema db = datenbankOeffnen(datenbankImDatenpfad());
    // The seven preset columns from Fahrzeug1 to Zuordnung are Currency, the kind step 5 uses for
    // the same presets in the settings. A column added to this list also needs a value in the
    // built-in row below if it is not to stay unset there.
    tabelleErstellen(
        db, QStringLiteral("Sender"),
        {integerfeld(QStringLiteral("Status")), integerfeld(QStringLiteral("Aktiv")),
         integerfeld(QStringLiteral("Nummer")), textfeld(QStringLiteral("Bezeichnung"), 30, true),
         memofeld(QStringLiteral("Anmerkung"), true), integerfeld(QStringLiteral("Taste")),
         currencyfeld(QStringLiteral("Fahrzeug1")), currencyfeld(QStringLiteral("Fahrzeug2")),
         currencyfeld(QStringLiteral("Fahrzeug3")), currencyfeld(QStringLiteral("Artikel")),
         currencyfeld(QStringLiteral("Adresse")), currencyfeld(QStringLiteral("Schlag")),
         currencyfeld(QStringLiteral("Zuordnung")),
         integerfeld(QStringLiteral("Leergewichtverwenden"))});

    // The presets would take the keys of the first master records, but the main window reads
    // those only after the upgrade, so the built-in transmitter always starts with none.
    zeileHinzufuegen(QStringLiteral("Sender"),
                     {{QStringLiteral("status"), 0},
                      {QStringLiteral("Aktiv"), -1},
                      {QStringLiteral("nummer"), 0},
                      {QStringLiteral("bezeichnung"), QStringLiteral("nicht zugeordnet")},
                      {QStringLiteral("Anmerkung"), QStringLiteral("")},
                      {QStringLiteral("taste"), 0},
                      {QStringLiteral("Fahrzeug1"), 0},
                      {QStringLiteral("Fahrzeug2"), 0},
                      {QStringLiteral("Fahrzeug3"), 0},
                      {QStringLiteral("artikel"), 0},
                      {QStringLiteral("adresse"), 0},
                      {QStringLiteral("schlag"), 0},
                      {QStringLiteral("zuordnung"), 0},
                      {QStringLiteral("leergewichtverwenden"), 0}});
}

void schritt30() {
    const QString tabelle = QStringLiteral("Adressen");
    // This list is the single source for the new columns and for their values: the loop creates
    // each column and queues an assignment under the same name, so a further entry needs no other
    // change.
    const QList<Felddefinition> felder{textfeld(QStringLiteral("Telefon"), 30, true),
                                       textfeld(QStringLiteral("Telefax"), 30, true),
                                       textfeld(QStringLiteral("Email"), 50, true),
                                       textfeld(QStringLiteral("Sonstiges1"), 50, true),
                                       textfeld(QStringLiteral("Sonstiges2"), 50, true),
                                       textfeld(QStringLiteral("Sonstiges3"), 50, true)};
    Schema db = datenbankOeffnen();
    QList<Zuweisung> werte;
    for (const Felddefinition& feld : felder) {
        db.feldAnhaengen(tabelle, feld);
        werte.append({feld.name, QStringLiteral("")});
    }
    // The fill waits until the loop has ended, because it names all six columns and each of them
    // must exist by then. It also writes them together instead of running through the addresses
    // once per column.
    fuellen(tabelle, werte);
}

void schritt31() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Sender"), integerfeld(QStringLiteral("Fahrtrichtung")));
    fuellen(QStringLiteral("Sender"), {{QStringLiteral("fahrtrichtung"), 0}});
}

void schritt32() {
    // There are five flags for seven presets: Fahrzeug1 to Fahrzeug3 of step 29 share the one flag
    // Mehrfachfahrzeug.
    const QStringList spalten{QStringLiteral("Mehrfachartikel"), QStringLiteral("Mehrfachadresse"),
                              QStringLiteral("Mehrfachschlag"), QStringLiteral("Mehrfachzuordnung"),
                              QStringLiteral("Mehrfachfahrzeug")};
    Schema db = datenbankOeffnen();
    QList<Zuweisung> werte;
    // Columns and assignments come from the same list here as well; every flag starts at 0 for the
    // transmitters already stored.
    for (const QString& spalte : spalten) {
        db.feldAnhaengen(QStringLiteral("Sender"), integerfeld(spalte));
        werte.append({spalte, 0});
    }
    fuellen(QStringLiteral("Sender"), werte);
}

void schritt33() {
    Schema db = datenbankOeffnen();
    // Creates Ecke1 to Ecke4. The start value 0 is passed with the column, as in step 0, so the
    // measuring points need no fill afterwards; a fill would rewrite every row of the largest
    // table.
    for (int ecke = 1; ecke <= 4; ++ecke)
        db.feldAnhaengen(QStringLiteral("Messwerte"), longfeld(QStringLiteral("Ecke%1").arg(ecke)),
                         0);
}

} // namespace aktualisierung
