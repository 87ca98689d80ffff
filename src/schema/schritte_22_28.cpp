/*
 * Adds further settings columns with their start values, two built-in master rows and the table of
 * ticket lines. Steps 22, 24 and 26 to 28 create columns and then write values to them; step 23
 * only inserts rows, and step 25 only creates a table, which stays empty.
 */
#include "schema/schritte.h"

// Steps 22 to 28: the traffic light, the built-in rows "alle", the output through the report
// engine with the table of ticket lines, the text printer and the radio remote control.
namespace aktualisierung {

void schritt22() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("Ampel")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("AmpelComPort")));
    fuellen(tabelle, {{QStringLiteral("Ampel"), 0}, {QStringLiteral("ampelcomport"), 0}});
}

void schritt23() {
    const QString alle = QStringLiteral("alle");
    // Both rows carry the number -1, which sets them apart from the built-in curve and transmitter
    // of steps 12 and 29 with their number 0. No schema is opened, since the step changes no
    // columns: both tables must already exist with the columns named here.
    zeileHinzufuegen(QStringLiteral("Zuordnungen"), {{QStringLiteral("status"), 0},
                                                     {QStringLiteral("Aktiv"), -1},
                                                     {QStringLiteral("nummer"), -1},
                                                     {QStringLiteral("bezeichnung"), alle}});
    // The vehicle row also sets Eigengewicht, a column the assignment row above is not given; 0
    // means that "alle" brings no weight of its own.
    zeileHinzufuegen(QStringLiteral("Fahrzeuge"), {{QStringLiteral("status"), 0},
                                                   {QStringLiteral("Aktiv"), -1},
                                                   {QStringLiteral("nummer"), -1},
                                                   {QStringLiteral("bezeichnung"), alle},
                                                   {QStringLiteral("Eigengewicht"), 0}});
}

void schritt24() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("AusWiegung")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("AusProtokoll")));
    // The two form columns get no value in this step: the assignments below cover only the two
    // Integer switches. Code that reads a form name has to expect a column that was never filled.
    db.feldAnhaengen(tabelle, textfeld(QStringLiteral("AusWiegungFormular"), 255, true));
    db.feldAnhaengen(tabelle, textfeld(QStringLiteral("AusProtokollFormular"), 255, true));
    einstellungszeileFuellen(
        {{QStringLiteral("AusWiegung"), 0}, {QStringLiteral("AusProtokoll"), 0}});
}

void schritt25() {
    // The file is named explicitly here, as in step 29, where the other steps open the database
    // without an argument.
    Schema db = datenbankOeffnen(datenbankImDatenpfad());
    // Eight columns are listed and the key Lnummer comes in front, so the table has nine. Datum
    // and Zeit are texts of 8 and 6 characters, the same sizes as in the moisture readings of step
    // 16.
    tabelleErstellen(
        db, QStringLiteral("AusWiegungen"),
        {integerfeld(QStringLiteral("Status")), textfeld(QStringLiteral("Bezeichnung"), 70, true),
         integerfeld(QStringLiteral("Nummer")), textfeld(QStringLiteral("Datum"), 8, true),
         textfeld(QStringLiteral("Zeit"), 6, true), currencyfeld(QStringLiteral("Gesamtgewicht")),
         textfeld(QStringLiteral("Kennzeichen"), 15, true),
         integerfeld(QStringLiteral("NrFahrzeug"))});
}

void schritt26() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("Nadeldrucker")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("Nadeldrucker1")));
    einstellungszeileFuellen(
        {{QStringLiteral("Nadeldrucker"), 0}, {QStringLiteral("Nadeldrucker1"), 0}});
}

void schritt27() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    // A text column needs a size in its definition; these two have none of their own and take the
    // default of 50 characters, ample for the start value "FILE".
    db.feldAnhaengen(tabelle,
                     textfeld(QStringLiteral("ComNadeldrucker"), standardtextgroesse, true));
    db.feldAnhaengen(tabelle,
                     textfeld(QStringLiteral("ComNadeldrucker1"), standardtextgroesse, true));
    einstellungszeileFuellen({{QStringLiteral("ComNadeldrucker"), QStringLiteral("FILE")},
                              {QStringLiteral("ComNadeldrucker1"), QStringLiteral("FILE")}});
}

void schritt28() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("Funk")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("FunkComPort")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("FunkSignalisierung")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("FunkAblauf")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("FunkModus")));
    // The start values differ by column, so they are listed one by one instead of being collected
    // in a loop as in step 5: the first two are 0, then come 3, 30 and 1.
    fuellen(tabelle, {{QStringLiteral("funk"), 0},
                      {QStringLiteral("FunkComport"), 0},
                      {QStringLiteral("Funksignalisierung"), 3},
                      {QStringLiteral("Funkablauf"), 30},
                      {QStringLiteral("Funkmodus"), 1}});
}

} // namespace aktualisierung
