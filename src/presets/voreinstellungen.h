#pragma once

#include <QColor>
#include <optional>

// The presets of new weighings stored in the settings row, and a logged-in transmitter's
// presets, apart from the windows that show them.
namespace voreinstellung {

// Light cyan: presets are set (also the base colour of the first four lookup fields).
inline const QColor farbeGesetzt{192, 255, 255};
// Light blue: the value is a logged-in transmitter's preset.
inline const QColor farbeFunk{192, 192, 255};

// The preset columns of the settings row in kelon.mdb, read through a query of their own; an
// empty column is none.
struct Einstellungszeile {
    std::optional<int> artikel;
    std::optional<int> adresse;
    std::optional<int> schlag;
    std::optional<int> zuordnung;
    std::optional<int> fahrzeug1;
    std::optional<int> fahrzeug2;
    std::optional<int> fahrzeug3;
    std::optional<short> leergewicht;
};
// Raises Fehler when the row cannot be read.
Einstellungszeile einstellungszeile();

// Writes the first records' keys into the seven key columns of the settings row and 0 into the
// tare flag, saves the row and reloads the shared copies. A failing save passes on and leaves the
// shared copies as they were.
void loeschen();

// The linked database is gone: the settings row says standalone from now on and the presets,
// which name the linked rows, are cleared as loeschen clears them, all in one transaction. Raises
// Fehler (another program's lock among them) with nothing written.
void verknuepfungAufheben();

// True when any shared preset differs from its first record (all three vehicles compare with the
// first vehicle) or the tare flag is set. Compares the shared copies, not the settings row.
bool gesetzt();

// Drops a logged-in transmitter's presets: every key back to its table's first record, no tare
// use. The transmitter's number, key and panel are the caller's.
void funkLoeschen();

} // namespace voreinstellung
