#pragma once

#include <QString>
#include <functional>

// The window's wait for another program's lock on the main database: shows that the upgrade waits
// and tries `versuch` again until it no longer raises the lock error (true), or until the operator
// gives the wait up (false).
using Sperrabwarten = std::function<bool(const std::function<void()>& versuch)>;

// Brings the main database kelon.mdb in the program folder from the version stored in its
// settings row to the current version, all steps due in one transaction: the file is either
// upgraded whole or left as it was. Returns when all steps are done, or after the message that
// the version does not match the table fields. Another program's lock is waited for through
// `abwarten` (without one, at once given up); given up, a box names the file and the lock, and the
// program ends early, as every other failure does after its message, a version above the current
// one too. `vorlage` names the template the start has just made the file from.
void datenbankaktualisieren(const QString& vorlage = {}, const Sperrabwarten& abwarten = {});

// Brings a copy of the main database (a staged backup) to the current version by the same
// steps, without messages: raises the error of a failed step, whose transaction leaves the
// copy as it was, and 3343 when the copy is newer than this program. The views
// that the steps use are let go of afterwards, and so is the copy.
void kopieAktualisieren(const QString& datei);

// Stores the version in the settings row of the file being upgraded; raises when it cannot, as
// the step whose version it is fails then.
void datenbankversionspeichern(short& version);
