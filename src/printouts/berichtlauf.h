#pragma once

#include "acquisition/wiegeanzeige.h"

#include <QList>
#include <QString>
#include <optional>

class Berichtsteuerung;
struct Ticketzeilen;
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
// previews). A refused choice runs nothing. Lines that meet another program's lock raise its
// lock error, with nothing written and nothing run: the caller waits for the file.
void wiegescheinBericht(Berichtsteuerung& ll, QWidget* fenster, const QList<qint32>& auswahl,
                        Wiegescheinknopf knopf);
// The template of a ticket whose lines are written (EinzelheitenWiegeschein), run as above.
void wiegescheinDrucken(Berichtsteuerung& ll, QWidget* fenster, const Ticketzeilen& ticket,
                        const QList<qint32>& auswahl, Wiegescheinknopf knopf);

// The protocol's text variables for its template: the weighing mode switched on ("ArtWiegung",
// one blank in edit mode), the weighing's direction and the names of the presets that find a
// row. False, and nothing defined, without a current weighing.
bool EinzelheitenProtokoll(Berichtsteuerung& ll, std::optional<qint32> aktuell, Betriebsart modus);

// The protocol button: tells the operator about the protocol first (not without a current
// weighing, nor when the template has no printer and only that is said), clears the quality
// remarks,
// then draws the built-in protocol of the current weighing, or runs the protocol's template
// filtered to the weighing's axles, as plain text to the protocol's text printer when one is
// set and as a preview otherwise.
void protokollknopf(Berichtsteuerung& ll, QWidget* fenster, std::optional<qint32> aktuell,
                    Betriebsart modus, QString& protokolltext);

// The settings window's try-out of the ticket's or the protocol's template on the chosen
// weighings (the current one first): the data of the ticket (whatever its check says) or of
// the protocol, then the template with modus 2 in the designer or 3 through the printing-options
// dialog: the ticket's tables as its buttons hand them, the protocol's filtered to the current
// weighing's rows. Ticket lines that meet another program's lock raise its lock error, with
// nothing written and nothing run: the caller waits for the file and then runs
// wiegescheinvorlageProbieren with the lines it wrote.
enum class Vorlagenart { wiegeschein, protokoll };
void vorlageProbieren(Berichtsteuerung& ll, QWidget* fenster, Vorlagenart art,
                      const QString& vorlage, short modus, const QList<qint32>& auswahl,
                      Betriebsart betriebsart);
void wiegescheinvorlageProbieren(Berichtsteuerung& ll, QWidget* fenster, const Ticketzeilen& ticket,
                                 const QString& vorlage, short modus, const QList<qint32>& auswahl);
