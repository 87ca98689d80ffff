#pragma once

#include "platform/anwendung.h"

class QObject;

// The template check: without kelon.neu in the program folder a message and the early stop.
void kontrollevorlage();

// Looks at the main database kelon.mdb of the program folder before anything opens it, and so
// before anything writes into it, at the cost of a few pages whatever its size. A file of no
// bytes (what a crash or a full disk leaves) holds nothing: it is removed, said and logged, and
// the start makes it anew from the template as a missing one. A file the engine cannot work on
// at all is named with the finding and set aside when the operator says so, else the program
// ends. The whole check follows beside the main window (hauptdatenbankGanzPruefen).
void hauptdatenbankPruefen();

// Checks kelon.mdb whole beside the shown main window `fenster`, which gets the finding: damage
// found is logged and named at once in a box that waits for no answer. The check ends with the
// window, or when the program closes the file.
void hauptdatenbankGanzPruefen(QObject* fenster);

// The early stop: writes "0" CR LF to Status.dat in the program folder and ends the program at
// once, without any window's close handling. The process ends with `code`: 0 where a run ended
// the program as it was meant to (a backup that went through), else a failure.
[[noreturn]] void programmbeenden(int code = anwendung::abbruchcode);
