#pragma once

#include <QtGlobal>

// Deleting recorded weighings, whole or only their measuring points, in the database that holds
// the weighings. Each weighing is deleted in one transaction, so an error leaves it whole; the
// event-log line is written first, so a log that cannot be written stops the deletion before
// anything of that weighing is gone. Errors raise Fehler.

// Deletes the weighing with its axles, their points and all its pictures, after the log line
// "Löschen Wiegung <nummer>". False, with nothing logged, when the weighing does not exist.
bool wiegungloeschen(qint32 lnummer);

// Deletes the points of every axle of the weighing, after the log line "Löschen Messwerte der
// Wiegung <nummer>"; the weighing, its axles and pictures stay. False when it does not exist.
bool messwerteloeschen(qint32 lnummer);
