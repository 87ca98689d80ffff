#pragma once

#include "acquisition/feuchtetelegramm.h"

#include <QDateTime>

// Stores a meter reading in MesswerteTM and writes it, with the moisture of the set curve, the dry
// matter and the net dry mass, into the weighings that the setting fzuordnung names: 0 the latest
// weighing of the set direction, 1 every weighing of today in that direction without a reading,
// 2 none (the close of a weighing takes the newest reading itself). In mode 0 a reading that
// comes while a weighing is under way is kept for that weighing, whose close takes it; no other
// weighing gets it. Mode 1 skips the weighing under way: its close zeroes the moisture columns,
// and the next reading reaches it as one without a reading.
// Reading row and assignment are one transaction. Raises Fehler.
namespace feuchtezuordnung {

// Returns the key (Lnummer) of the stored reading row.
int messwertSpeichern(const feuchtetelegramm::Messung& messung, const QDateTime& zeitpunkt,
                      int laufendeWiegung);

} // namespace feuchtezuordnung
