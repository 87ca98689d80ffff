#pragma once

#include <QString>

class QObject;

// The event log kelon1.dat in the program folder.
QString protokolldatei();

// Appends one line to the event log kelon1.dat: status 0, user "nicht zugeordnet", date as
// yyyymmdd, time as hhmmss (both from one reading of the clock) and the text. Never fails and
// never waits: a line the log cannot take now (another program's lock, a read-only file, a full
// volume) is kept with its time and written, in order, before the next line that can be; the
// operator is told once while lines wait.
void protokollschreiben(const QString& text);

// The same for the line that starts work beside the window (a backup, a restore, an import, a
// reorganisation): its commit does not wait for the disk on the window's thread, which would hold
// the window before its progress shows; a sync beside the window brings it there. A log held back
// already (a weighing recorded) takes it to the disk with its next sync, as its own lines.
void protokollschreibenNebenher(const QString& text);

// Looks at the event log kelon1.dat in the program folder before anything opens it (the first
// UI text loads the main window): its header, length and schema. A damaged log is set aside under a
// name with the date and time (kelon1_yyyymmdd_hhmmss.dat) and a new one is made from the template
// kelon1.exe, with a message that names both, so that a broken log never keeps the program from
// starting. A missing log is left to the main window's start.
void protokolldateiPruefen();

// The whole check of the event log beside the running program (`fenster` owns it), so that the
// start does not wait for it: a log found damaged is set aside and made anew as at the start,
// with a notice and a line in the new log; the lines written since the start go with the damaged
// file.
void protokolldateiGanzPruefen(QObject* fenster);
