#pragma once

#include <QString>

class Fehler;

namespace aktualisierung {

// The upgrade's answer to an error while the database stood at the given version: a column
// that exists already (3191) shows that the version does not match the table fields, and the
// start goes on; every other error shows its message and ends the program early. The messages
// name the version the step was to reach. SQLite's conditions fall into the cases thus:
// - disk or I/O error, disk full (3043): the file cannot be opened, with the description;
// - file missing, read-only or not permitted (3051), and a file that another process holds
//   locked (3211, SQLite locks whole files): the file cannot be opened, with the causes;
// - a table in use by this program's own connection (3262): restart;
// - anything else, a broken relation or a duplicate key included: the general message.
void fehlerMelden(const Fehler& fehler, short version);

// The operator gave up the wait for another program's lock on the main database, which is left
// as it was: named with the lock as cause, and the program ends early.
void gesperrtMelden();

// A main database without its settings row: named as such, and the program ends early, since
// there is neither a version to bring it up from nor a setting to weigh with.
void ohneEinstellungszeileMelden();

// A main database of a newer program (its version above this one's): this program would write
// into it without knowing what the newer one keeps there. Named with both versions, in a box and
// the event log, and the program ends early with the file as it is. Where the start has just made
// the file from the template `vorlage`, the template is named, and the file made goes again.
void neuereVersionMelden(short version, const QString& vorlage);

} // namespace aktualisierung
