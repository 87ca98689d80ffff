// The sum line under the weighings list: sums and means of the weights and the weighted dry
// matter over exactly the weighings the list shows.
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "platform/widgets/datengitter.h"
#include "records/wiegungssummen.h"

namespace {

const QString ganzzahlig = QStringLiteral("###,###,##0");

double zahl(const QVariant& wert) {
    return istNull(wert) ? 0 : CDbl(wert);
}

} // namespace

void Haupt::SummenZeileWiegungen() {
    const QString haupt = QStringLiteral("haupt");
    const QString allgemein = QStringLiteral("Allgemein");
    const QString beschriftung = textladen(haupt, allgemein, QStringLiteral("Summe")) +
                                 QStringLiteral(":\n") +
                                 textladen(haupt, allgemein, QStringLiteral("Mittelwert")) + u':';
    grdwiegungen->setFusszeile(0, beschriftung);
    grdwiegungen->breiteFuerText(0, beschriftung);
    // The sums stand while neither the list's condition nor the weighings have changed: a row
    // change, a deletion and the list's reload ask for them one after the other.
    const QString stand = db::aenderungsstand(wiegungsdatenbank());
    const QString summenstand = stand.isEmpty() ? QString() : filterbedingung + u'|' + stand;
    if (!summenstand.isEmpty() && summenstand == m_summenstand) return;
    m_summenstand.clear();
    daten.datTemp->setDatabaseName(wiegungsdatenbank());
    daten.datTemp->setRecordSource(wiegungssummenAbfrage(filterbedingung));
    daten.datTemp->refresh();
    const Datensatzgruppe& summen = daten.datTemp->recordset();
    const auto summeUndMittel = [&](int spalte, const QString& feld) {
        const QVariant summe = summen.field(QStringLiteral("summe") + feld);
        if (istNull(summe)) {
            grdwiegungen->setFusszeile(spalte, {});
            return;
        }
        QString text = Format(CDbl(summe), ganzzahlig) + u'\n';
        const QVariant anzahl = summen.field(QStringLiteral("anzahl") + feld);
        if (!istNull(anzahl) && CDbl(anzahl) != 0)
            text += Format(CDbl(summe) / CDbl(anzahl), ganzzahlig);
        grdwiegungen->setFusszeile(spalte, text);
    };
    summeUndMittel(5, QStringLiteral("gewicht"));
    summeUndMittel(12, QStringLiteral("leergewicht"));
    summeUndMittel(14, QStringLiteral("Nettogewicht"));

    // The dry matter of all listed weighings together, weighted by their net weights; without a
    // dry matter among them, or without a net weight to weigh by, the line stays empty.
    if (zahl(summen.field(QStringLiteral("anzahltm"))) == 0) {
        grdwiegungen->setFusszeile(15, {});
    } else {
        QString text = QStringLiteral("\n");
        const double nettotm = zahl(summen.field(QStringLiteral("summeNettoTM")));
        const double netto = zahl(summen.field(QStringLiteral("summeNettogewicht")));
        if (nettotm != 0 && netto != 0)
            text += Format(100 * nettotm / netto, QStringLiteral("###,###,##0.00"));
        grdwiegungen->setFusszeile(15, text);
    }
    summeUndMittel(16, QStringLiteral("NettoTM"));
    m_summenstand = summenstand;
}
