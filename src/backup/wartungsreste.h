#pragma once

#include <QStringList>

// What a backup, restore, import or reorganisation killed in its midst leaves in the program and
// data folders: a copy under its temporary name (name.<process>~, with its journal), the staging
// copy of a restore or import (…kelon.mdbr) and the reorganisation's KELON.SIC. At the start,
// with one program per folder, none of them belongs to a run still going: they are removed, and
// the event log names them. Returns the files removed.
QStringList wartungsresteEntfernen();
