#pragma once

#include <QString>

// Appends one line to the event log kelon1.dat: status 0, user "nicht zugeordnet", date as
// yyyymmdd, time as hhmmss (both from one reading of the clock) and the text.
void protokollschreiben(const QString& text);
