#pragma once

#include <QString>

// Times the row change as the operator waits for it: the main window, shown in edit mode over a
// copy of the database `quelle` in a program folder of its own, the Down key sent to its
// weighings list, until the event loop has nothing left to do and the window is painted. Prints
// the median, least and most of `anzahl` row changes, with the statements each ran on the main
// database and their time in SQLite; with `anweisungenZeigen` the statements of the last one.
void fensterzeilenwechselMessen(const QString& quelle, int anzahl, bool anweisungenZeigen);
