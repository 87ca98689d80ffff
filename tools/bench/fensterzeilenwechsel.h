#pragma once

#include <QString>

// Times the row change as the operator waits for it: the main window, shown in edit mode over a
// copy of the database `quelle` in a program folder of its own, the Down key sent to its
// weighings list, until the event loop has nothing left to do and the window is painted. Prints
// the median, least and most of `anzahl` row changes, with the statements each ran on the main
// database and their time in SQLite; with `anweisungenZeigen` the statements of the last one.
void fensterzeilenwechselMessen(const QString& quelle, int anzahl, bool anweisungenZeigen);
// Times the header clicks of the list as the operator waits for them, in the same window: the
// list's first row clicked and `anzahl` rows down by the Down key, then a click on each of the
// columns "Richtung", "Artikel", "Gewicht" and "Nr.", the first of its column, until the window is
// idle and painted. Prints each with its statements on the main database and their time in
// SQLite; with `anweisungenZeigen` each statement with its own time. The row stood on before a
// click must be the one stood on after it.
void fensterkopfklicksMessen(const QString& quelle, int anzahl, bool anweisungenZeigen);
