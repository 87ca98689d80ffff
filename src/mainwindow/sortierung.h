#pragma once

#include <QString>

// The sort order of a grid (the column list of its query's "order by") per user, under the key
// the caller chooses (section "Grd_Sortierung"). Registry errors are ignored: reading then gives
// an empty text.
QString sortierungladen(const QString& schluessel, const QString& vorgabe);
void sortierungspeichern(const QString& schluessel, const QString& wert);
