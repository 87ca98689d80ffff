#pragma once

#include <QString>

// Brings the main database kelon.mdb in the program folder from the version stored in its
// settings row to the current version, one step at a time, each step in one transaction.
// Returns when all steps are done, or after the message that the version does not match the
// table fields; every other failure shows its message and ends the program early, a version
// above the current one too. `vorlage` names the template the start has just made the file from.
void datenbankaktualisieren(const QString& vorlage = {});

// Brings a copy of the main database (a staged backup) to the current version by the same
// steps, without messages: raises the error of a failed step, whose transaction leaves the
// copy at the version before it, and 3343 when the copy is newer than this program. The views
// that the steps use are let go of afterwards, and so is the copy.
void kopieAktualisieren(const QString& datei);

// Stores the version in the settings row. Shows its own message on failure and never raises.
void datenbankversionspeichern(short& version);
