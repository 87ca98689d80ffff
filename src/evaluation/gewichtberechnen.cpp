/*
 * Recomputes an axle's weight from its used points, then the total of the weighing it belongs to.
 * The weight goes into the current row of the axle view, which is not searched for here, so the
 * caller must have placed it on the axle whose points are asked for. That row is stored before the
 * axles are read again and summed, and the sum then goes into the weighing row. An axle with very
 * few points can be deleted instead, which ends the work before any total is written.
 */
#include "evaluation/gewichtberechnen.h"

#include "evaluation/messpunkte.h"
#include "evaluation/sperre.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/folgewerte.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "platform/datenbank.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"

namespace {

// Deletes the axle's points and the axle row together, so that no axle is left without its
// points or points without their axle. The point view is re-read empty.
void achseLoeschen(Datenansicht* punkte, int gewichtlnummer, Datenansicht* achse) {
    db::Transaktion transaktion(achse->databaseName());
    db::ausfuehren(achse->databaseName(),
                   QStringLiteral("Delete from %1 where Gewicht = ?").arg(messwertetabelle()),
                   {gewichtlnummer});
    achse->recordset().deleteRecord();
    transaktion.commit();
    // Re-read only after the commit, when the points are gone for good.
    punkte->refresh();
}

struct Punktsumme {
    int anzahl = 0;
    double summe = 0;
    int laeufe = 0; // separate blocks of consecutive used points
};

Punktsumme punkteSummieren(Datensatzgruppe& punkte) {
    Punktsumme ergebnis;
    // No status seen yet: a first point with status 1 then opens a run. Statuses 1, 1, 0, 1 give
    // three used points in two runs.
    short vorher = -1;
    for (; !punkte.eof(); punkte.moveNext()) {
        const QVariant status = punkte.field(QStringLiteral("status"));
        // A point without a status leaves vorher alone, so it does not split a run.
        if (status.isNull()) continue;
        const short wert = CInt(status);
        if (wert > 0) {
            ++ergebnis.anzahl;
            ergebnis.summe += CDbl(punkte.field(QStringLiteral("Messwert")));
        }
        if (wert != vorher) {
            if (wert == 1) ++ergebnis.laeufe;
            vorher = wert;
        }
    }
    return ergebnis;
}

// The weight of the axle: the mean of the used points, times the number of runs when the
// points were marked by hand.
double achsgewicht(const Punktsumme& punkte, const QVariant& verfahren) {
    if (punkte.anzahl == 0) return 0;
    if (punkte.anzahl == 1) return punkte.summe;
    const bool vonHand = !verfahren.isNull() && CInt(verfahren) == 0;
    // Used points of 1000 and 1000, an unused one, then 1300 have the mean 1100; marked by hand,
    // their two runs make it 2200.
    return punkte.summe / punkte.anzahl * (vonHand ? punkte.laeufe : 1);
}

Currency achsensumme(Datenansicht* achsen) {
    Datensatzgruppe& zeilen = achsen->recordset();
    Currency summe;
    // Walks the view's own record set to its end, moving its current row, and starts where that
    // row stands.
    for (; !zeilen.eof(); zeilen.moveNext()) {
        const QVariant gewicht = zeilen.field(QStringLiteral("Gewicht"));
        if (!gewicht.isNull()) summe += CCur(gewicht);
    }
    return summe;
}

} // namespace

void gewichtberechnen(int gewichtlnummer, const QString& fe, short wiegerichtung, short altmv,
                      short ilaufendeachsenummer, Achszaehlung& zaehlung,
                      Datensatzgruppe* wiegungszeile) {
    const rueckmeldung::Warten warten;

    messpunkteAbfragen(datenbestand().datmesswerted, QStringLiteral("Select"), gewichtlnummer);
    // A copy of the record set walks the points without notifying the view at every row.
    Datensatzgruppe punkte = datenbestand().datmesswerted->recordset();
    Datensatzgruppe& achse = datenbestand().datgewichte->recordset();
    const int punktanzahl = punkte.recordCount();
    // Only a numbered axle with one to four points is dropped, and only while another axle
    // remains; one without points stays and gets the weight 0. The next axle number is not used
    // up, so the following axle receives it.
    if (ilaufendeachsenummer != 0 && punktanzahl > 0 && punktanzahl < 5 &&
        achse.recordCount() > 1) {
        achseLoeschen(datenbestand().datmesswerted, gewichtlnummer, datenbestand().datgewichte);
        --zaehlung.achsenzaehler;
        return;
    }

    const Punktsumme summe = punkteSummieren(punkte);
    achse.edit();
    // Messverfahren is read here before altmv may overwrite it below, so the run factor follows
    // the method the row held until now.
    Currency gewicht =
        Currency::ausDouble(achsgewicht(summe, achse.field(QStringLiteral("Messverfahren"))));
    if (altmv != 0) achse.setField(QStringLiteral("Messverfahren"), einstellungen.messverfahrenalt);
    achse.setField(QStringLiteral("Gewicht"), QVariant::fromValue(rundenhundertstel(gewicht)));
    if (ilaufendeachsenummer != 0)
        achse.setField(QStringLiteral("achse"), zaehlung.naechsteachsenummer++);
    achse.update();

    // The second view reads the same axles after the update, so the sum includes the new weight
    // while the axle view keeps its current row.
    datenbestand().datgewichted->setRecordSource(datenbestand().datgewichte->recordSource());
    datenbestand().datgewichted->refresh();
    Currency gesamt = achsensumme(datenbestand().datgewichted);

    // Both locks are held until the function returns, past the update of the weighing row.
    const Sperre anzeigesperre(datenbestand().gewichteanzeigesperre);
    const Sperre speichernsperre(datenbestand().speichernsperre);
    // A row passed by the caller takes precedence over the current row of the weighing view.
    Datensatzgruppe& wiegung =
        wiegungszeile ? *wiegungszeile : datenbestand().datwiegungen->recordset();
    wiegung.edit();
    wiegung.setField(QStringLiteral("Gesamtgewicht"), QVariant::fromValue(rundenzehner(gesamt)));
    folgewerteSetzen(wiegung, wiegungsdatenbank());
    // -1 stands for no direction given and leaves the stored one as it is.
    if (wiegerichtung != -1) wiegung.setField(QStringLiteral("Richtung"), wiegerichtung);
    if (!Trim(fe).isEmpty()) {
        // A remark without any value takes the text as an empty remark would.
        wiegung.setField(QStringLiteral("Anmerkung"),
                         wiegung.field(QStringLiteral("Anmerkung")).toString() + u' ' + Trim(fe) +
                             u' ');
    }
    const qint32 nummer = CLng(wiegung.field(QStringLiteral("nummer")));
    wiegung.update();
    protokollschreiben(QStringLiteral("Neuberechnung Wiegung %1, %2 kg")
                           .arg(nummer)
                           .arg(Format(gesamt, QStringLiteral("####,##0"))));
}
