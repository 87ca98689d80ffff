#pragma once

#include "platform/fortschritt.h"

#include <QString>
#include <functional>

// What the logic shows the operator and asks of him without a window of its own: a message box,
// a box that waits for no answer, the wait cursor, the bell and the progress of long work; and
// the one thing of the window side's printing it reads, the default printer's name. The window
// side hands in how it does them (widgets/meldungen.cpp: the boxes that tests script and record);
// the logic links only this, which needs no widgets.
namespace meldung {

// The old message box's numbers, for flags and answers.
enum Flag {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512
};
enum Antwort { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

} // namespace meldung

namespace rueckmeldung {

struct Fenster {
    std::function<int(const QString& text, int flags, const QString& titel)> frage;
    std::function<void(const QString& schluessel, const QString& text, int flags,
                       const QString& titel)>
        hinweis;
    std::function<void(const QString& schluessel)> hinweisSchliessen;
    std::function<bool(const QString& schluessel)> hinweisOffen;
    std::function<void(bool an)> warten;
    std::function<void()> ton;
    std::function<void(const QString& titel, const std::function<void(Fortschritt&)>& arbeit)>
        imHintergrund;
    std::function<QString()> standarddrucker;
};
void setFenster(Fenster fenster);

// A message box that waits for its answer (meldung::MsgBox); an empty title is the program's.
int frage(const QString& text, int flags = meldung::OkOnly, const QString& titel = {});
// A box that waits for no answer, one per key (meldung::hinweis).
void hinweis(const QString& schluessel, const QString& text, int flags = meldung::OkOnly,
             const QString& titel = {});
// Closes the box of the key once its cause is gone (meldung::hinweisSchliessen).
void hinweisSchliessen(const QString& schluessel);
// Whether the box of the key stands (meldung::hinweisOffen).
bool hinweisOffen(const QString& schluessel);

// The bell, for what the operator should notice without a box.
void ton();

// Long work on a thread of its own while a window over the active one shows how far it got
// (widgets/hintergrundarbeit.h); an exception of the work is raised here again. Without a
// window side the work runs here.
void imHintergrund(const QString& titel, const std::function<void(Fortschritt&)>& arbeit);

// The name of the system's default printer; empty without one or without a window side.
QString standarddrucker();

// The wait cursor while it lives, also when an error ends the work early.
class Warten {
public:
    Warten();
    ~Warten();
    Warten(const Warten&) = delete;
    Warten& operator=(const Warten&) = delete;
};

} // namespace rueckmeldung
