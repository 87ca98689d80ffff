#pragma once

#include "acquisition/wiegeanzeige.h"

#include <QString>

// The measuring protocol of one weighing on one portrait page: date, number, mode, direction,
// axles, total, the axles' quality remarks and the preset master data, each part switched by
// the print switches of the settings. Export 1 prints it on the protocol printer without any
// dialog (a PDF Exporte/Protokoll_<number>.pdf when no printer takes it); any other value shows
// it in a preview window and returns when that is closed. A weighing key that finds no row
// prints nothing. The quality remarks are consumed: what lies beyond the twentieth line stays.
void berechnenprotokoll(short exportieren, qint64 lnummer, Betriebsart modus,
                        QString& protokolltext);
