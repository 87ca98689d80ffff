#pragma once

#include <QList>
#include <QString>

class Berichtsteuerung;
class QWidget;

// The report run of the ticket and protocol templates Reporte/<name>.lst: titled
// "<name>_<dd.mm.yyyy>", modus 0 preview, 1 printer, 2 designer, 3 options dialog first, 4
// workbook, 5 PDF, 6 plain text to the port; the filter text is appended to the query of every
// table the template prints. Without any printer installed it only says so.
void LLAuswertung(Berichtsteuerung& ll, QWidget* fenster, const QString& llFile, short modus,
                  const QString& sql, const QString& com);

// The three ticket buttons when the ticket goes through its template.
enum class Wiegescheinknopf { wiegeschein, vorschau, direkt };

// Prepares the ticket lines of the chosen weighings (current first, then the selected ones),
// hands their net weight and dry matter and the rows of the settings, the first weighing, its
// field and its address to the template, and runs it:
// as plain text to the ticket's text printer when one is set (the preview button always
// previews). A refused choice runs nothing.
void wiegescheinBericht(Berichtsteuerung& ll, QWidget* fenster, const QList<qint32>& auswahl,
                        Wiegescheinknopf knopf);
