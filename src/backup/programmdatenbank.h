#pragma once

#include <QString>

// The one judge of whether a database copy is one this program can take as its main database:
// the copy `kopie` of the file `name` has its settings row, at a version this program knows. A
// copy the engine found sound may still fail here (its settings row deleted by another program):
// a restore refuses it, and a backup never lets it replace the last one. Raises 3343 naming
// `name`, not the copy, with the cause in the user's language.
void programmdatenbankPruefen(const QString& name, const QString& kopie);
