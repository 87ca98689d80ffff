#pragma once

#include "masterdata/stammseiten.h"

#include <QString>

// The number proposed for a new record of the page's table in the database file: the highest
// number of any row (inactive and built-in ones included) plus one, 1 for an empty table, 0 once
// the highest has reached 999. Gaps are never filled.
int neueNummer(const QString& datei, const Stammseite& seite);

// Whether a weighing of the database file refers to the record with that key. Transmitters are
// referred to by no weighing.
bool wirdVerwendet(const QString& datei, const Stammseite& seite, qint64 schluessel);

// Whether a built-in row (Aktiv -1) of the page's table in the database file holds the number
// while the table's numbers are unique: a record given that number can never be stored.
bool nummerEingebaut(const QString& datei, const Stammseite& seite, int nummer);
