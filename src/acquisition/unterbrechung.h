#pragma once

#include <QtGlobal>

// A weighing that the program did not close, because it ended or was killed between the
// weighing's first axle and its stored close-out, is found at the next start. The file
// "Wiegung.offen" in the program folder names the weighing under way until its close-out is
// stored.
namespace unterbrechung {

void wiegungOffen(qint32 wiegunglnummer, qint32 wiegungnummer);
void wiegungGeschlossen();

// At the start: a weighing left open is marked not Ok, with its axles, gets a remark and an
// event-log line naming it, and the file goes.
void offeneWiegungMarkieren();

} // namespace unterbrechung
