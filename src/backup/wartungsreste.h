#pragma once

#include <QStringList>

// What a backup, restore, import or reorganisation killed in its midst leaves behind: a copy
// under its temporary name (name.<process>~, with its journal), the staging copy of a restore or
// import (…kelon.mdbr) and the reorganisation's KELON.SIC in the program and data folders, and
// the temporary copies of a backup in its target folder. Each removal is named in the event log.

// At the start, with one program per folder, nothing in the program and data folders belongs to
// a run still going: the leftovers there go, and so do those in the folder of a backup that did
// not end (see sicherungszielMerken). Returns the files removed.
QStringList wartungsresteEntfernen();

// A backup's target folder may be shared with other programs: only the temporary copies of
// processes that no longer run are removed from it. Returns the files removed.
QStringList sicherungsresteEntfernen(const QString& ordner);

// The target folder of a backup under way, noted in the program folder until the run is over,
// so that the next start finds the folder of a run that was killed.
void sicherungszielMerken(const QString& ordner);
void sicherungszielVergessen();
