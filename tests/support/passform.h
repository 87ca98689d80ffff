#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

// Whether a text that a user reads holds a word; numbers, units of one letter and symbols on
// buttons stay as they are in every language.
bool istText(const QString& text);

// Captions and values of a window that do not fit their place, each with the pixels missing.
QStringList abgeschnitteneTexte(QWidget* fenster);

// The input controls of a window that a visible sibling above them covers where a user clicks.
QStringList verdeckteEingaben(QWidget* fenster);

// The controls that reach beyond the widget they lie in, so that its edge cuts them off.
QStringList ueberstehendeElemente(QWidget* fenster);

// Shows the window and walks it, each page of each of its tab fields in turn: what is cut, what
// is covered, and whether the window is larger than the screen. Each finding names the window.
QStringList passformPruefen(QWidget* fenster, QSize bildschirm = {1366, 768 - 30});
