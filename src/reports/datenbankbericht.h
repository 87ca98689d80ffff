#pragma once

#include <QString>

class Berichtsteuerung;
class GetrennteDatensaetze;
class QWidget;

// Database reports: the control walks the template's root tables and the glue feeds each with
// its rows, the rows each record refers to (two levels deep) and its child rows.

// Modes: 0 preview, 1 printer, 3 options dialog first, 4 spreadsheet, 5 PDF, 6 plain text to
// the port ("FILE" writes Exporte/<titel>.prn). A non-zero number in anhaengen appends the SQL
// suffix to every root table's query. A data-access failure ends the job with one message.
void berichtdrucken(Berichtsteuerung& ll, QWidget* fenster, short modus, const QString& titel,
                    const QString& anhaengen, const QString& sql, const QString& port);

// Prints the records of one table: a root table (kind 0, index into tabellenliste) or a child
// table (index into relationenliste). At most 9999 records. Returns -99 after an abort, else the
// code of the table's end.
short tabelledrucken(short kind, GetrennteDatensaetze& datensaetze, short index,
                     const QString& sortierung, short wurzelnummer, Berichtsteuerung& ll);
