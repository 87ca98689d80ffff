#include "radio/funktestlisten.h"

#include "frame/globale.h"

void Funktestlisten::anhaengen(QStringListModel& liste, const QString& zeile) {
    if (programm.einstellungenoffen != 1) return;
    const int zeilen = liste.rowCount();
    liste.insertRows(zeilen, 1);
    liste.setData(liste.index(zeilen), zeile);
}

Funktestlisten& funktestlisten() {
    static Funktestlisten listen;
    return listen;
}
