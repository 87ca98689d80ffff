#pragma once

#include "platform/datenansicht.h"

#include <QList>
#include <QString>

class Fehler;

// One entry of the schema lists: a table, or one column pair of a foreign key.
struct Schemaeintrag {
    QString tabellenname;
    QString relationsname; // elterntabelle + "2" + kindtabelle
    QString elterntabelle;
    QString kindtabelle;
    QString elternfeld;
    QString kindfeld;
    QString abfrage; // the query of the table, or of the relation's last look-up
};

// The state of the report glue, apart from any window: its report data views on the main
// database, its connections and the schema lists of the main database, the template and box text
// of the coming run and the result of the last engine call. A connection is the path of the
// database file whose registry connection it uses; empty while released.
class Berichtsmodul {
public:
    Berichtsmodul();
    Berichtsmodul(const Berichtsmodul&) = delete;
    Berichtsmodul& operator=(const Berichtsmodul&) = delete;

    // Points the three report views at the main database.
    void ansichtenOeffnen();

    Datenansicht datLL1;
    Datenansicht datTemp1;
    Datenansicht datTemp2;

    QString verbindungstext;
    QString haupttabellenverbindung;
    QString nachschlageverbindung;
    QString untertabellenverbindung;
    QString schemaverbindung;
    QList<Schemaeintrag> tabellenliste;
    short tabellenletzte = -1;
    QList<Schemaeintrag> relationenliste;
    short relationenletzte = -1;

    QString reportdatei;   // "Reporte" + separator + template name + ".lst"
    QString reportboxtext; // the progress box's title
    short llrueckgabe = 0;
};

// The process-wide instance, created on first use, and its release (tests).
Berichtsmodul& berichtsmodul();
void berichtsmodulFreigeben();

// The full path of the current template: the program folder and reportdatei.
QString vorlagenpfad();

// A failure during a report: one operating-error message with its number and description.
void berichtfehlerMelden(const Fehler& fehler);
