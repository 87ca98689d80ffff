#pragma once

#include <QString>
#include <QStringList>

// The sort order of a grid (the column list of its query's "order by") per user, under the key
// the caller chooses (section "Grd_Sortierung"). A value that cannot be read gives an empty text;
// one that cannot be written is told by the file's name (frame/benutzerwert.h).
QString sortierungladen(const QString& schluessel, const QString& vorgabe);
void sortierungspeichern(const QString& schluessel, const QString& wert);

// A stored sort order as it may reach SQL: a comma list of the given column names (without
// regard to case), each optionally followed by asc or desc. Anything else, an empty text
// included, gives the default order, since the per-user value is outside the program's hands.
QString sortierungGeprueft(const QString& gespeichert, const QStringList& spalten,
                           const QString& vorgabe);

// The columns by which the weighings list may be sorted: those of its grid and of the orders its
// header clicks choose.
QStringList wiegungssortierspalten();
