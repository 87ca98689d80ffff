#pragma once

#include <QList>
#include <QString>
#include <functional>

// The import of new weighings from another copy of the main database, set-based on one
// connection: the copy is attached as "quelle" and everything is written in one transaction,
// so that an error leaves the target as it was and a repeated import starts afresh.
namespace wiegungsimport {

// The status line of a step (" Adressen aktualisieren", " Wiegungen importieren").
using Statusanzeige = std::function<void(const QString& text)>;

// Merges the source's rows of the five master tables with a number above 0 into the target by
// number: a known number gets the listed columns overwritten (its key and status stay), a new
// one is appended whole.
void stammdatenaktualisieren(const QString& ziel, const Statusanzeige& status);

// Appends the source's weighings of the date range (yyyymmdd, texts, both ends included) whose
// number the target does not hold, the first of two with one number, with their axles and
// measuring points under new keys. The master references point at the target's row of the
// same number, or at its built-in row (number 0); the calibration curve and the moisture
// reading, which are not imported, at the target's built-in curve and placeholder reading.
// Returns the numbers of the imported weighings in ascending order.
QList<qint64> wiegungenimportieren(const QString& ziel, const QString& von, const QString& bis,
                                   const Statusanzeige& status);

// Attaches `quelle` to `ziel` and runs the merge and the weighings in one transaction.
QList<qint64> importieren(const QString& ziel, const QString& quelle, const QString& von,
                          const QString& bis, const Statusanzeige& status);

} // namespace wiegungsimport
