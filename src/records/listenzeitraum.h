#pragma once

#include <QString>

// The weighings list's condition on the date range von..bis (texts yyyymmdd) for its sort order,
// the column list of its query's "order by".
//
// The range picks an index of the date, which gives the rows in the date order; under any other
// order the engine would sort every row of the range first. A range that holds more than an
// eighth of the weighings is tested on the rows of the order's own index instead, which is read
// in order and only as far as the list is shown; while it holds every weighing of the file, no
// row's date is compared at all. The range is counted once, and again when it, the file or the
// file's newest weighing changes. Raises Fehler.
QString listenzeitraum(const QString& datei, const QString& von, const QString& bis,
                       const QString& sortierung);
