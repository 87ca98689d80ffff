/*
 * Passes calls from the logic to the functions of one process-wide Fenster. Each of them may be
 * empty and is tested before its call, as calling an empty std::function throws; the fallback is
 * the event log, an empty or negative answer, work done on the spot, or nothing.
 */
#include "platform/rueckmeldung.h"

#include "platform/fehler.h"

namespace rueckmeldung {

namespace {
Fenster& fenster() {
    static Fenster eingesetzt;
    return eingesetzt;
}
} // namespace

void setFenster(Fenster neu) {
    fenster() = std::move(neu);
}

// Without a window side nothing can be shown: the text goes to the event log, and a question
// is cancelled.
int frage(const QString& text, int flags, const QString& titel) {
    if (fenster().frage) return fenster().frage(text, flags, titel);
    fehlerProtokollieren(text);
    return meldung::Cancel;
}

void hinweis(const QString& schluessel, const QString& text, int flags, const QString& titel) {
    if (fenster().hinweis)
        fenster().hinweis(schluessel, text, flags, titel);
    else
        fehlerProtokollieren(text);
}

void hinweisSchliessen(const QString& schluessel) {
    if (fenster().hinweisSchliessen) fenster().hinweisSchliessen(schluessel);
}

bool hinweisOffen(const QString& schluessel) {
    return fenster().hinweisOffen && fenster().hinweisOffen(schluessel);
}

void ton() {
    if (fenster().ton) fenster().ton();
}

void imHintergrund(const QString& titel, const std::function<void(Fortschritt&)>& arbeit) {
    if (fenster().imHintergrund) {
        fenster().imHintergrund(titel, arbeit);
        return;
    }
    // The work runs on the caller's thread, so this returns once it is done and its exceptions
    // pass straight through.
    Fortschritt fortschritt;
    arbeit(fortschritt);
}

QString standarddrucker() {
    return fenster().standarddrucker ? fenster().standarddrucker() : QString();
}

// Nested instances send true twice before the first false; no count is kept here.
Warten::Warten() {
    if (fenster().warten) fenster().warten(true);
}

Warten::~Warten() {
    if (fenster().warten) fenster().warten(false);
}

} // namespace rueckmeldung
