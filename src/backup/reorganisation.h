#pragma once

#include <functional>

// Compacts the main database. The database is let go of by every view and the main window is
// closed first (`hauptfensterSchliessen`); the caller ends the program afterwards, whatever the
// outcome. A database that ganzPruefen() finds damaged is named and left as it is. The compacted
// copy is written to KELON.SIC in the data folder, checked, and renamed over the database, so
// that a failure at any point leaves kelon.mdb as it was.
void datenbankReorganisieren(const std::function<void()>& hauptfensterSchliessen);

// The compaction alone, with its messages: true when the database was replaced.
bool reorg();
