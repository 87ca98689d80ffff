#pragma once

#include <QList>

// The built-in weighing ticket on one portrait page: the company head, the addressee, the
// master data of the first weighing, its vehicles and the weights table with the net weight and
// the dry mass. The weighings are given by key: the main window's current weighing first, then
// the other selected ones in the order they were selected (an empty list prints nothing).
// One weighing must use its vehicles' tares, two must not; four must be two per direction, the
// heavier direction added and the other subtracted. Other combinations are refused with a
// message and leave no window. Export 1 prints the page on the ticket printer (a PDF
// Exporte/Wiegeschein_<number>.pdf when no printer takes it); any other value shows it in a
// preview window and returns when that is closed.
void berechnenwiegeschein(short exportieren, const QList<qint32>& wiegungen);
