/*
 * Sets one column in several weighings, loading each in turn into the shared view datTemp, which
 * is left on the last key's query.
 */
#include "records/mehrfachspeichern.h"

#include "frame/datenbestand.h"
#include "frame/folgewerte.h"
#include "platform/datenbank.h"
#include "platform/rueckmeldung.h"

void mehrfachspeichern(const QList<qint32>& schluessel, const QString& spalte,
                       const QVariant& wert) {
    const rueckmeldung::Warten warten;
    Datenansicht* temp = datenbestand().datTemp;
    db::Transaktion alle(temp->databaseName());
    for (qint32 lnummer : schluessel) {
        temp->setRecordSource(QStringLiteral("Select * from Wiegungen where lnummer = ") +
                              QString::number(lnummer));
        temp->refresh();
        Datensatzgruppe& zeile = temp->recordset();
        if (zeile.recordCount() == 0) continue;
        zeile.edit();
        zeile.setField(spalte, wert);
        // Runs after setField and before update, so that it sees the new value and its own changes
        // are stored with it.
        folgewerteSetzen(zeile, temp->databaseName());
        zeile.update();
    }
    alle.commit();
}
