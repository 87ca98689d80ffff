#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct Wiegungsstand;

// What the weighing under way holds in hand while another program's lock keeps it from the file
// (its row, its axles' rows, its points) is kept on the disk beside the database as well, in the
// file "Wiegung.gehalten" in the program folder, so that neither the program's end nor a kill
// loses the measured vehicle without a trace: the next start files it.
namespace gehalteneWiegung {

// After a write that the lock kept back: the file anew, whole, with what s holds in hand.
void sichern(const Wiegungsstand& s);
// Everything has landed, or the weighing was given up (and told): the file goes.
void entfernen();

// At the start, before anything is written: a file left by the program before is one to file,
// kept under a name numbered after those still waiting ("Wiegung.gehalten.1" and onwards).
void uebernehmen();
// Files the weighings of those files, the oldest first, without waiting for a lock: each one's
// row, axles and points in one commit on the disk, its number anew when it was taken meanwhile,
// not Ok (the program never judged it), with a remark and an event-log line; only then its file
// goes. A file that cannot be read is kept as "Wiegung_beschaedigt_<date_time>.gehalten"; it, and
// a file that stays for the next start, is named in the event log and a message, which a start
// holds until the program's window is up. A lock is logged when it is first met and, with the
// tries it cost, when the file's weighing is filed. The keys of the weighings filed.
QList<qint32> nachtragen();
// The start has run: the messages it held are shown.
void startGelaufen();
// Whether a weighing waits to be filed, and the highest number among them (0 for none): a new
// weighing takes a higher one.
bool wartet();
qint32 hoechsteWartendeNummer();

// The program ends while the weighing under way is still held: the text that tells the operator
// that it waits for the file and is filed at the next start, written to the event log; empty
// when nothing is held.
QString beimEnde();

} // namespace gehalteneWiegung
