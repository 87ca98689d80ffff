#pragma once

// Brings the main database kelon.mdb in the program folder from the version stored in its
// settings row to the current version, one step at a time, each step in one transaction.
// Returns when all steps are done, or after the message that the version does not match the
// table fields; every other failure shows its message and ends the program early.
void datenbankaktualisieren();

// Stores the version in the settings row. Shows its own message on failure and never raises.
void datenbankversionspeichern(short& version);
