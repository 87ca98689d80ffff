#pragma once

#include "frame/protokoll.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"

// Runs an event handler of a window. An error that reaches the event is reported as a runtime
// error instead of ending the program, and written to the event log, which outlives the box.
template <class Handler> void ereignisAusfuehren(Handler&& handler) {
    try {
        handler();
    } catch (const Fehler& fehler) {
        const QString text = QStringLiteral("Laufzeitfehler '%1': %2")
                                 .arg(fehler.nummer())
                                 .arg(fehler.beschreibung());
        // A log that cannot be written keeps nothing from the operator's message.
        try {
            protokollschreiben(text);
        } catch (const Fehler&) {
        }
        meldung::MsgBox(QStringLiteral("Laufzeitfehler '%1':\n\n%2")
                            .arg(fehler.nummer())
                            .arg(fehler.beschreibung()),
                        meldung::Critical);
    }
}
