/*
 * Builds the query text for an axle's points against the table that the link state selects, and
 * hands it to a data view. The table is chosen anew at each call.
 */
#include "evaluation/messpunkte.h"

#include "frame/verknuepfung.h"
#include "platform/datenansicht.h"

namespace {

// Null counts as not set, so a point without a stored barrier state is taken as free.
bool gesetzt(const QVariant& wert) {
    return !wert.isNull() && wert.toInt() == 1;
}

} // namespace

QString messwertetabelle() {
    return verknuepfung.datenbank == 0 ? QStringLiteral("Messwerte")
                                       : QStringLiteral("MesswerteWaage");
}

// The condition must hold no marker such as %1, since a second arg() call fills in the key. With
// "Select", key 7 and "status = 1" the text ends in "where status = 1 and Gewicht = 7 order by
// Lnummer".
QString messpunkteAbfrage(const QString& verb, int gewichtlnummer, const QString& bedingung) {
    const QString vor = bedingung.isEmpty() ? QString() : bedingung + QStringLiteral(" and ");
    return QStringLiteral("%1 * from %2 where %3Gewicht = %4 order by Lnummer")
        .arg(verb, messwertetabelle(), vor)
        .arg(gewichtlnummer);
}

void messpunkteAbfragen(Datenansicht* ansicht, const QString& verb, int gewichtlnummer,
                        const QString& bedingung) {
    ansicht->setRecordSource(messpunkteAbfrage(verb, gewichtlnummer, bedingung));
    ansicht->refresh();
}

bool abgedeckt(const Datensatzgruppe& punkt) {
    return gesetzt(punkt.field(QStringLiteral("l1"))) || gesetzt(punkt.field(QStringLiteral("l2")));
}
