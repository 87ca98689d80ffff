/*
 * Extends the axles, settings and weighings and sets up the calibration curves. Steps 12 to 14
 * build on each other: the first creates the curve table with its built-in row, the second the
 * table of values belonging to a curve, and the third stores the key of the built-in row in the
 * settings.
 */
#include "schema/schritte.h"

#include "platform/datenansicht.h"

// Steps 9 to 14: the number of measuring points of an axle, the linked database, the net
// weight of a weighing, and the calibration curves of the moisture meter.
namespace aktualisierung {

void schritt9() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Gewichte"), integerfeld(QStringLiteral("Anzahlmesspunkte")));
    fuellen(QStringLiteral("Gewichte"), {{QStringLiteral("AnzahlMesspunkte"), 0}});
}

void schritt10() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("Datenbank")));
    db.feldAnhaengen(tabelle, textfeld(QStringLiteral("DatenbankpfadRe"), 255, true));
    einstellungszeileFuellen({{QStringLiteral("Datenbank"), 0},
                              {QStringLiteral("DatenbankPfadRe"), QStringLiteral("")}});
}

void schritt11() {
    Schema db = datenbankOeffnen();
    // The net weight is derived from columns the weighing already has, so old weighings get it
    // too. A total of 18.25 with a tare of 7.5 gives 10.75; with a tare of 0 the result is 0, not
    // 18.25. The rounding to four decimals fits the Currency column.
    db.feldAnhaengen(QStringLiteral("Wiegungen"), currencyfeld(QStringLiteral("Nettogewicht")));
    // A weighing without tare nets 0; a Null tare or total gives Null.
    berechnen(QStringLiteral("Wiegungen"), QStringLiteral("Nettogewicht"),
              QStringLiteral("CASE WHEN leergewicht = 0 THEN 0 "
                             "ELSE ROUND(Gesamtgewicht - leergewicht, 4) END"));
}

void schritt12() {
    Schema db = datenbankOeffnen();
    tabelleErstellen(db, QStringLiteral("Kalibrierung"),
                     {integerfeld(QStringLiteral("Status")), integerfeld(QStringLiteral("Aktiv")),
                      integerfeld(QStringLiteral("Nummer")),
                      textfeld(QStringLiteral("Bezeichnung"), 50, true),
                      memofeld(QStringLiteral("Anmerkung"), true)});
    // Step 14 finds this row by Aktiv = -1 and step 17 may take it as the first curve, so it has
    // to be written before either runs. Its Lnummer is not given here, as the key is
    // auto-increment.
    zeileHinzufuegen(QStringLiteral("Kalibrierung"),
                     {{QStringLiteral("status"), 0},
                      {QStringLiteral("Aktiv"), -1},
                      {QStringLiteral("nummer"), 0},
                      {QStringLiteral("bezeichnung"), QStringLiteral("nicht zugeordnet")},
                      {QStringLiteral("Anmerkung"), QStringLiteral("")}});
}

void schritt13() {
    Schema db = datenbankOeffnen();
    // The column Kalibrierung holds the Lnummer of a curve and is therefore a Long like that key;
    // step 15 lays the relation on it.
    tabelleErstellen(db, QStringLiteral("Kalibrierungswerte"),
                     {longfeld(QStringLiteral("Kalibrierung")),
                      currencyfeld(QStringLiteral("Messwert")),
                      currencyfeld(QStringLiteral("Feuchtigkeit"))});
}

void schritt14() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("Feuchtemessg")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("FFahrtrichtung")));
    db.feldAnhaengen(tabelle, longfeld(QStringLiteral("FKalibrierung")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("FZuordnung")));
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("FComPort")));

    // The settings point at the built-in curve; without one there is no current row (3021).
    Datenansicht& kurve =
        zeilenLesen(QStringLiteral("Select * from Kalibrierung where aktiv = -1"));
    // Without a settings row there is nothing to fill, and the step ends with its columns added.
    // The test stands before the curve's key is read, so a missing curve raises an error only when
    // a settings row needs it.
    if (!hatZeilen(tabelle)) return;
    einstellungszeileFuellen(
        {{QStringLiteral("Feuchtemessg"), 0},
         {QStringLiteral("FFahrtrichtung"), 0},
         {QStringLiteral("FKalibrierung"), kurve.recordset().field(QStringLiteral("lnummer"))},
         {QStringLiteral("FZuordnung"), 1},
         {QStringLiteral("Fcomport"), 0}});
}

} // namespace aktualisierung
