#pragma once

// Applies a range marked on the axle curve diagram (x from anfang to ende, in the diagram's
// design twips) to the points of the axle: a point whose drawn position lies in the range, both
// ends included, becomes used, every other one unused; with hinzufuegen the others keep their
// status, so that ranges add up. Then the axle's weight and the weighing's total are recomputed.
// An axle of fewer than two points is left alone. Database errors pass to the caller.
void diagrammmarkierungberechnen(int gewichtlnummer, double anfang, double ende, bool hinzufuegen);
