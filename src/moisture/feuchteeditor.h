#pragma once

#include "platform/currency.h"

#include <QList>

// What the weighing editor's moisture fields compute and write, apart from the editor.
namespace feuchteeditor {

// The editor's values after a change of curve or reading: the moisture through the curve
// (temperature 0), and the dry matter 100 minus it, 0 when the moisture is 0 or less.
struct Neuwerte {
    Currency feuchte;
    Currency trockenmasse;
    bool ohnePunkte = false; // the curve has no points: the editor marks its input as failed
};
Neuwerte neuberechnen(int kalibrierung, Currency messwert);

// Writes the dry matter into the weighings of the keys, each with the figures that follow from it,
// in one transaction; a key without a weighing is passed over. Gives the number written. Raises
// Fehler, with none of them written.
int trockenmasseSchreiben(const QList<int>& wiegungen, Currency ftm);

} // namespace feuchteeditor
