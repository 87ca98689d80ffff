#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A weighing that the program did not close, because it ended or was killed between the
// weighing's first axle and its stored close-out, is found at the next start. The file
// "Wiegung.offen" in the program folder names the weighing under way until its close-out is
// stored.
namespace unterbrechung {

void wiegungOffen(qint32 wiegunglnummer, qint32 wiegungnummer);
void wiegungGeschlossen();
// The file goes only when it names this weighing.
void wiegungGeschlossen(qint32 wiegunglnummer);

// Why a weighing was left open: the program ended during it, or it could not be stored (a full
// disk, say).
enum class Anlass { programmende, speicherfehler };

// At the start, at the end, and before the next weighing after a failed close-out: a weighing
// left open is marked not Ok, with its axles, gets a remark and an event-log line naming it, and
// the file goes. A mark that cannot be written leaves the file for the next try.
void offeneWiegungMarkieren(Anlass anlass = Anlass::programmende);

// At the start: the weighings whose rows were still held for another program's lock when the
// program ended are filed (gehalteneWiegung), then a weighing left open is marked.
void beimStart();
// At the end, after the devices: a weighing still held is kept for the next start; the text
// that tells the operator so, logged, or empty. Then a weighing left open is marked.
QString beimEnde();

// The small files that name or keep a weighing in the program folder: written whole or not at
// all, by a rename; not forced to the disk, as they are written within the scale tick (only a
// power cut can lose them, as it can the database's last commits, never the program's end).
bool merkdateiSchreiben(const QString& datei, const QByteArray& inhalt);
// A weighing's remark. The linked business program's weighings may have no remark column and are
// left without; any other failure raises.
void anmerkungSchreiben(const QString& datenbank, qint32 lnummer, const QString& anmerkung);
// What a write that waited for another program's lock adds to the line that ends its wait.
QString gesperrteVersuche(int mal);
// The weighing's database as such a file names it: relative to the program folder where it lies
// in it, so that a copied or moved program folder names its own database; and back.
QString gemerkteDatenbank(const QString& datenbank);
QString genannteDatenbank(const QString& eintrag);

} // namespace unterbrechung
