#pragma once

#include "frame/eingebautezeilen.h"
#include "frame/einstellungswerte.h"
#include "frame/funkvorgabe.h"
#include "frame/programmzustand.h"
#include "frame/sprachwerte.h"
#include "frame/stammsaetze.h"
#include "frame/verknuepfung.h"
#include "frame/vorgaben.h"

// The process-wide shared state of the program, grouped by what it belongs to: one header for
// each group, which a file includes for the groups it uses. Each group is a struct with its
// defaults, so that one assignment resets it (`einstellungen = {};`); all of them return to their
// defaults with the process state (platform/prozesszustand.h). A test holds each group's fields,
// users and writers to counts that may fall but not grow.
