#pragma once

#include "settings/frmeinst.h"

// The settings window's backup, restore and reorganisation. Backup and restore open their windows
// on the main list's date range; once their run has begun, the main window's list, axles and
// editor stay idle, and a run that gets under way closes the settings and the main window and
// ends the program as an early stop. The reorganisation closes the main window, does its work
// and ends the program at once, whatever came of it.
Frmeinst::Wartung wartungsaktionen();
