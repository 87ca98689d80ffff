#pragma once

#include <QDateTime>

// The moment the virtual clock of every test case starts at: 08.04.2016 10:00:00.
QDateTime teststartzeit();

// Returns the program's process-wide state to how a fresh process starts: the windows and
// services made on first use end, the shared values and hooks return to their defaults, every
// database connection closes; the clock is virtual at the test start time, message boxes are
// scripted with nothing queued, no case's program folder is set, an early stop throws and the
// command line is empty. The shared fixture runs it before and after every case.
void programmzustandZuruecksetzen();
