// The printouts' share of the main window: the weighings a ticket prints, the mode a protocol
// names, and the protocol after a weighing. The print buttons are the command row's.
#include "mainwindow/haupt.h"

#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/protokoll.h"
#include "lookup/massenzuweisung.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "printouts/protokolldruck.h"
#include "widgets/datengitter.h"

QList<qint32> Haupt::wiegescheinauswahl() const {
    return zielmenge(datenbestand().datwiegungen->recordset(),
                     m_liste->grdwiegungen()->auswahlreihenfolge());
}

Betriebsart Haupt::betriebsart() const {
    return istWiegemodus(m_ablauf->betriebsart) ? m_ablauf->betriebsart : Betriebsart::bearbeiten;
}

// A failed protocol ends only the protocol: the weighing is stored and the next vehicle may
// already be on the scale, so the failure goes to the event log and nothing waits for the
// operator.
void Haupt::protokollDrucken(qint32 lnummer, QString& protokolltext) {
    try {
        berechnenprotokoll(1, lnummer, betriebsart(), protokolltext);
    } catch (const std::exception& fehler) {
        // Not even a failing event log may reach the close-out; the info line tells the operator.
        const QString meldung =
            QStringLiteral("Messprotokoll nicht gedruckt: ") + QString::fromUtf8(fehler.what());
        protokollschreiben(meldung);
        infoSetzen(u' ' + meldung);
    }
}
