#pragma once

#include <QColor>

// The presets of new weighings stored in the settings row, apart from the panel that shows them.
namespace voreinstellung {

// Light cyan: presets are set (also the base colour of the first four lookup fields).
inline const QColor farbeGesetzt{192, 255, 255};
// Light blue: the value is a logged-in transmitter's preset.
inline const QColor farbeFunk{192, 192, 255};

// Writes the first records' keys into the seven key columns of the settings row and 0 into the
// tare flag, saves the row and reloads the shared copies. A failing save passes on and leaves the
// shared copies as they were.
void loeschen();

// True when any shared preset differs from its first record (all three vehicles compare with the
// first vehicle) or the tare flag is set. Compares the shared copies, not the settings row.
bool gesetzt();

} // namespace voreinstellung
