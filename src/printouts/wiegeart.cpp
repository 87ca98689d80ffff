/*
 * Finds the text key for the way a weighing was weighed, with the axle rows stored for it taking
 * precedence over the current mode.
 */
#include "printouts/wiegeart.h"

#include "frame/datenbestand.h"
#include "platform/datensatzgruppe.h"

const char* wiegeartSchluessel(qint64 wiegung, Betriebsart modus) {
    const Datensatzgruppe achsen(
        wiegungsdatenbank(), QStringLiteral("Select Messverfahren from Gewichte where wiegung = ") +
                                 QString::number(wiegung) + QStringLiteral(" order by achse"));
    if (achsen.recordCount() > 0) {
        const QVariant verfahren = achsen.field(QStringLiteral("Messverfahren"));
        // Only the first row by axle counts. When its method is null the weighing is treated as
        // one without axles, and the mode below decides.
        if (!verfahren.isNull()) {
            switch (verfahren.toInt()) {
            case -1:
                return "6";
            case -2:
                return "6m";
            default:
                return "5";
            }
        }
    }
    switch (modus) {
    case Betriebsart::dynamisch:
        return "5";
    case Betriebsart::statisch:
        return "6";
    case Betriebsart::manuell:
        return "6m";
    default:
        return nullptr;
    }
}
