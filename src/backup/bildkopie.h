#pragma once

#include <QString>

// Copies the picture `quelle` of a backup or a restore over `ziel` once bildBefund() finds it
// whole; a picture it refuses leaves `ziel` as it was and raises 3343 naming both files and the
// finding in the operator's words.
void bildKopieren(const QString& quelle, const QString& ziel);
