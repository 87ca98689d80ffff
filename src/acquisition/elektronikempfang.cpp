/*
 * Holds the process-wide reception state and registers how it is reset.
 */
#include "acquisition/elektronikempfang.h"

#include "platform/prozesszustand.h"

Elektronikempfang elektronikempfang;

namespace {
const bool zuruecksetzbar = prozesszustand::anmelden([] { elektronikempfang = {}; });
} // namespace
