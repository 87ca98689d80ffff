#pragma once

#include <QString>

// The query of the weighings list's sum line: sums and counts of the weights and of the net dry
// matter, and the count of dry matter readings, over the weighings that meet the condition.
QString wiegungssummenAbfrage(const QString& bedingung);
