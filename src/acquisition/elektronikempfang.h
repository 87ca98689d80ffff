#pragma once

#include "acquisition/lichtschranken.h"
#include "acquisition/zeitzaehler.h"

#include <QtGlobal>

// What the reading of the weighbridge electronics keeps from tick to tick besides the receive
// buffer: process-wide like the other values of the scale link, 0 at start.
struct Elektronikempfang {
    qint64 verworfeneSaetze = 0;     // damaged records dropped since the start
    Lichtschrankenhaltung schranken; // the barrier states handed to the weighing sequences
    Zeitzaehler zeit;                // the records' time counter as a clock
};

extern Elektronikempfang elektronikempfang;
