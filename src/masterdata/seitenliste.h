#pragma once

#include "masterdata/stammseiten.h"

#include <QString>

// What narrows a page list: the filter texts of the grid's number and name columns and the
// position of the page's filter combo (0 active, 1 inactive, anything else all records).
struct Listenfilter {
    QString nummer = {};
    QString name = {};
    int aktivauswahl = 0;
};

// The condition that every page list starts from: the built-in rows (Aktiv -1, such as "alle")
// are never listed.
inline QString grundbedingung() {
    return QStringLiteral("aktiv <> -1 ");
}

struct Listenbedingung {
    QString bedingung;
    // The vehicles' number filter could not be read as a number; it was left out and the
    // rest of the filter applies.
    bool nummerUngueltig = false;
};

// The WHERE condition of a page list. Filter texts are trimmed, and one of blanks only adds
// nothing. Typed text enters the SQL only as a quoted LIKE prefix with its wildcards taken
// literally, so a quote or a "*" finds itself. The number column matches its decimal text by
// prefix (1 finds 1, 10-19, 100-199), on the vehicle page the one number typed with a decimal
// comma.
Listenbedingung listenbedingung(const Stammseite& seite, const Listenfilter& filter);

// The page's list query: every column of its table under the condition, ascending by the one
// sort column.
QString listenabfrage(const Stammseite& seite, const QString& bedingung, const QString& sortspalte);
