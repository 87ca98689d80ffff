/*
 * Works out the dependent figures of a weighing from the expressions in folgeregeln, which the
 * database engine evaluates in both uses. For a row being edited, its values go into a one-row
 * SELECT, one rule at a time; for stored rows the same expressions become UPDATE statements. Both
 * must keep the order of the rules, since the net weight needs the new tare and NettoTM the new
 * net weight.
 */
#include "frame/folgewerte.h"

#include "platform/abfrage.h"
#include "platform/datensatzgruppe.h"
#include "platform/werte.h"

#include <QStringList>

namespace {

// Every column a rule reads.
const std::array<const char*, 8> terme{
    "leergewichtverwenden", "fahrzeug1leergewicht", "fahrzeug2leergewicht", "fahrzeug3leergewicht",
    "Gesamtgewicht",        "leergewicht",          "Nettogewicht",         "FTM"};

bool gleich(const QVariant& a, const QVariant& b) {
    // Null equals only Null, not 0. Other values are compared as Currency, so differences beyond
    // its four decimals do not count as a change.
    if (istNull(a) || istNull(b)) return istNull(a) == istNull(b);
    return CCur(a) == CCur(b);
}

} // namespace

bool folgewerteSetzen(Datensatzgruppe& zeile, const QString& datei) {
    bool geaendert = false;
    // The rule runs over a one-row table that carries the row's values under their names.
    for (const Folgeregel& regel : folgeregeln) {
        // Read afresh for each rule, so that it sees what the rule before set. With tares in use,
        // 12.5 and 3 give leergewicht 15.5; a gross weight of 40 then gives 24.5 net, and FTM 80
        // gives 19.6.
        QStringList spalten;
        QVariantList werte;
        for (const char* term : terme) {
            spalten << QStringLiteral("? AS %1").arg(QString::fromLatin1(term));
            werte << zeile.field(QString::fromLatin1(term));
        }
        const QVariant wert = db::sqliteWert(
            datei,
            QStringLiteral("SELECT %1 FROM (SELECT %2) AS Wiegungen")
                .arg(QString::fromLatin1(regel.ausdruck), spalten.join(QStringLiteral(", "))),
            werte);
        const QString spalte = QString::fromLatin1(regel.spalte);
        if (gleich(zeile.field(spalte), wert)) continue;
        zeile.setField(spalte, istNull(wert) ? QVariant() : QVariant::fromValue(CCur(wert)));
        geaendert = true;
    }
    return geaendert;
}

void folgewerteAbgleichen(const QString& datei, const QList<int>& wiegungen) {
    if (wiegungen.isEmpty()) return;
    QStringList schluessel;
    for (const int lnummer : wiegungen)
        schluessel << QString::number(lnummer);
    folgewerteAbgleichen(datei, QStringLiteral("Lnummer IN (%1)").arg(schluessel.join(u',')));
}

void folgewerteAbgleichen(const QString& datei, const QString& bedingung,
                          const QVariantList& parameter) {
    // The parameters are bound anew for each statement, as the condition stands once in each.
    for (const QString& anweisung : folgewerteAnweisungen(bedingung))
        db::sqliteAbfrage(datei, anweisung, parameter);
}

QStringList folgewerteAnweisungen(const QString& bedingung) {
    QStringList anweisungen;
    for (const Folgeregel& regel : folgeregeln)
        anweisungen << QStringLiteral("UPDATE Wiegungen SET %1 = %2 WHERE %3")
                           .arg(QString::fromLatin1(regel.spalte),
                                QString::fromLatin1(regel.ausdruck), bedingung);
    return anweisungen;
}
