#pragma once

#include "platform/fehler.h"
#include "platform/meldungen.h"

// Runs an event handler of a window. An error that reaches the event is reported as a runtime
// error instead of ending the program.
template <class Handler> void ereignisAusfuehren(Handler&& handler) {
    try {
        handler();
    } catch (const Fehler& fehler) {
        meldung::MsgBox(QStringLiteral("Laufzeitfehler '%1':\n\n%2")
                            .arg(fehler.nummer())
                            .arg(fehler.beschreibung()),
                        meldung::Critical);
    }
}
