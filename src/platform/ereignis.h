#pragma once

#include "platform/fehler.h"

#include <QString>
#include <functional>

// The one wrapper of every handler that a window event, a signal, a timer, a thread's result or
// the row store calls: an error (Fehler) that reaches it ends the handler, never the program. It
// is written to the event log, which outlives the box, and shown as a runtime error.
namespace ereignis {

void laufzeitfehler(const Fehler& fehler);
// The same for an error of another kind (the standard library's, a third party's), by its cause.
void unerwarteterFehler(const QString& ursache);
// The event log's writer, which the frame above hands in; until then nothing is written.
void setProtokoll(std::function<void(const QString& zeile)> schreiben);
// How the box says the two in the user's language, which the frame above hands in; until then,
// and where its wording fails, in German with the error's description. The event log keeps the
// German line.
struct Wortlaut {
    std::function<QString(const Fehler& fehler)> laufzeitfehler;
    std::function<QString(const QString& ursache)> unerwartet;
};
void setWortlaut(Wortlaut wortlaut);

} // namespace ereignis

template <class Handler> void ereignisAusfuehren(Handler&& handler) {
    try {
        handler();
    } catch (const Fehler& fehler) {
        ereignis::laufzeitfehler(fehler);
    }
}
