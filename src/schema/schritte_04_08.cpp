/*
 * Adds columns to the settings, the weighings and the axles, and gives them their first values
 * within the same step. Steps 4 to 6 create their columns first and then fill the settings row
 * with one list of assignments, while steps 7 and 8 fill one flag throughout a table.
 */
#include "schema/schritte.h"

#include "platform/rueckmeldung.h"

// Steps 4 to 8: the printers and print switches, the presets of new weighings, the limits of
// the axle quality check, and the quality flags of weighings and axles.
namespace aktualisierung {

QString druckereintrag(const QString& standarddrucker) {
    // Cutting comes before trimming, so the result never exceeds the 100 characters of the column
    // Drucker1, and a blank left at the cut goes too. A name whose first 100 characters are all
    // blank ends up as "-".
    const QString name = standarddrucker.left(100).trimmed();
    // The column takes no empty text; "-" is what the printouts read as "no printer".
    return name.isEmpty() ? QStringLiteral("-") : name;
}

void schritt4() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, textfeld(QStringLiteral("Drucker1"), 100, false));
    db.feldAnhaengen(tabelle, textfeld(QStringLiteral("Drucker2"), 100, false));
    for (int i = 1; i <= 13; ++i)
        db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("Drucken%1").arg(i)));

    // Assignments find their column by name, and the spelling here differs in case from the one
    // the column was created with, so names have to match regardless of case.
    QList<Zuweisung> werte{
        {QStringLiteral("drucker1"), druckereintrag(rueckmeldung::standarddrucker())},
        {QStringLiteral("Drucker2"), QStringLiteral("-")}};
    // Switches 1 to 5 and 7 start on, the others off. The columns count from 1 and the array from
    // 0: Drucken7 takes schalter[6], which is 1.
    constexpr int schalter[13] = {1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 13; ++i)
        werte.append({QStringLiteral("Drucken%1").arg(i), schalter[i - 1]});
    einstellungszeileFuellen(werte);
}

void schritt5() {
    const QStringList vorgaben{QStringLiteral("artikel"),   QStringLiteral("adresse"),
                               QStringLiteral("schlag"),    QStringLiteral("zuordnung"),
                               QStringLiteral("fahrzeug1"), QStringLiteral("fahrzeug2"),
                               QStringLiteral("fahrzeug3")};
    Schema db = datenbankOeffnen();
    QList<Zuweisung> werte;
    // One list drives both the columns and their values: "artikel" creates Voreinstellungartikel
    // and appends the assignment voreinstellungartikel = 0. The empty-weight preset follows
    // separately because it is an Integer, not a Currency.
    for (const QString& vorgabe : vorgaben) {
        const QString spalte = QStringLiteral("Voreinstellung") + vorgabe;
        db.feldAnhaengen(QStringLiteral("Einstellungen"), currencyfeld(spalte));
        werte.append({spalte.toLower(), 0});
    }
    db.feldAnhaengen(QStringLiteral("Einstellungen"),
                     integerfeld(QStringLiteral("Voreinstellungleergewicht")));
    werte.append({QStringLiteral("voreinstellungleergewicht"), 0});
    einstellungszeileFuellen(werte);
}

void schritt6() {
    const QString tabelle = QStringLiteral("Einstellungen");
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(tabelle, integerfeld(QStringLiteral("Q1")));
    db.feldAnhaengen(tabelle, currencyfeld(QStringLiteral("Q2")));
    db.feldAnhaengen(tabelle, currencyfeld(QStringLiteral("Q3")));
    db.feldAnhaengen(tabelle, currencyfeld(QStringLiteral("Q4")));
    einstellungszeileFuellen({{QStringLiteral("Q1"), 4},
                              {QStringLiteral("Q2"), 7},
                              {QStringLiteral("Q3"), 5},
                              {QStringLiteral("Q4"), 10}});
}

void schritt7() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Wiegungen"), integerfeld(QStringLiteral("Ok")));
    // Weighings that exist before this step count as 1; the column itself is added without a start
    // value.
    fuellen(QStringLiteral("Wiegungen"), {{QStringLiteral("Ok"), 1}});
}

void schritt8() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Gewichte"), integerfeld(QStringLiteral("Ok")));
    fuellen(QStringLiteral("Gewichte"), {{QStringLiteral("Ok"), 1}});
}

} // namespace aktualisierung
