#pragma once

#include <QString>

class Datensatzgruppe;

// A weighing that is not Ok is no valid weighing, whatever its figures say (a link lost after
// its first axle leaves a total of part of the vehicle): its paper says so where its weight
// stands, with its remark. Empty for an Ok weighing.
QString nichtOkVermerk(const Datensatzgruppe& wiegung);

// Whether the rows are weighings with their Ok flag, number and remark (a join's may carry them as
// "Wiegungen.<column>"), and the column of one of them (-1 when there is none).
bool sindWiegungen(const Datensatzgruppe& zeilen);
int wiegungsspalte(const Datensatzgruppe& zeilen, const QString& name);

// The line under a paper's sums that says how many of the summed weighings are not Ok (%1).
QString nichtOkSummenhinweis();
