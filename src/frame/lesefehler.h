#pragma once

#include <QString>

class Fehler;

// A read of a database file that failed where no box may open (a paint, a model's answer to its
// view, a scroll): the view shows what it could read, and the event log and one box, once the
// event loop is back, name the file and the cause in the user's language. The same cause in the
// same file is told once in the program's run; damage of a file once among the reads, and not
// at all once the whole check beside the window has told it.
void lesefehlerMelden(const QString& datei, const Fehler& fehler);

// Whether damage of the file is told for the first time in the run; marks it told (the whole
// check beside the window, with its box).
bool schadenErstmals(const QString& datei);
