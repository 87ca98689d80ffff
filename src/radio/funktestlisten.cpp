/*
 * Keeps the one set of test lists that the whole program shares, created on first use.
 */
#include "radio/funktestlisten.h"

#include "platform/prozesszustand.h"

void Funktestlisten::anhaengen(QStringListModel& liste, const QString& zeile) {
    const int zeilen = liste.rowCount();
    liste.insertRows(zeilen, 1);
    liste.setData(liste.index(zeilen), zeile);
}

Funktestlisten& funktestlisten() {
    static Funktestlisten listen;
    // A static initialiser, so the function that empties the lists is registered once, on the
    // first call.
    static const bool zuruecksetzbar = prozesszustand::anmelden([] {
        for (QStringListModel* liste : {&listen.lstfunk, &listen.lstfunk1, &listen.lstfunk2})
            liste->setStringList({});
    });
    Q_UNUSED(zuruecksetzbar);
    return listen;
}
