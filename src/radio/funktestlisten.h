#pragma once

#include <QStringListModel>

// The three lists of the settings window's radio test: the raw reads, the telegrams in
// hexadecimal and the login texts. The receiver polling appends to them while the settings
// window is open; nothing clears them while it stays open.
struct Funktestlisten {
    QStringListModel lstfunk;
    QStringListModel lstfunk1;
    QStringListModel lstfunk2;

    // Appends a line to the list.
    static void anhaengen(QStringListModel& liste, const QString& zeile);
};

Funktestlisten& funktestlisten();
