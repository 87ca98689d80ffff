#pragma once

#include "platform/rueckmeldung.h"

#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QObject;
class QWidget;

// Message boxes and modal windows go through here, so that tests can script the answers and
// read what was shown. Flags and results are the old message box's numbers (rueckmeldung.h).
namespace meldung {

// Shows a message box; an empty title shows the application title.
int MsgBox(const QString& text, int flags = OkOnly, const QString& titel = {});

// Asks without waiting for the answer: the box stands modal as MsgBox's does, while the handler
// that asked returns at once; antwort gets the answer once it is given (Esc, the window's cross
// and the program's end give the cancelling one), under the error wrapper, unless kontext has
// gone by then. Scripted, the queued answer comes from the event loop as well.
void fragen(const QString& text, int flags, const QString& titel, QObject* kontext,
            std::function<void(int antwort)> antwort);

// Shows a message box that waits for no answer: the program, its timers and the scale tick go
// on while it stands. A later one of the same key takes its place, so that a cause that comes
// again shows one box; hinweisSchliessen closes it once the cause is gone.
void hinweis(const QString& schluessel, const QString& text, int flags = OkOnly,
             const QString& titel = {});
void hinweisSchliessen(const QString& schluessel);
// Whether the box of the key stands (for tests: scripted, whether it was shown and not closed).
bool hinweisOffen(const QString& schluessel);

// Shows a window that runs no event loop of its own (a notice over the window that waits) on top
// with the focus, so that Return and Esc answer it.
void obenZeigen(QWidget* fenster);

// Shows a window modally and returns its result.
int modalZeigen(QDialog* fenster);
// Shows a window modally that closes itself (a progress window): also in tests, where it needs
// no answer.
int selbstschliessendZeigen(QDialog* fenster);

// The program ends: every box and window that stands is closed with it as offeneSchliessen
// closes them, those asked for from now on take their cancelling answer without showing, and the
// program's event loop ends (Programmanwendung::hauptschleife).
void programmEndet();
// Whether the program ends or its boxes are being closed for the end: a window's refusal to close
// (an entry its check refuses) does not hold then, and what it would have stored is dropped.
bool endetGerade();
// Closes every box and window that stands over the program's primary windows (which close their
// own way): a question takes its cancelling answer, a window closes as Esc closes it, a notice
// goes. Each gets a line in the event log with its title and text.
void offeneSchliessen();

// How many message boxes have been shown (or answered by script) since the start: a step can tell
// whether the checks it set off have refused.
int gezeigt();

// How many message boxes and modal windows are open through here now (scripted: how many
// handlers stand in for one). Their own event loop is the one nested loop a handler may run.
int modaltiefe();

// For tests: from now on no box or window is shown. Message boxes take the queued answers
// (or the first button when none is queued) and are recorded; modal windows go to the handler.
struct Aufzeichnung {
    QString text;
    int flags;
    QString titel;
};
void skriptStarten();
// For tests: from now on message boxes show for real, modal as the user sees them, and are
// still recorded; modal windows go to the handler when one is set.
void echtZeigen();
void antwortEinreihen(int antwort);
const QList<Aufzeichnung>& aufgezeichnet();
void setModalHandler(std::function<int(QDialog*)> handler);
// Called with each scripted message box before it is answered: a test lets time pass while the
// box stands.
void setAntworthaken(std::function<void(const Aufzeichnung&)> haken);

} // namespace meldung
