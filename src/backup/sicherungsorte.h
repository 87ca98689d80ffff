#pragma once

#include <QString>
#include <functional>

// Where a backup may go and a restore may come from. A backup in the program folder, the data
// folder or, where it copies the pictures, the picture folder, or in a folder inside one of
// them, would be written over the files it copies or be lost with them; a restore from there
// would bring back nothing.
namespace sicherungsorte {

// The one of those folders that `pfad` (a folder or a file) is or lies in, empty when none.
// Folders are told apart by their place in the file system (device and inode), so that another
// name of such a folder (a link, "..", a second mount) is found too, and so is a hard link of one
// of their files: `pfad` itself, or the database's name in the folder `pfad`.
QString geschuetzterOrdner(const QString& pfad, bool bilder);

// The bytes free for a copy into `ordner`.
qint64 freierPlatz(const QString& ordner);
// Tests put the free room of their own in place of the file system's.
void setPlatzabfrage(std::function<qint64(const QString& ordner)> abfrage);

// Bytes as the messages show them: megabytes with one decimal, rounded up for what is needed
// and down for what is free, so that a refusal never shows the two alike.
QString groesse(qint64 bytes, bool aufrunden);

// The folder or file that this program folder's last backup (section "Sichern") or restore
// (section "Rsichern") used, empty when there is none. Per-user values are shared by every
// program folder of the user: the path is kept with the program folder it belongs to, and
// another folder's is not offered.
QString letzterPfad(const QString& abschnitt);
void letztenPfadMerken(const QString& abschnitt, const QString& pfad);

} // namespace sicherungsorte
