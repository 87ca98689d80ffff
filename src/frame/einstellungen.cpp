#include "frame/einstellungen.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/ladeschritte.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/widgets/lampe.h"
#include "platform/widgets/panel3d.h"

using ladeschritt::kopfzeileLaden;
using ladeschritt::laden;

void einstellungenladen() {
    entertaste = 1;
    try {
        Haupt& fenster = haupt();
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("Select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        Datensatzgruppe& zeile = datenbestand().datEinstellungen->recordset();
        zeile.moveFirst();

        fenster.setWindowTitle(QStringLiteral("%1 %2.%3.%4 - 08.04.2016")
                                   .arg(anwendung::titel)
                                   .arg(anwendung::hauptversion)
                                   .arg(anwendung::nebenversion)
                                   .arg(anwendung::revision));

        kopfzeileLaden(zeile, "Name", firmenname);
        kopfzeileLaden(zeile, "Anschrift1", anschrift1);
        kopfzeileLaden(zeile, "Anschrift2", anschrift2);
        kopfzeileLaden(zeile, "Zusatz1", zusatz1);
        kopfzeileLaden(zeile, "Zusatz2", zusatz2);
        kopfzeileLaden(zeile, "Zusatz3", zusatz3);
        laden(zeile, "Waage", waagentyp);
        laden(zeile, "Lichtschranken", lichtschranken);
        fenster.panl1->setVisible(lichtschranken == 1);
        fenster.panl2->setVisible(lichtschranken == 1);
        laden(zeile, "drucker1", druckername1);
        laden(zeile, "Drucker2", druckername2);
        laden(zeile, "Ampel", ampeltyp);
        laden(zeile, "Anzeige", anzeigetyp);
        // Display kinds 3 and 4 carry the traffic light themselves.
        if (anzeigetyp == 3 || anzeigetyp == 4) ampeltyp = 30;
        fenster.shprot->setVisible(ampeltyp > 0);
        fenster.shpgrün->setVisible(ampeltyp > 0);
        laden(zeile, "kamera", kameraaktiv);
        laden(zeile, "Richtunglinks", richtunglinks);
        laden(zeile, "Lichtschrankentauschen", lichtschrankentauschen);
        laden(zeile, "Messverfahren", messverfahren);
        laden(zeile, "altmessverfahren", messverfahrenalt);
        laden(zeile, "Schwellenwertt", schwellenwertt);
        laden(zeile, "Schwellenwert", schwellenwert);
        laden(zeile, "Abweichung", abweichung);
        laden(zeile, "Fahrzeugende", fahrzeugende);
        laden(zeile, "Gewichtsanzeige", gewichtsanzeige);
        laden(zeile, "Nummernanzeige", nummernanzeige);
        laden(zeile, "Portwaage", portwaage);
        laden(zeile, "Mitteln", mitteln);
        laden(zeile, "Mittelna", mittelna);
        laden(zeile, "Kalfaktor", kalfaktor);
        laden(zeile, "AusWiegung", auswiegung);
        laden(zeile, "AusProtokoll", ausprotokoll);
        laden(zeile, "AusWiegungFormular", auswiegungformular);
        laden(zeile, "AusProtokollFormular", ausprotokollformular);
        laden(zeile, "Nadeldrucker", nadeldrucker);
        laden(zeile, "Nadeldrucker1", nadeldrucker1);
        laden(zeile, "Abstand", abstand);
        laden(zeile, "Portanzeige", portanzeige);
        laden(zeile, "Baudanzeige", baudanzeige);
        laden(zeile, "Intervall", intervall);
        laden(zeile, "ampelcomport", ampelport);
        laden(zeile, "Bildfortlaufend", bildfortlaufend);
        laden(zeile, "Bildachse", bildachse);
        laden(zeile, "Bildabstand", bildabstand);
        laden(zeile, "Bildpfad", bildpfad);
        laden(zeile, "Feuchtemessg", feuchtemessg);
        laden(zeile, "FFahrtrichtung", ffahrtrichtung);
        laden(zeile, "FKalibrierung", fkalibrierung);
        laden(zeile, "FZuordnung", fzuordnung);
        laden(zeile, "Fcomport", fcomport);
        for (int i = 1; i <= 13; ++i)
            laden(zeile, QStringLiteral("Drucken%1").arg(i), druckoptionen[i]);
        laden(zeile, "Q1", q1);
        laden(zeile, "Q2", q2);
        laden(zeile, "Q3", q3);
        laden(zeile, "Q4", q4);
        laden(zeile, "funk", funkbetrieb);
        laden(zeile, "FunkComport", funkcomport);
        laden(zeile, "Funksignalisierung", funksignalisierung);
        laden(zeile, "Funkablauf", funkablauf);
        laden(zeile, "Funkmodus", funkmodus);
    } catch (const Fehler& fehler) {
        ladeschritt::fehlerMelden(fehler, QStringLiteral("einstellungenladen"));
    }
}
