#pragma once

#include "platform/ordnungsbereich.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One count in parts, each part on a read connection of its own and the connections side by side
// on threads of their own (the calling thread counts on one of them): a count that walks half a
// million index entries takes a share of that time on each core. Every connection reads the file
// in the one state that the program's connection reads when the count begins. The connections
// stay open for the next count, as their first statement reads the file's schema.
namespace teilzaehlung {

// How many connections a count uses at most: one a core, two to four.
int verbindungen();

// Opens the connections of a count of the file beside the calling thread, each on a thread of its
// own that reads the schema, so that the first count finds them ready; nothing while they are
// open or opening. A count waits for those still opening; one that failed goes to the event log
// and the count opens it itself.
void vorbereiten(const QString& datei);

// Whether a count that walks that many index entries gains by going in parts: with more than one
// core, from some 50,000 on.
bool lohnt(qint64 zeilen);

// The sum of the parts' single values, read on up to `verbindungen` connections at once; none
// when they cannot read what the program's connection reads (inside its transaction, or other
// programs' commits came again and again while the connections opened): the caller counts on its
// own connection then. Raises Fehler, naming the file, when a part fails.
std::optional<qint64> zaehlen(const QString& datei, const QList<ordnungsbereich::Anweisung>& teile,
                              int verbindungen);

// Closes the connections kept open to the file of the program's connection of that name, when
// that closes, once those still opening are open: a file replaced meanwhile is not read through
// them. An error while they opened goes to the event log.
void getrennt(const QString& name);

// For tests: the count of lohnt() from which on a count goes in parts, on any number of cores;
// none: as ever.
void lohntAbSetzen(std::optional<qint64> zeilen);
// For tests: called in the calling thread after each connection took its state of the file, with
// the connection's number; another program's commit there tests the count's one state.
void beiVerbindungSetzen(std::function<void(int)> aufruf);
// For tests: called on the thread that opens a connection ahead of the first count, with its
// number, before it opens it; an exception there is that connection's error.
void beimVorbereitenSetzen(std::function<void(int)> aufruf);

} // namespace teilzaehlung
