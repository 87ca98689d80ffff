#pragma once

#include "lookup/nachschlagesteuerung.h"

#include <QList>
#include <QString>
#include <functional>

struct Wiegungsanzeige;

// What the editor's panes (the pickers, the moisture) ask alike of the window around them.
struct Editorumgebung {
    // The flags of the window's checked inputs, which the pane's leave steps share with the
    // editor's other fields.
    Pruefflags flags;
    // The weighing as the editor last loaded it; null while the editor holds none.
    std::function<const Wiegungsanzeige*()> geladeneWiegung;
    // The rows marked in the weighings list, in the order they were marked.
    std::function<QList<int>()> markiert;
    // A mass write of `anzahl` weighings that met another program's lock, none of them written:
    // it waits beside the window and writes all once the file is free.
    std::function<void(const QString& datei, int anzahl, std::function<bool()> schreiben)>
        gesperrtSchreiben;
};
