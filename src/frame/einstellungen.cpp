/*
 * Fills the shared settings from the row of table Einstellungen and keeps the list of faults on
 * which weighing depends. einstellungenladen opens the view, goes to the first row and hands
 * column after column to a Ladung, which tests the value and loads it or notes a fault. The notes
 * then go to befundMelden, which replaces the stored list, logs the faults and shows them.
 * einstellungsmaengel and einstellungsmaengelZeile read that list until the next load replaces it.
 * The order of the columns matters where a later step uses or overwrites a variable loaded before.
 */
#include "frame/einstellungen.h"

#include "frame/datenbestand.h"
#include "frame/einstellungsregeln.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/ladeschritte.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"

using namespace einstellungsregeln;

namespace {

// The one fault list, created empty at the first call and handed out by reference so that
// befundMelden can replace its content.
QStringList& maengel() {
    static QStringList m;
    return m;
}

// The German wording may hold umlauts and is therefore decoded as UTF-8; the control names are
// plain ASCII.
QString text(const char* control, const char* deutsch) {
    return textladen(QStringLiteral("einstellungspruefung"), QString::fromLatin1(control),
                     QStringLiteral("1"), QString::fromUtf8(deutsch));
}

// Null is tested first because it has no value to print. What istZahl refuses is put in quotes, so
// that even a blank text stays visible in the message.
QString wertText(const QVariant& wert) {
    if (istNull(wert)) return text("leer", "leer");
    if (!istZahl(wert)) return u'"' + wert.toString() + u'"';
    return CStr(wert);
}

// Loads the columns one by one: a column with a rule is loaded only when its stored value
// passes it, and a column that fails its rule or cannot be read is noted and the rest loaded,
// so that one message names every fault.
class Ladung {
public:
    // Keeps a reference, so the record set must outlive this object and stay on the row to be
    // read.
    explicit Ladung(const Datensatzgruppe& zeile) : m_zeile(zeile) {}

    // The load is passed on as a lambda, so that spalteLaden can test the stored value before ziel
    // is touched.
    template <class T> void operator()(const QString& spalte, T& ziel) {
        spalteLaden(spalte, [&] { ladeschritt::laden(m_zeile, spalte, ziel); });
    }
    void kopfzeile(const QString& spalte, QString& ziel) {
        spalteLaden(spalte, [&] { ladeschritt::kopfzeileLaden(m_zeile, spalte, ziel); });
    }

    QStringList befund;

private:
    // Runs the load step for a column without a rule or with an accepted value. The try block
    // covers the check as well as the load, so a column that cannot be read gives one fault in
    // either case. A stored Mitteln of 0 fails its range of 1 to 100 and is noted, in the German
    // wording, as "Messwerte mitteln für Berechnung (Anzahl) [Mitteln]: 0, erlaubt 1 bis 100".
    template <class Schritt> void spalteLaden(const QString& spalte, Schritt laden) {
        try {
            if (const Regel* regel = regelVonSpalte(spalte)) {
                const QVariant wert = m_zeile.field(spalte);
                if (!zulaessig(*regel, wert)) {
                    // One arg call with four values replaces all markers in a single pass, so a
                    // stored text that itself contains "%1" is shown as it is.
                    befund << text("mangel", "%1 [%2]: %3, erlaubt %4")
                                  .arg(feldname(*regel), spalte, wertText(wert),
                                       bereichstext(*regel));
                    // Leaves this column only: its variable keeps the value of an earlier load, or
                    // its initial one, and the caller goes on with the next column.
                    return;
                }
            }
            laden();
        } catch (const Fehler& fehler) {
            befund << text("fehler", "[%1]: Fehler %2 (%3)")
                          .arg(spalte, QString::number(fehler.nummer()), fehlerursache(fehler));
        }
    }

    const Datensatzgruppe& m_zeile;
};

// A box lists this many faults at most; a table that lacks its columns would fill the screen.
constexpr qsizetype meldungszeilen = 12;

// One message and a log line each name the faults; the scale weighs again once a load finds none.
void befundMelden(const QStringList& befund) {
    // Stored before the early return, so that a load without faults also clears the list of the
    // load before it.
    maengel() = befund;
    if (befund.isEmpty()) return;
    // The log takes every fault; the limit applies to the box alone.
    for (const QString& mangel : befund)
        protokollschreiben(text("protokoll", "Ungültige Einstellung: %1").arg(mangel));
    QStringList zeilen = befund.mid(0, meldungszeilen);
    // With 15 faults the box lists 12 and adds a line for the other 3.
    if (befund.size() > meldungszeilen)
        zeilen << text("weitere", "und %1 weitere (siehe Ereignisprotokoll)")
                      .arg(befund.size() - meldungszeilen);
    rueckmeldung::frage(text("titel", "Diese Einstellungen sind ungültig:") +
                            QStringLiteral("\n\n") + zeilen.join(u'\n') + QStringLiteral("\n\n") +
                            text("folge", "Die Waage wiegt nicht, bis sie im Fenster Einstellungen "
                                          "berichtigt sind."),
                        meldung::Critical, sprache.titelbedienungsfehler);
}

} // namespace

// The reference shows the current list, which the next load replaces; a caller that needs the old
// faults must copy them.
const QStringList& einstellungsmaengel() {
    return maengel();
}

// Meant for a list with faults in it: with an empty one the sentence would end after its colon.
QString einstellungsmaengelZeile() {
    return u' ' + text("info", "Keine Wiegung, ungültige Einstellungen: %1")
                      .arg(maengel().join(QStringLiteral("; ")));
}

// Each way out passes through befundMelden once, so the stored list belongs to the latest load
// even when the table could not be opened.
void einstellungenladen(Einstellungsanzeige& anzeige) {
    sprache.entertaste = 1;
    QStringList befund;
    try {
        datenbestand().datEinstellungen->setRecordSource(
            QStringLiteral("Select * from Einstellungen"));
        datenbestand().datEinstellungen->refresh();
        Datensatzgruppe& zeile = datenbestand().datEinstellungen->recordset();
        // Tested before moveFirst, since an empty table has no row to go to. This way out leaves
        // the caption and all loaded settings as they were.
        if (zeile.leer()) {
            befundMelden({text("keinezeile", "Die Tabelle Einstellungen hat keine Zeile.")});
            return;
        }
        zeile.moveFirst();
        Ladung laden(zeile);

        // The caption needs no column, so it is shown before the first one can fail.
        anzeige.titelZeigen(QStringLiteral("%1 %2.%3.%4 - 08.04.2016")
                                .arg(anwendung::titel)
                                .arg(anwendung::hauptversion)
                                .arg(anwendung::nebenversion)
                                .arg(anwendung::revision));

        laden.kopfzeile("Name", einstellungen.firmenname);
        laden.kopfzeile("Anschrift1", einstellungen.anschrift1);
        laden.kopfzeile("Anschrift2", einstellungen.anschrift2);
        laden.kopfzeile("Zusatz1", einstellungen.zusatz1);
        laden.kopfzeile("Zusatz2", einstellungen.zusatz2);
        laden.kopfzeile("Zusatz3", einstellungen.zusatz3);
        laden("Waage", einstellungen.waagentyp);
        laden("Lichtschranken", einstellungen.lichtschranken);
        // Decided by the variable, not the stored value: if the column was refused, the panels
        // follow the setting still in force.
        anzeige.lichtschrankenZeigen(einstellungen.lichtschranken == 1);
        laden("drucker1", einstellungen.druckername1);
        laden("Drucker2", einstellungen.druckername2);
        laden("Ampel", einstellungen.ampeltyp);
        // Has to come after Ampel: display kinds 3 and 4 replace the value just loaded with 30,
        // which a later load of Ampel would overwrite.
        laden("Anzeige", einstellungen.anzeigetyp);
        // Display kinds 3 and 4 carry the traffic light themselves.
        if (einstellungen.anzeigetyp == 3 || einstellungen.anzeigetyp == 4)
            einstellungen.ampeltyp = 30;
        // Placed after the replacement above: with Anzeige 3 and Ampel 0 the type is 30 here, so
        // the lamps are shown.
        anzeige.ampellampenZeigen(einstellungen.ampeltyp > 0);
        laden("kamera", einstellungen.kameraaktiv);
        laden("Richtunglinks", einstellungen.richtunglinks);
        laden("Lichtschrankentauschen", einstellungen.lichtschrankentauschen);
        laden("Messverfahren", einstellungen.messverfahren);
        laden("altmessverfahren", einstellungen.messverfahrenalt);
        laden("Schwellenwertt", einstellungen.schwellenwertt);
        laden("Schwellenwert", einstellungen.schwellenwert);
        laden("Abweichung", einstellungen.abweichung);
        laden("Fahrzeugende", einstellungen.fahrzeugende);
        laden("Gewichtsanzeige", einstellungen.gewichtsanzeige);
        laden("Nummernanzeige", einstellungen.nummernanzeige);
        laden("Portwaage", einstellungen.portwaage);
        laden("Mitteln", einstellungen.mitteln);
        laden("Mittelna", einstellungen.mittelna);
        laden("Kalfaktor", einstellungen.kalfaktor);
        laden("AusWiegung", einstellungen.auswiegung);
        laden("AusProtokoll", einstellungen.ausprotokoll);
        laden("AusWiegungFormular", einstellungen.auswiegungformular);
        laden("AusProtokollFormular", einstellungen.ausprotokollformular);
        laden("Nadeldrucker", einstellungen.nadeldrucker);
        laden("Nadeldrucker1", einstellungen.nadeldrucker1);
        laden("Abstand", einstellungen.abstand);
        laden("Portanzeige", einstellungen.portanzeige);
        laden("Baudanzeige", einstellungen.baudanzeige);
        laden("Intervall", einstellungen.intervall);
        laden("ampelcomport", einstellungen.ampelport);
        laden("Bildfortlaufend", einstellungen.bildfortlaufend);
        laden("Bildachse", einstellungen.bildachse);
        laden("Bildabstand", einstellungen.bildabstand);
        laden("Bildpfad", einstellungen.bildpfad);
        laden("Feuchtemessg", einstellungen.feuchtemessg);
        laden("FFahrtrichtung", einstellungen.ffahrtrichtung);
        laden("FKalibrierung", einstellungen.fkalibrierung);
        laden("FZuordnung", einstellungen.fzuordnung);
        laden("Fcomport", einstellungen.fcomport);
        // Reads Drucken1 to Drucken13 into the elements of the same number; element 0 stays
        // unused. A higher limit needs a larger array, which now has 14 elements.
        for (int i = 1; i <= 13; ++i)
            laden(QStringLiteral("Drucken%1").arg(i), einstellungen.druckoptionen[i]);
        laden("Q1", einstellungen.q1);
        laden("Q2", einstellungen.q2);
        laden("Q3", einstellungen.q3);
        laden("Q4", einstellungen.q4);
        laden("funk", einstellungen.funkbetrieb);
        laden("FunkComport", einstellungen.funkcomport);
        laden("Funksignalisierung", einstellungen.funksignalisierung);
        laden("Funkablauf", einstellungen.funkablauf);
        laden("Funkmodus", einstellungen.funkmodus);
        // Letter o: this run drives none of the devices, whatever the row stores.
        if (anwendung::befehlszeile().contains(u'o')) {
            // Set after the last column, or the loads above would switch the devices on again.
            // Faults already noted stay in the list and are reported in such a run too.
            einstellungen.waagentyp = 0;
            einstellungen.anzeigetyp = 0;
            einstellungen.funkbetrieb = 0;
            einstellungen.ampeltyp = 0;
            einstellungen.kameraaktiv = 0;
        }
        // Copied out because laden ends with the try block, while the report follows after it.
        befund = laden.befund;
    } catch (const Fehler& fehler) {
        // Column errors are caught in spalteLaden, so what arrives here comes from the steps
        // around them, such as opening the view. The fault therefore names the table instead of a
        // column.
        befund << text("fehler", "[%1]: Fehler %2 (%3)")
                      .arg(QStringLiteral("Einstellungen"), QString::number(fehler.nummer()),
                           fehlerursache(fehler));
    }
    // Called with an empty list as well, which is what lifts the block left by an earlier faulty
    // load.
    befundMelden(befund);
}
