#include "frame/protokoll.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/uhr.h"

void protokollschreiben(const QString& text) {
    // One reading of the clock, so that a line written at midnight keeps date and time together.
    const QDateTime zeitpunkt = uhr::jetzt();
    Datenansicht* protokoll = datenbestand().datProtokoll;
    protokoll->setDatabaseName(
        anwendung::pfad(programm.programmpfad, QStringLiteral("kelon1.dat")));
    // The view only adds a row, so it need not read the whole log first.
    protokoll->setRecordSource(QStringLiteral("Select * from Protokoll where 0 = 1"));
    protokoll->refresh();
    Datensatzgruppe& zeilen = protokoll->recordset();
    zeilen.addNew();
    zeilen.setField(QStringLiteral("status"), 0);
    zeilen.setField(QStringLiteral("Benutzer"), QStringLiteral("nicht zugeordnet"));
    zeilen.setField(QStringLiteral("Datum"), zeitpunkt.toString(QStringLiteral("yyyyMMdd")));
    zeilen.setField(QStringLiteral("zeit"), zeitpunkt.toString(QStringLiteral("HHmmss")));
    zeilen.setField(QStringLiteral("Text"), text);
    zeilen.update();
}
