#include "mainwindow/haupt.h"

#include "frame/protokoll.h"
#include "printouts/protokolldruck.h"

#include <QRadioButton>

Betriebsart Haupt::betriebsart() const {
    if (optwiegen->isChecked()) return Betriebsart::dynamisch;
    if (optwiegens->isChecked()) return Betriebsart::statisch;
    if (optmanuell->isChecked()) return Betriebsart::manuell;
    return Betriebsart::bearbeiten;
}

// A failed protocol ends only the protocol: the weighing is stored and the next vehicle may
// already be on the scale, so the failure goes to the event log and nothing waits for the
// operator.
void Haupt::protokollDrucken(qint32 lnummer, QString& protokolltext) {
    try {
        berechnenprotokoll(1, lnummer, betriebsart(), protokolltext);
    } catch (const std::exception& fehler) {
        protokollschreiben(QStringLiteral("Messprotokoll nicht gedruckt: ") +
                           QString::fromUtf8(fehler.what()));
    }
}
