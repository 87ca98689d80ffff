#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;

// The ways a user closes a dialog: its OK or its Cancel/Close button clicked, Esc typed into the
// widget that has the focus, or the window manager's close box (a close of the shown window).
enum class Schliessweg { Ok, Abbrechen, Esc, Schliessfeld };

QString wegname(Schliessweg weg);

// Activates the shown dialog and closes it the given way with real events; the buttons are the
// dialog's OK and Cancel/Close.
void schliessen(QDialog& dialog, Schliessweg weg, QPushButton* ok, QPushButton* abbrechen);
