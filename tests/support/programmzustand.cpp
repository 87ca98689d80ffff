#include "support/programmzustand.h"

#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/prozesszustand.h"
#include "platform/uhr.h"
#include "widgets/meldungen.h"

#include <QCoreApplication>
#include <QEvent>

QDateTime teststartzeit() {
    return QDateTime(QDate(2016, 4, 8), QTime(10, 0, 0));
}

void programmzustandZuruecksetzen() {
    prozesszustand::zuruecksetzen();
    // Windows that closed with a deferred delete go now, not in a later case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db::alleSchliessen();
    uhr::virtuellStarten(teststartzeit());
    meldung::skriptStarten();
    anwendung::setProgrammordner({});
    anwendung::setBefehlszeile({});
    anwendung::setBeendenWirftAusnahme(true);
}
