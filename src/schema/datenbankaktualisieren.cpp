#include "schema/datenbankaktualisieren.h"

#include "frame/datenbestand.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "schema/aktualisierungsfehler.h"
#include "schema/schritte.h"

#include <QApplication>

using namespace aktualisierung;

namespace {

// Reads the stored version through the settings view, then empties the view so that it holds
// no rows of the settings while the steps run. A Null version reads as 0.
void versionLesen(short& version) {
    Datenansicht& einstellungen = *datenbestand().datEinstellungen;
    einstellungen.setDatabaseName(zieldatei());
    einstellungen.setRecordSource(QStringLiteral("Select * From Einstellungen"));
    einstellungen.refresh();
    einstellungen.recordset().moveFirst();
    const QVariant gespeichert =
        einstellungen.recordset().field(QStringLiteral("datenbankversion3"));
    if (!istNull(gespeichert)) version = CInt(gespeichert);
    einstellungen.setRecordSource(QString());
    einstellungen.refresh();
}

// Runs step N in one transaction together with the store of its version, so that a step that
// fails leaves nothing of itself behind and runs again from its start at the next start.
void schrittAusfuehren(const Schritt& schritt, short& version) {
    db::Transaktion transaktion(zieldatei(), schritt.legtBeziehungenAn);
    schritt.ausfuehren();
    short neueVersion = short(version + 1);
    datenbankversionspeichern(neueVersion);
    transaktion.commit();
    version = neueVersion;
    ansichtenFreigeben(schritt.freigabe);
}

// The views that the steps read and write through, with what they showed before a copy's
// upgrade borrowed them.
class GelieheneAnsichten {
public:
    GelieheneAnsichten() {
        for (Datenansicht* ansicht :
             {datenbestand().datversion, datenbestand().datTemp, datenbestand().datEinstellungen})
            m_stand.append({ansicht, ansicht->databaseName(), ansicht->recordSource()});
    }
    void zurueckgeben() {
        for (const Stand& stand : m_stand) {
            stand.ansicht->setDatabaseName(stand.datei);
            stand.ansicht->setRecordSource(stand.abfrage);
            stand.ansicht->refresh();
        }
    }

private:
    struct Stand {
        Datenansicht* ansicht;
        QString datei;
        QString abfrage;
    };
    QList<Stand> m_stand;
};

void kopieAufStand(const QString& datei) {
    Aktualisierungsziel ziel(datei);
    short version = 0;
    versionLesen(version);
    if (version > aktuelleVersion)
        throw Fehler(fehlernummer::unbekanntesFormat,
                     QStringLiteral("Die Datenbank '%1' hat die Version %2, dieses Programm "
                                    "kennt höchstens die Version %3.")
                         .arg(datei)
                         .arg(version)
                         .arg(aktuelleVersion));
    for (short n = version; n < aktuelleVersion; ++n)
        schrittAusfuehren(schritte[n], version);
}

} // namespace

void kopieAktualisieren(const QString& datei) {
    GelieheneAnsichten ansichten;
    try {
        kopieAufStand(datei);
    } catch (const Fehler&) {
        ansichten.zurueckgeben();
        db::schliessen(datei);
        throw;
    }
    ansichten.zurueckgeben();
    db::schliessen(datei);
}

void datenbankaktualisieren() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    short version = 0;
    try {
        versionLesen(version);
        for (short n = 0; n < aktuelleVersion; ++n) {
            if (version == n) schrittAusfuehren(schritte[n], version);
        }
    } catch (const Fehler& fehler) {
        QApplication::restoreOverrideCursor();
        fehlerMelden(fehler, version);
        return;
    }
    QApplication::restoreOverrideCursor();
}
