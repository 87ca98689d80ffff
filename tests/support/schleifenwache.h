#pragma once

#include "widgets/programmanwendung.h"

#include <QString>
#include <QStringList>

// The test programs' application: it counts how deep events are being delivered, so that the
// loop watch can tell a handler's nested event loop from the test's own.
class Testanwendung : public Programmanwendung {
public:
    using Programmanwendung::Programmanwendung;
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// Watches for nested event loops: a processEvents or exec() that starts while an event is being
// delivered (inside a handler, a check or a leave step) is a finding, unless a message box or
// modal window of the message service is open, whose loop is the one a handler may run.
namespace schleifenwache {

// Starts a fresh watch; the fixture calls it before every case.
void starten();
// The nested loops found since the start, each named by the event delivered when it began.
QStringList funde();

} // namespace schleifenwache
