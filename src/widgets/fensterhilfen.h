#pragma once

#include <QString>
#include <functional>

class QWidget;

// Helpers of the windows that most of them call: selecting a field's text, placing a window, and
// the folder and file dialogs. None keeps state between calls.

// Selects the whole text of an input field: a line edit, a text edit, a spin box or an
// editable combo box. Does nothing for other widgets.
void textmarkieren(QWidget* feld);

// Centres a window over the window it belongs to (its parent's, else the active window), or on
// its screen when it has none, at the size it will be shown with; it stays on the screen.
void formularzentrieren(QWidget* fenster);

// Places a window 360 twips beyond the other open windows whose caption differs from its own,
// taken in the order in which they were opened.
void formularversetzen(QWidget* fenster);

// The folder dialog: the chosen folder, or an empty text when the user cancels.
QString ordnerauswahl(QWidget* besitzer, const QString& titel);

// What stands behind ordnerauswahl. Tests put an answer of their own in place of the dialog;
// an empty function brings the dialog back.
using Ordnerdialog = std::function<QString(QWidget* besitzer, const QString& titel)>;
void setOrdnerdialog(Ordnerdialog dialog);

// The open-file dialog, starting in `ordner`, with the file name preset to `muster` where one is
// given ("*.0001"), which also filters the list: the chosen file's full path, or an empty text
// when the user cancels.
QString dateiauswahl(QWidget* besitzer, const QString& ordner, const QString& muster = QString());

// What stands behind dateiauswahl; tests put an answer of their own in place of the dialog.
using Dateidialog = std::function<QString(QWidget* besitzer, const QString& ordner)>;
void setDateidialog(Dateidialog dialog);
