#pragma once

#include <QApplication>

// The program's application object. Whatever a handler lets escape (a slot, a timer, a window
// event) ends with that event's delivery, never the program and never silently: it is written to
// the event log and shown as a runtime error (what escapes a paint, after the paint), and the
// event loop goes on. An early stop that a test observes (anwendung::ProgrammEnde) passes through.
class Programmanwendung : public QApplication {
public:
    // With the process's settings for painting, which the windows' figures were measured with.
    Programmanwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;

    // Runs the program's event loop until the program ends, and returns its code.
    static int hauptschleife();
    // Ends the program's event loop and those of the boxes over it, once control returns to
    // them; outside the loop (a test that drives the windows itself) it does nothing.
    static void hauptschleifeBeenden();
};
