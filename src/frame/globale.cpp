/*
 * Defines the shared state groups and, during static initialisation, registers a callback that
 * assigns defaults; a group added here needs its own line in that callback.
 */
#include "frame/globale.h"

#include "platform/prozesszustand.h"

Programmzustand programm;
Sprachwerte sprache;
Einstellungswerte geladeneEinstellungen;
Verknuepfung verknuepfung;
Vorgaben vorgaben;
Funkvorgabe funkvorgabe;
Erstestammsaetze stammsaetze;
Eingebautezeilen eingebautezeilen;

namespace {
const bool zuruecksetzbar = prozesszustand::anmelden([] {
    programm = {};
    sprache = {};
    einstellungen = {};
    verknuepfung = {};
    vorgaben = {};
    funkvorgabe = {};
    stammsaetze = {};
    eingebautezeilen = {};
});
} // namespace
