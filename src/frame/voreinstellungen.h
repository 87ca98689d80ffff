#pragma once

#include <functional>

// Linked configuration only: reads the key of the default row (aktiv = -1) of each master table
// of the linked database, and the printer and copies of its form 26. Every error passes to the
// caller; the variables loaded before it keep their new values.
void standarddatensaetzeladen();

// Copies the presets of new weighings from the settings row of kelon.mdb. A Null column leaves
// its variable as it was; any other error is reported and ends the load.
void voreinstellungenladen();

// The main window's presets procedures, which the weighing sequences call from below the windows:
// the display of the presets and the drop of a logged-in transmitter's presets. The start-up
// hands them in; until then neither does anything.
struct Voreinstellungsaufrufe {
    std::function<void()> anzeigen;
    std::function<void()> funkloeschen;
};
void voreinstellungsaufrufeSetzen(Voreinstellungsaufrufe aufrufe);
void voreinstellungenanzeigen();
void voreinstellungenfunklöschen();
