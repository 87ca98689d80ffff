#include "records/nachbarhaken.h"

#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/fehler.h"

void voreinstellungenfunklöschen() {
    Funkvorgabe& funk = haupt().funkvorgabe;
    funk.artikel = ersterartikel.lnummer;
    funk.adresse = ersteadresse.lnummer;
    funk.schlag = ersterschlag.lnummer;
    funk.zuordnung = erstezuordnung.lnummer;
    funk.fahrzeug1 = erstesfahrzeug.lnummer;
    funk.fahrzeug2 = erstesfahrzeug.lnummer;
    funk.fahrzeug3 = erstesfahrzeug.lnummer;
    funk.leergewichtverwenden = 0;
}

void voreinstellungenanzeigen() {
    // The presets fields of the main window are not there yet: nothing to show.
}

void anzeigewiegungen() {
    Haupt& fenster = haupt();
    const QString sortierung =
        fenster.sortierung.isEmpty() ? QStringLiteral("Nummer") : fenster.sortierung;
    try {
        fenster.datwiegungen->setRecordSource(QStringLiteral("select * from Wiegungen order by ") +
                                              sortierung);
        fenster.datwiegungen->refresh();
    } catch (const Fehler&) {
    }
}
