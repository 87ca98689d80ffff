#pragma once

#include "platform/anwendung.h"

// The template check: without kelon.neu in the program folder a message and the early stop.
void kontrollevorlage();

// Looks at the main database kelon.mdb of the program folder before anything opens it, and so
// before anything writes into it. A file of no bytes (what a crash or a full disk leaves) holds
// nothing: it is removed, said and logged, and the start makes it anew from the template as a
// missing one. A damaged file is named with the finding; the start goes on into it only when
// the operator says so (to restore a backup), else the program ends. The check takes at most a
// few seconds: a larger file is checked as far as it gets, and the log says so.
void hauptdatenbankPruefen();

// The early stop: writes "0" CR LF to Status.dat in the program folder and ends the program at
// once, without any window's close handling. The process ends with `code`: 0 where a run ended
// the program as it was meant to (a backup that went through), else a failure.
[[noreturn]] void programmbeenden(int code = anwendung::abbruchcode);
