#pragma once

#include <QString>

class Berichtsteuerung;
class QComboBox;
class QWidget;

// List reports over the rows of the report view datLL1: declarations, the print run, the
// designer. Every engine call goes to the given control; the window handle is the one given.

// Modes: 0 every column of datLL1's current row (a Null column is declared empty), 1 one
// number, 4 one text (declared as a variable, then once more by the field flag). A field flag
// not 0 declares fields, 0 variables.
void felderdefinieren(short modus, short feldflag, Berichtsteuerung& ll, const QString& name = {},
                      double zahl = 0, const QString& text = {});

// Modes: 0 preview, 1 printer, 3 options dialog first, 4 spreadsheet and 5 PDF export to
// Exporte/<titel>.XLS or .PDF. A data-access failure ends the job with one message.
void listedrucken(Berichtsteuerung& ll, QWidget* fenster, short modus, const QString& titel);
void formularentwerfen(Berichtsteuerung& ll, QWidget* fenster);
// Drops the list open under its button; a hidden list takes the button's place for it, so that
// the list opens there and not in a corner of the screen.
void comboaufklappen(QComboBox* liste, const QWidget* knopf);

// The print-options dialog's file targets write Exporte/<titel>.PDF, .XLS or .txt (plain text)
// and show the file, as the export modes do: their parameters are set before the dialog.
void dialogexporteSetzen(Berichtsteuerung& ll, const QString& titel);
// Tells what the end of the job did not do: a file that could not be written (with its cause),
// a printer that did not print, or a file written that no desktop program opened (its path).
void ausgabeMelden(const Berichtsteuerung& ll);

// The message of a job that could not start: its template and the engine's code, as the
// database report run shows it too.
void startfehlerMelden(int code, const QString& vorlage);
