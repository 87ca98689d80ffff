#pragma once

#include <QString>

// The structure check of a database file at about the cost of reading it once: the engine walks
// every page of every table and index (page headers, cells, overflow chains), the list of free
// pages is followed, and every page of the file must be exactly one of these, a page of the
// pointer map of a file in auto-vacuum mode or the page of the lock bytes. The pointer map must
// record each page's kind and the page that points to it, as the engine needs them to move pages.
// It leaves out what the engine's quick check adds at several times the cost: each cell's content
// and the order of the keys. An engine without the page statistics gets the quick check. The file
// is read as it lies on the disk: a copy that no connection writes, not a database with a
// write-ahead log in use. Returns the first finding, empty when the file is sound.
QString seitenpruefung(const QString& datei);
