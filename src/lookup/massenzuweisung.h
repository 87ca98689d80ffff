#pragma once

#include "lookup/stammglied.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class Datensatzgruppe;

// The mass assignment: one value of the weighing editor written into the weighing in hand and
// every weighing marked in the list.

// The keys of the weighings to write: the list's current row first, then the marked rows
// (bookmarks of the list's record set) in the order they were marked, none twice and none
// deleted. Empty when the list has no current row.
QList<int> zielmenge(const Datensatzgruppe& liste, const QList<int>& markiert);

// The columns are written in this order; then the tare total and the net weights follow the row.
struct Zuweisung {
    QList<std::pair<QString, QVariant>> spalten;
};

// The key, number and name of the picker's current row into the weighing's columns of that
// master table (vehicles: of the slot 1 to 3). A linked customer's name line is cut to 30
// characters, as the weighing holds it. Raises 3021 when the row source has no current row.
Zuweisung stammzuweisung(const Stammglied& glied, const Datensatzgruppe& zeile, int slot = 0);
// A vehicle: its columns and the slot's tare.
Zuweisung fahrzeugzuweisung(const Datensatzgruppe& zeile, int slot, const QVariant& leergewicht);
// The tare-use box: its state.
Zuweisung leergewichtzuweisung(int zustand);

// Writes the assignment into the weighings of the keys, in one transaction on the weighings'
// database; a key without a weighing is passed over. A failing row raises its error after the
// rows before it are committed; another program's lock (Fehler::gesperrt) raises with none of
// them written. Gives the number of weighings written.
int zuweisen(const QString& datei, const QList<int>& schluessel, const Zuweisung& zuweisung);

// The operator's mass assignment: the set of the list's current and marked weighings; with
// more than the weighing in hand, pruefen (the picker's text resolved to its row) and then
// the question with the count, form "haupt", control "mehrfachspeichern", properties frage + "1"
// and frage + "2"; after Yes, the writes under the hourglass. A write that meets another
// program's lock goes to beiSperre with its keys and columns, none of them written, to be written
// once the file is free; any other write error is shown. True when weighings may have changed.
struct Massenauftrag {
    QString frage;
    std::function<bool()> pruefen;
    std::function<Zuweisung()> zuweisung;
};
using Massensperre = std::function<void(const QList<int>& schluessel, const Zuweisung& zuweisung)>;
bool massenzuweisungAusfuehren(const Datensatzgruppe& liste, const QList<int>& markiert,
                               const QString& datei, const Massenauftrag& auftrag,
                               const Massensperre& beiSperre = {});
