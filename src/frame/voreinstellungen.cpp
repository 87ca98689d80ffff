#include "frame/voreinstellungen.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/ladeschritte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/werte.h"

using ladeschritt::laden;

void standarddatensaetzeladen() {
    Datenansicht* temp = datenbestand().datTemp;
    temp->setDatabaseName(anwendung::pfad(datenbankpfadre, datenbankdateire));
    const auto standardzeile = [temp](const char* tabelle, int& ziel) {
        temp->setRecordSource(
            QStringLiteral("Select * from %1 where aktiv = -1").arg(QString::fromUtf8(tabelle)));
        temp->refresh();
        temp->recordset().moveFirst();
        ziel = CLng(temp->recordset().field(QStringLiteral("lnummer")));
    };
    standardzeile("Kunden", aktivkunde);
    standardzeile("Lagerstellen", aktivlagerstelle);
    standardzeile("Artikel", aktivartikel);
    standardzeile("Schläge", aktivschlag);
    standardzeile("Zuordnungen", aktivzuordnung);
    standardzeile("Fahrzeuge", aktivfahrzeug);

    temp->setRecordSource(QStringLiteral("Select * from Einstellungformulare where nummer=26"));
    temp->refresh();
    Datensatzgruppe& formular = temp->recordset();
    if (formular.recordCount() > 0) {
        formular.moveFirst();
        formulardrucker = CStr(formular.field(QStringLiteral("Drucker")));
        formularkopien = CInt(formular.field(QStringLiteral("Kopien")));
    } else {
        formulardrucker.clear();
        formularkopien = 1;
    }
}

void voreinstellungenladen() {
    try {
        Datenansicht* einstellungen = datenbestand().datEinstellungen;
        einstellungen->setRecordSource(QStringLiteral("Select * from Einstellungen"));
        einstellungen->refresh();
        Datensatzgruppe& zeile = einstellungen->recordset();
        zeile.moveFirst();
        laden(zeile, "voreinstellungartikel", vorgabeartikel);
        laden(zeile, "voreinstellungadresse", vorgabeadresse);
        laden(zeile, "voreinstellungschlag", vorgabeschlag);
        laden(zeile, "voreinstellungzuordnung", vorgabezuordnung);
        laden(zeile, "voreinstellungfahrzeug1", vorgabefahrzeug1);
        laden(zeile, "voreinstellungfahrzeug2", vorgabefahrzeug2);
        laden(zeile, "voreinstellungfahrzeug3", vorgabefahrzeug3);
        laden(zeile, "voreinstellungleergewicht", vorgabeleergewicht);
    } catch (const Fehler& fehler) {
        ladeschritt::fehlerMelden(fehler, QStringLiteral("voreinstellungenladen"));
    }
}
