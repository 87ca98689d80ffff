#pragma once

#include <QtGlobal>

struct sqlite3;

// The number a pragma gives on the connection ("PRAGMA data_version"), read without a statement
// of the program's own; -1 when the engine does not give it (the file locked by another program,
// say).
qint64 pragmaZahl(sqlite3* verbindung, const char* pragma);
