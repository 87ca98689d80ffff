/*
 * Fills the shared variables verknuepfung and vorgaben from database rows, and passes two calls on
 * to functions that are handed in at run time. The two loaders treat errors differently: the one
 * for the linked database lets them through, the one for the own settings catches and reports
 * them. Both work on the shared views of datenbestand() and leave the record source they set
 * behind.
 */
#include "frame/voreinstellungen.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/ladeschritte.h"
#include "frame/verknuepfung.h"
#include "frame/vorgaben.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/werte.h"

using ladeschritt::laden;

namespace {
Voreinstellungsaufrufe aufrufe;
// The bool exists so that the registration runs during static initialisation; the registered
// function empties both hooks again.
const bool voreinstellungenZuruecksetzbar = prozesszustand::anmelden([] { aufrufe = {}; });
} // namespace

void voreinstellungsaufrufeSetzen(Voreinstellungsaufrufe neu) {
    aufrufe = std::move(neu);
}

// Calling an empty std::function would throw, so the hook is tested first; the same holds for
// voreinstellungenfunklöschen.
void voreinstellungenanzeigen() {
    if (aufrufe.anzeigen) aufrufe.anzeigen();
}

void voreinstellungenfunklöschen() {
    if (aufrufe.funkloeschen) aufrufe.funkloeschen();
}

void standarddatensaetzeladen() {
    Datenansicht* temp = datenbestand().datTemp;
    temp->setDatabaseName(verknuepftedatenbank());
    // For "Kunden" this runs "Select * from Kunden where aktiv = -1" and puts lnummer of the first
    // row into aktivkunde. The target is assigned last, so an error on the way leaves its old
    // value. fromUtf8 is needed for the umlaut in "Schläge".
    const auto standardzeile = [temp](const char* tabelle, int& ziel) {
        temp->setRecordSource(
            QStringLiteral("Select * from %1 where aktiv = -1").arg(QString::fromUtf8(tabelle)));
        temp->refresh();
        temp->recordset().moveFirst();
        ziel = CLng(temp->recordset().field(QStringLiteral("lnummer")));
    };
    standardzeile("Kunden", verknuepfung.aktivkunde);
    standardzeile("Lagerstellen", verknuepfung.aktivlagerstelle);
    standardzeile("Artikel", verknuepfung.aktivartikel);
    standardzeile("Schläge", verknuepfung.aktivschlag);
    standardzeile("Zuordnungen", verknuepfung.aktivzuordnung);
    standardzeile("Fahrzeuge", verknuepfung.aktivfahrzeug);

    // Still reads the linked database, as the database name set on datTemp at the top stays in
    // force.
    temp->setRecordSource(QStringLiteral("Select * from Einstellungformulare where nummer=26"));
    temp->refresh();
    Datensatzgruppe& formular = temp->recordset();
    if (formular.recordCount() > 0) {
        formular.moveFirst();
        verknuepfung.formulardrucker = CStr(formular.field(QStringLiteral("Drucker")));
        verknuepfung.formularkopien = CInt(formular.field(QStringLiteral("Kopien")));
    } else {
        // Without a row for the form, both values are set explicitly, so that nothing from an
        // earlier load remains and one copy is printed instead of the initial 0.
        verknuepfung.formulardrucker.clear();
        verknuepfung.formularkopien = 1;
    }
}

void voreinstellungenladen() {
    try {
        Datenansicht* einstellungen = datenbestand().datEinstellungen;
        einstellungen->setRecordSource(QStringLiteral("Select * from Einstellungen"));
        einstellungen->refresh();
        Datensatzgruppe& zeile = einstellungen->recordset();
        // The order of the calls decides what an error leaves behind: if the one for
        // "voreinstellungschlag" throws, article and address are already new, while the field and
        // everything after it keep their old values.
        zeile.moveFirst();
        laden(zeile, "voreinstellungartikel", vorgaben.vorgabeartikel);
        laden(zeile, "voreinstellungadresse", vorgaben.vorgabeadresse);
        laden(zeile, "voreinstellungschlag", vorgaben.vorgabeschlag);
        laden(zeile, "voreinstellungzuordnung", vorgaben.vorgabezuordnung);
        laden(zeile, "voreinstellungfahrzeug1", vorgaben.vorgabefahrzeug1);
        laden(zeile, "voreinstellungfahrzeug2", vorgaben.vorgabefahrzeug2);
        laden(zeile, "voreinstellungfahrzeug3", vorgaben.vorgabefahrzeug3);
        laden(zeile, "voreinstellungleergewicht", vorgaben.vorgabeleergewicht);
    } catch (const Fehler& fehler) {
        ladeschritt::fehlerMelden(fehler, QStringLiteral("voreinstellungenladen"));
    }
}
