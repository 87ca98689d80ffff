#include "acquisition/waagenlink.h"

#include "platform/prozesszustand.h"

Waagenlink waagenlink;
Waagenzustand waage;

namespace {
const bool zuruecksetzbar = prozesszustand::anmelden([] {
    waagenlink = {};
    waage = {};
});
} // namespace
