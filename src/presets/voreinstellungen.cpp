#include "presets/voreinstellungen.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/voreinstellungen.h"
#include "platform/datensatzgruppe.h"

namespace voreinstellung {

void loeschen() {
    Datenansicht* einstellungen = datenbestand().datEinstellungen;
    einstellungen->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    einstellungen->refresh();
    Datensatzgruppe& zeile = einstellungen->recordset();
    zeile.moveFirst();
    zeile.edit();
    const int fahrzeug = stammsaetze.erstesfahrzeug.lnummer;
    zeile.setField(QStringLiteral("voreinstellungartikel"), stammsaetze.ersterartikel.lnummer);
    zeile.setField(QStringLiteral("voreinstellungadresse"), stammsaetze.ersteadresse.lnummer);
    zeile.setField(QStringLiteral("voreinstellungschlag"), stammsaetze.ersterschlag.lnummer);
    zeile.setField(QStringLiteral("voreinstellungzuordnung"), stammsaetze.erstezuordnung.lnummer);
    zeile.setField(QStringLiteral("voreinstellungfahrzeug1"), fahrzeug);
    zeile.setField(QStringLiteral("voreinstellungfahrzeug2"), fahrzeug);
    zeile.setField(QStringLiteral("voreinstellungfahrzeug3"), fahrzeug);
    zeile.setField(QStringLiteral("voreinstellungleergewicht"), 0);
    zeile.update();
    voreinstellungenladen();
}

bool gesetzt() {
    const int fahrzeug = stammsaetze.erstesfahrzeug.lnummer;
    return vorgaben.vorgabeartikel != stammsaetze.ersterartikel.lnummer ||
           vorgaben.vorgabeadresse != stammsaetze.ersteadresse.lnummer ||
           vorgaben.vorgabeschlag != stammsaetze.ersterschlag.lnummer ||
           vorgaben.vorgabezuordnung != stammsaetze.erstezuordnung.lnummer ||
           vorgaben.vorgabefahrzeug1 != fahrzeug || vorgaben.vorgabefahrzeug2 != fahrzeug ||
           vorgaben.vorgabefahrzeug3 != fahrzeug || vorgaben.vorgabeleergewicht != 0;
}

} // namespace voreinstellung
