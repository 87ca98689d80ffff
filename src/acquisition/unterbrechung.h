#pragma once

#include <QtGlobal>

// A weighing that the program did not close, because it ended or was killed between the
// weighing's first axle and its stored close-out, is found at the next start. The file
// "Wiegung.offen" in the program folder names the weighing under way until its close-out is
// stored.
namespace unterbrechung {

void wiegungOffen(qint32 wiegunglnummer, qint32 wiegungnummer);
void wiegungGeschlossen();

// Why a weighing was left open: the program ended during it, or it could not be stored (a full
// disk, say).
enum class Anlass { programmende, speicherfehler };

// At the start, at the end, and before the next weighing after a failed close-out: a weighing
// left open is marked not Ok, with its axles, gets a remark and an event-log line naming it, and
// the file goes. A mark that cannot be written leaves the file for the next try.
void offeneWiegungMarkieren(Anlass anlass = Anlass::programmende);

} // namespace unterbrechung
