#pragma once

#include <QList>
#include <QString>

class Fortschritt;

// The import of new weighings from another copy of the main database, set-based on a connection
// of its own, so that it can run on a thread of its own: the copy is attached as "quelle" and
// everything is written in one transaction, so that an error leaves the target as it was and a
// repeated import starts afresh.
namespace wiegungsimport {

// Merges the master data of `quelle` into `ziel` by number (above 0: a known number gets the
// listed columns overwritten, a new one is appended whole), then appends the weighings of the
// date range (yyyymmdd, texts, both ends included) whose number the target does not hold, the
// first of two with one number, with their axles and measuring points under new keys. The
// master references point at the target's row of the same number, or at its built-in row
// (number 0); the calibration curve and the moisture reading, which are not imported, at the
// target's built-in curve and placeholder reading. Each step and the rows written are told to
// `fortschritt`. Returns the numbers of the imported weighings in ascending order.
QList<qint64> importieren(const QString& ziel, const QString& quelle, const QString& von,
                          const QString& bis, Fortschritt& fortschritt);

} // namespace wiegungsimport
