#include "schema/schritte.h"

#include "platform/datenansicht.h"

// Steps 15 to 21: the relations of the calibration curves, the moisture readings with their
// placeholder reading, and the moisture and dry-matter columns of the weighings.
namespace aktualisierung {

void schritt15() {
    Schema db = datenbankOeffnen();
    beziehungErstellen(db, QStringLiteral("EinstellungenKalibrierung"),
                       QStringLiteral("Kalibrierung"), QStringLiteral("Einstellungen"),
                       QStringLiteral("FKalibrierung"));
    beziehungErstellen(db, QStringLiteral("KalibrierungWerte"), QStringLiteral("Kalibrierung"),
                       QStringLiteral("Kalibrierungswerte"), QStringLiteral("Kalibrierung"));
}

void schritt16() {
    Schema db = datenbankOeffnen();
    tabelleErstellen(
        db, QStringLiteral("MesswerteTM"),
        {integerfeld(QStringLiteral("Status")), textfeld(QStringLiteral("Datum"), 8, false),
         textfeld(QStringLiteral("Zeit"), 6, false), currencyfeld(QStringLiteral("Messwert")),
         currencyfeld(QStringLiteral("Temperatur"))});
}

void schritt17() {
    const QString tabelle = QStringLiteral("Wiegungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, longfeld(QStringLiteral("FKalibrierung")));
    db.feldAnhaengen(tabelle, currencyfeld(QStringLiteral("FMesswert")));
    db.feldAnhaengen(tabelle, currencyfeld(QStringLiteral("FTemperatur")));
    db.feldAnhaengen(tabelle, currencyfeld(QStringLiteral("FTM")));

    // Every weighing gets the first calibration curve; without one the columns stay empty.
    Datensatzgruppe& kurven = zeilenLesen(QStringLiteral("Select * from Kalibrierung")).recordset();
    if (kurven.recordCount() == 0) return;
    kurven.moveFirst();
    fuellen(tabelle, {{QStringLiteral("FKalibrierung"), kurven.field(QStringLiteral("lnummer"))},
                      {QStringLiteral("FMesswert"), 0},
                      {QStringLiteral("FTemperatur"), 0},
                      {QStringLiteral("FTM"), 0}});
}

void schritt18() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Wiegungen"), currencyfeld(QStringLiteral("NettoTM")));
    // Without the vehicles' tares the dry mass is 0; otherwise net weight times dry matter in
    // per cent, kept to four decimals. A Null operand gives Null.
    berechnen(QStringLiteral("Wiegungen"), QStringLiteral("NettoTM"),
              QStringLiteral("CASE WHEN leergewichtverwenden = 0 THEN 0 "
                             "ELSE ROUND(Nettogewicht * FTM / 100.0, 4) END"));
}

void schritt19() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Einstellungen"),
                     integerfeld(QStringLiteral("AltMessverfahren")));
    fuellen(QStringLiteral("Einstellungen"), {{QStringLiteral("altmessverfahren"), 1}});
}

void schritt20() {
    // The placeholder reading that weighings without a moisture reading refer to.
    zeileHinzufuegen(QStringLiteral("MesswerteTM"), {{QStringLiteral("status"), 0},
                                                     {QStringLiteral("Datum"), 0},
                                                     {QStringLiteral("zeit"), 0},
                                                     {QStringLiteral("Messwert"), 0},
                                                     {QStringLiteral("Temperatur"), 0}});
}

void schritt21() {
    const QString tabelle = QStringLiteral("Wiegungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, longfeld(QStringLiteral("MesswerteTM")));

    // Without a placeholder reading there is no current row (3021) once a weighing needs it.
    Datenansicht& platzhalter =
        zeilenLesen(QStringLiteral("Select * from MesswerteTM where Datum = '0' and Messwert = 0"));
    if (!hatZeilen(tabelle)) return;
    fuellen(tabelle, {{QStringLiteral("MesswerteTM"),
                       platzhalter.recordset().field(QStringLiteral("lnummer"))}});
}

} // namespace aktualisierung
