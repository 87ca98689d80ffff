#pragma once

#include "platform/fehler.h"

#include <QString>
#include <optional>

// What a database copy holds of its settings row: the rows and the highest version, or the error
// that kept them from being read. Read on a connection of its own, closed again, so that it runs
// beside the window with the copy's check, on any thread.
struct Einstellungsstand {
    int zeilen = 0;
    int version = 0;
    std::optional<Fehler> fehler;
};
Einstellungsstand einstellungsstandLesen(const QString& kopie);

// The one judge of whether a database copy is one this program can take as its main database:
// the copy of the file `name`, read into `stand`, has its settings row, at a version this program
// knows. A copy the engine found sound may still fail here (its settings row deleted by another
// program): a restore refuses it, and a backup never lets it replace the last one. Raises 3343
// naming `name`, not the copy, with the cause in the user's language. Returns the copy's version.
int programmdatenbankPruefen(const QString& name, const Einstellungsstand& stand);
