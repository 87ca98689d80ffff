#pragma once

#include "settings/frmeinst.h"

class Haupt;

// The steps the settings window takes on the main window.
Frmeinst::Hauptfenster einstellungsanbindung(Haupt& h);
