#pragma once

#include "frame/datenbestand.h"
#include "platform/datenansicht.h"

#include <QList>

// The numbers of the weighings the list holds, in its order; the list's row stays.
inline QList<int> gelisteteNummern(const Datenbestand& daten) {
    QList<int> nummern;
    Datensatzgruppe zeilen = daten.datwiegungen->recordset();
    if (zeilen.recordCount() == 0) return nummern;
    for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext())
        nummern << zeilen.field(QStringLiteral("nummer")).toInt();
    return nummern;
}
