#pragma once

#include <QString>

class Datensatzgruppe;

// The numbering of the axles while the closing loop of a dynamic weighing evaluates them.
struct Achszaehlung {
    short achsenzaehler = 0;       // the axles counted so far
    short naechsteachsenummer = 1; // the number that the next axle kept gets
};

// Computes the weight of the axle that is the current row of the axle view from
// its used points (the mean; with the manual method times the number of marked runs), stored to
// hundredths, and brings the weighing up to date (the given row, else the current row of the
// weighings view): the total of all its axles to tens with the figures that follow from it, the
// direction unless it is -1, the remark extended by fe. Writes the line "Neuberechnung Wiegung ..."
// to the event log.
// - altmv not 0: the axle's method becomes the alternative method messverfahrenalt.
// - ilaufendeachsenummer not 0 (the closing loop of a dynamic weighing): an axle with 1 to 4
//   points is deleted with its points when the weighing has further axles, and the zaehlung's
//   achsenzaehler is lowered; otherwise the axle gets the number naechsteachsenummer, which then
//   goes up by one. Without it the zaehlung is left alone.
// Database errors pass to the caller.
void gewichtberechnen(int gewichtlnummer, const QString& fe, short wiegerichtung, short altmv,
                      short ilaufendeachsenummer, Achszaehlung& zaehlung,
                      Datensatzgruppe* wiegungszeile = nullptr);
