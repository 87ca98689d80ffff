#pragma once

#include "acquisition/wiegeanzeige.h"

#include <QtGlobal>

// The key of the UI text ("haupt", "protokoll", key) that names how a weighing was weighed, read
// from the measuring method of its first axle (-1 static, -2 manual, any other dynamic). A
// weighing without axles is named by the weighing mode switched on; none when that is none.
const char* wiegeartSchluessel(qint64 wiegung, Betriebsart modus);
