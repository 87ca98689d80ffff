#include "frame/einstellungen.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/ladeschritte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"

using ladeschritt::kopfzeileLaden;
using ladeschritt::laden;

void einstellungenladen(Einstellungsanzeige& anzeige) {
    sprache.entertaste = 1;
    try {
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("Select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        Datensatzgruppe& zeile = datenbestand().datEinstellungen->recordset();
        zeile.moveFirst();

        anzeige.titelZeigen(QStringLiteral("%1 %2.%3.%4 - 08.04.2016")
                                .arg(anwendung::titel)
                                .arg(anwendung::hauptversion)
                                .arg(anwendung::nebenversion)
                                .arg(anwendung::revision));

        kopfzeileLaden(zeile, "Name", einstellungen.firmenname);
        kopfzeileLaden(zeile, "Anschrift1", einstellungen.anschrift1);
        kopfzeileLaden(zeile, "Anschrift2", einstellungen.anschrift2);
        kopfzeileLaden(zeile, "Zusatz1", einstellungen.zusatz1);
        kopfzeileLaden(zeile, "Zusatz2", einstellungen.zusatz2);
        kopfzeileLaden(zeile, "Zusatz3", einstellungen.zusatz3);
        laden(zeile, "Waage", einstellungen.waagentyp);
        laden(zeile, "Lichtschranken", einstellungen.lichtschranken);
        anzeige.lichtschrankenZeigen(einstellungen.lichtschranken == 1);
        laden(zeile, "drucker1", einstellungen.druckername1);
        laden(zeile, "Drucker2", einstellungen.druckername2);
        laden(zeile, "Ampel", einstellungen.ampeltyp);
        laden(zeile, "Anzeige", einstellungen.anzeigetyp);
        // Display kinds 3 and 4 carry the traffic light themselves.
        if (einstellungen.anzeigetyp == 3 || einstellungen.anzeigetyp == 4)
            einstellungen.ampeltyp = 30;
        anzeige.ampellampenZeigen(einstellungen.ampeltyp > 0);
        laden(zeile, "kamera", einstellungen.kameraaktiv);
        laden(zeile, "Richtunglinks", einstellungen.richtunglinks);
        laden(zeile, "Lichtschrankentauschen", einstellungen.lichtschrankentauschen);
        laden(zeile, "Messverfahren", einstellungen.messverfahren);
        laden(zeile, "altmessverfahren", einstellungen.messverfahrenalt);
        laden(zeile, "Schwellenwertt", einstellungen.schwellenwertt);
        laden(zeile, "Schwellenwert", einstellungen.schwellenwert);
        laden(zeile, "Abweichung", einstellungen.abweichung);
        laden(zeile, "Fahrzeugende", einstellungen.fahrzeugende);
        laden(zeile, "Gewichtsanzeige", einstellungen.gewichtsanzeige);
        laden(zeile, "Nummernanzeige", einstellungen.nummernanzeige);
        laden(zeile, "Portwaage", einstellungen.portwaage);
        laden(zeile, "Mitteln", einstellungen.mitteln);
        laden(zeile, "Mittelna", einstellungen.mittelna);
        laden(zeile, "Kalfaktor", einstellungen.kalfaktor);
        laden(zeile, "AusWiegung", einstellungen.auswiegung);
        laden(zeile, "AusProtokoll", einstellungen.ausprotokoll);
        laden(zeile, "AusWiegungFormular", einstellungen.auswiegungformular);
        laden(zeile, "AusProtokollFormular", einstellungen.ausprotokollformular);
        laden(zeile, "Nadeldrucker", einstellungen.nadeldrucker);
        laden(zeile, "Nadeldrucker1", einstellungen.nadeldrucker1);
        laden(zeile, "Abstand", einstellungen.abstand);
        laden(zeile, "Portanzeige", einstellungen.portanzeige);
        laden(zeile, "Baudanzeige", einstellungen.baudanzeige);
        laden(zeile, "Intervall", einstellungen.intervall);
        laden(zeile, "ampelcomport", einstellungen.ampelport);
        laden(zeile, "Bildfortlaufend", einstellungen.bildfortlaufend);
        laden(zeile, "Bildachse", einstellungen.bildachse);
        laden(zeile, "Bildabstand", einstellungen.bildabstand);
        laden(zeile, "Bildpfad", einstellungen.bildpfad);
        laden(zeile, "Feuchtemessg", einstellungen.feuchtemessg);
        laden(zeile, "FFahrtrichtung", einstellungen.ffahrtrichtung);
        laden(zeile, "FKalibrierung", einstellungen.fkalibrierung);
        laden(zeile, "FZuordnung", einstellungen.fzuordnung);
        laden(zeile, "Fcomport", einstellungen.fcomport);
        for (int i = 1; i <= 13; ++i)
            laden(zeile, QStringLiteral("Drucken%1").arg(i), einstellungen.druckoptionen[i]);
        laden(zeile, "Q1", einstellungen.q1);
        laden(zeile, "Q2", einstellungen.q2);
        laden(zeile, "Q3", einstellungen.q3);
        laden(zeile, "Q4", einstellungen.q4);
        laden(zeile, "funk", einstellungen.funkbetrieb);
        laden(zeile, "FunkComport", einstellungen.funkcomport);
        laden(zeile, "Funksignalisierung", einstellungen.funksignalisierung);
        laden(zeile, "Funkablauf", einstellungen.funkablauf);
        laden(zeile, "Funkmodus", einstellungen.funkmodus);
    } catch (const Fehler& fehler) {
        ladeschritt::fehlerMelden(fehler, QStringLiteral("einstellungenladen"));
    }
}
