#pragma once

// What the weighing sequence calls around the creation and evaluation of a weighing from the
// presets display. Until that part of the main window is built, these do the least their callers
// rely on; the presets display replaces them.

// Drops a radio transmitter's presets: every key back to its table's first record, no tare use.
void voreinstellungenfunklöschen();
// Shows the presets on the main window.
void voreinstellungenanzeigen();
