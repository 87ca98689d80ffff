#pragma once

#include <QString>

class Fehler;

// A read of a database file that failed where no box may open (a paint, a model's answer to its
// view, a scroll): the view shows what it could read, and the event log and one box, once the
// event loop is back, name the file and the cause in the user's language. The same cause in the
// same file is told once in the program's run; damage of a file once among the reads, and not
// at all once the whole check beside the window has told it; while that check runs, its box
// waits for the check's finding (Schadenpruefung).
void lesefehlerMelden(const QString& datei, const Fehler& fehler);

// Whether damage of the file is told for the first time in the run; marks it told.
bool schadenErstmals(const QString& datei);

// The whole check of a file beside the window, which tells the damage it finds with its finding
// and the way out. While one waits for its finding, damage of the file that a read meets is
// written to the event log and its box waits: the check's box takes its place when the check
// finds damage; it opens when the check finds the file sound or cannot check it. A check stopped
// before its end leaves the read's damage at its line in the log.
class Schadenpruefung {
public:
    explicit Schadenpruefung(const QString& datei);
    ~Schadenpruefung();
    Schadenpruefung(const Schadenpruefung&) = delete;
    Schadenpruefung& operator=(const Schadenpruefung&) = delete;

    // The check's finding: damage is marked told, and the read's box that waits is dropped;
    // without damage that box opens.
    void befunden(bool schaden);

private:
    QString m_datei;
};
