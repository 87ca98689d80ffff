#pragma once

// What the weighing sequence calls around the creation and evaluation of a weighing from the
// presets display and the weighings list. Until those parts of the main window are built, these
// do the least their callers rely on; the presets display and the list replace them.

// Drops a radio transmitter's presets: every key back to its table's first record, no tare use.
void voreinstellungenfunklöschen();
// Shows the presets on the main window.
void voreinstellungenanzeigen();
// Re-reads the weighings list, all weighings in the order sortierung (no filters yet).
void anzeigewiegungen();
