#include "evaluation/diagrammmarkierung.h"

#include "evaluation/diagrammgeometrie.h"
#include "evaluation/gewichtberechnen.h"
#include "evaluation/messpunkte.h"
#include "frame/datenbestand.h"
#include "platform/datenbank.h"

void diagrammmarkierungberechnen(int gewichtlnummer, double anfang, double ende, bool hinzufuegen) {
    Datenansicht* punkte = datenbestand().datmesswerted;
    messpunkteAbfragen(punkte, QStringLiteral("select"), gewichtlnummer);
    Datensatzgruppe& punkt = punkte->recordset();
    const int n = punkt.recordCount();
    if (n < 2) return;
    // The positions at which the diagram draws the points, so that what is marked is what the
    // operator sees inside the range.
    const Diagrammgeometrie geometrie = Diagrammgeometrie::berechnen(
        diagrammflaeche.breite, diagrammflaeche.hoehe, diagrammflaeche.randlinks,
        diagrammflaeche.randrechts, false, n, 0);
    // All the points and the axle's weight, or nothing (another program's lock met midway).
    db::Transaktion transaktion(punkte->databaseName());
    int i = 0;
    for (punkt.moveFirst(); !punkt.eof(); punkt.moveNext(), ++i) {
        const double x = geometrie.x(i);
        const bool markiert = anfang <= x && x <= ende;
        if (!markiert && hinzufuegen) continue;
        punkt.edit();
        punkt.setField(QStringLiteral("status"), markiert ? 1 : 0);
        punkt.update();
    }
    Achszaehlung zaehlung;
    gewichtberechnen(gewichtlnummer, QString(), -1, 0, 0, zaehlung);
    transaktion.commit();
}
