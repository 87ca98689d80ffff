#pragma once

// Linked configuration only: reads the key of the default row (aktiv = -1) of each master table
// of the linked database, and the printer and copies of its form 26. Every error passes to the
// caller; the variables loaded before it keep their new values.
void standarddatensaetzeladen();

// Copies the presets of new weighings from the settings row of kelon.mdb. A Null column leaves
// its variable as it was; any other error is reported and ends the load.
void voreinstellungenladen();
