#pragma once

#include <QList>
#include <QString>

class QWidget;

// Replaces the design texts of a window and its controls by the UI texts of the current language.
// The window's name is the form of the keys; the first three letters of a control's name decide
// which properties receive a text (cmd, lbl, chk, opt, fra: caption and tooltip; pan: caption with
// the blank of its alignment, and tooltip; txt: text and tooltip; grd: caption, tooltip and the
// column headings, keyed by their data fields; tab: each tab, keyed by its present caption).
// Every property is looked up by a query of its own. Where the language has no text the property
// keeps the one it has. Errors other than a type mismatch, a Null or an invalid index stop the
// walk and pass to the caller.
void formulartexteladen(QWidget* fenster);

// A property of a window that formulartexteladen looks up, keyed by (window name, control,
// property), with the text it shows now.
struct Formulartext {
    QString control;
    QString property;
    QString text;
};
// The properties that formulartexteladen would look up, in its order.
QList<Formulartext> formulartexte(QWidget* fenster);
