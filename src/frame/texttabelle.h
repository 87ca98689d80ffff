#pragma once

#include <QString>

// Builds the UI-text database texte.mdb from its editable source: a tab-separated file with one
// row per key (form, control, property, then the texts of the nine languages). Lines starting
// with "#" are comments and the first other line names the columns. An empty cell is Null (the
// lookup then falls back to German); a cell holding just "" is the empty text. "\n" in a cell
// stands for a line feed.
void texttabelleErzeugen(const QString& quelle, const QString& ziel);
