#pragma once

#include <QString>

class Datensatzgruppe;

// A weighing that is not Ok is no valid weighing, whatever its figures say (a link lost after
// its first axle leaves a total of part of the vehicle): its paper says so where its weight
// stands, with its remark. Empty for an Ok weighing.
QString nichtOkVermerk(const Datensatzgruppe& wiegung);
