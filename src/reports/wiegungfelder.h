#pragma once

#include <QString>

class Berichtsteuerung;

// One row of a table of the main database as report variables (feldflag 0) or fields, each
// named table + "_" + column; key 0 takes the table's first row. For "Wiegungen" also the plates
// of its three vehicles, "Kennzeichen1" to "Kennzeichen3". A column "Lagerstelle" carries the
// storage place's name. A Null, a key without a row, and a missing storage place or vehicle
// are declared empty.
void wiegungfelderdefinieren(short feldflag, Berichtsteuerung& ll, const QString& tabelle,
                             double schluessel);
