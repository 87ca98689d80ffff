// The sum line under the weighings list: sums and means of the weights and the weighted dry
// matter over exactly the weighings the list shows.
#include "frame/datenbestand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "mainwindow/listenbereich.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/teilzaehlung.h"
#include "platform/werte.h"
#include "records/wiegungssummen.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"

namespace {

const QString summeGanzzahlig = QStringLiteral("###,###,##0");

} // namespace

void Listenbereich::SummenZeileWiegungen() {
    const QString haupt = QStringLiteral("haupt");
    const QString allgemein = QStringLiteral("Allgemein");
    const QString beschriftung = textGemerkt(haupt, allgemein, QStringLiteral("Summe")) +
                                 QStringLiteral(":\n") +
                                 textGemerkt(haupt, allgemein, QStringLiteral("Mittelwert")) + u':';
    m_grdwiegungen->setFusszeile(0, beschriftung);
    m_grdwiegungen->breiteFuerText(0, beschriftung);
    // The sums are read again only when the condition or a weighing read into them changed: a
    // row change reads nothing, a close-out adds its own row. Over many weighings a new condition
    // is summed on a thread: the line stays empty until the sums come and call this again.
    const Wiegungssummen::Werte* gelesen = m_summen.abrufen(wiegungsdatenbank(), m_filterbedingung);
    if (!gelesen) {
        for (int spalte : {5, 12, 14, 15, 16})
            m_grdwiegungen->setFusszeile(spalte, {});
        return;
    }
    const Wiegungssummen::Werte& summen = *gelesen;
    // A list that long places a weighing by a count in parts at a header click: its connections
    // open now, beside the window, not at the operator's first click.
    if (teilzaehlung::lohnt(summen.anzahl)) teilzaehlung::vorbereiten(wiegungsdatenbank());
    const auto summeUndMittel = [&](int spalte, const Wiegungssummen::Spalte& werte) {
        if (werte.anzahl == 0) {
            m_grdwiegungen->setFusszeile(spalte, {});
            return;
        }
        const QString text = Format(werte.summe, summeGanzzahlig) + u'\n' +
                             Format(werte.summe / werte.anzahl, summeGanzzahlig);
        m_grdwiegungen->setFusszeile(spalte, text);
        // A sum is never cut: its column widens to hold it.
        m_grdwiegungen->breiteFuerText(spalte, text);
    };
    summeUndMittel(5, summen.gewicht);
    summeUndMittel(12, summen.leergewicht);
    summeUndMittel(14, summen.netto);

    // The dry matter of all listed weighings together, weighted by their net weights; without a
    // dry matter among them, or without a net weight to weigh by, the line stays empty.
    if (summen.anzahlTM == 0) {
        m_grdwiegungen->setFusszeile(15, {});
    } else {
        QString text = QStringLiteral("\n");
        if (summen.nettoTM.summe != 0 && summen.netto.summe != 0)
            text += Format(100 * summen.nettoTM.summe / summen.netto.summe,
                           QStringLiteral("###,###,##0.00"));
        m_grdwiegungen->setFusszeile(15, text);
        m_grdwiegungen->breiteFuerText(15, text);
    }
    summeUndMittel(16, summen.nettoTM);
}

int Listenbereich::gezaehlteWiegungen(const QString& bedingung) {
    const Wiegungssummen::Werte* summen = m_summen.vorhanden(wiegungsdatenbank(), bedingung);
    return summen ? int(summen->anzahl) : -1;
}

void Listenbereich::summenAngekommen() {
    try {
        SummenZeileWiegungen();
    } catch (const Fehler& fehler) {
        meldung::MsgBox(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                        QStringLiteral("15"), short(fehler.nummer()),
                                        fehler.beschreibung()),
                        meldung::Critical, sprache.titelbedienungsfehler);
    }
}
