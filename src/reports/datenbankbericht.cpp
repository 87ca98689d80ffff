/*
 * Prints a database report in which the control leads: it names the next table, and this code
 * opens the rows and feeds them in one at a time. berichtdrucken sets the output, runs the job and
 * loops over the root tables; tabelledrucken prints one table and calls itself when the control
 * asks for child rows of the current record. The module's lists and connections have to be filled
 * beforehand by verbindungenoeffnen. The run rewrites the queries kept in the relation list.
 */
#include "reports/datenbankbericht.h"

#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/berichtsteuerung.h"
#include "platform/fehler.h"
#include "platform/getrenntedatensaetze.h"
#include "platform/werte.h"
#include "reports/berichtsmodul.h"
#include "reports/berichtsschema.h"
#include "reports/listenbericht.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <cmath>

namespace {

// Limits the records of one table, and with them the total that the progress is measured against.
constexpr int satzgrenze = 9999;

// Has to give the same text as relationsprefix in berichtsschema.cpp, which named the fields when
// they were declared.
QString prefix(const Schemaeintrag& r) {
    return r.kindtabelle + u'.' + r.kindfeld + u'@' + r.elterntabelle + u'.' + r.elternfeld + u':';
}

void vorschaufehlerMelden(int code, const QString& vorlage) {
    const QString text =
        textladen(QStringLiteral("haupt"), QStringLiteral("Ausgabe"), QStringLiteral("vorschau"),
                  QStringLiteral("Die Vorschau der Vorlage '%1' kann nicht gezeigt "
                                 "werden (Fehler %2)."))
            .arg(QDir::toNativeSeparators(vorlage), QString::number(code));
    protokollschreiben(text);
    meldung::MsgBox(text, meldung::OkOnly);
}

// The rows that the current record refers to, two levels deep, declared where the template
// uses them. The key is bound, never pasted into the query.
void nachschlagen(const GetrennteDatensaetze& rs, const QString& t, GetrennteDatensaetze& nach,
                  Berichtsteuerung& ll) {
    Berichtsmodul& m = berichtsmodul();
    for (Schemaeintrag& j : m.relationenliste) {
        if (j.kindtabelle != t) continue;
        // The foreign key value of the current record. Both levels below bind it, so the second
        // does not depend on the first having been loaded.
        const QVariant v = rs.value(j.kindfeld);
        j.abfrage =
            QStringLiteral("SELECT * FROM [%1] WHERE [%2]=?").arg(j.elterntabelle, j.elternfeld);
        const QString prefix1 = prefix(j);
        if (ll.LlPrintIsFieldUsed(prefix1.chopped(1) + u'*') != 0) {
            abfrageoeffnen(nach, m.nachschlageverbindung, j.abfrage, {v});
            adofelderdefinieren(0, nach, prefix1, 1, ll);
        }
        for (Schemaeintrag& k : m.relationenliste) {
            if (k.kindtabelle != j.elterntabelle) continue;
            // Reaches the grandparent in one query. For Posten to Auftrag to Kunde it reads:
            // SELECT [Kunde].* FROM [Auftrag] inner join [Kunde] on [Auftrag].[KundeNr] =
            // [Kunde].[Nr] WHERE [Auftrag].[Nr] = ?, bound to the order number in the current
            // Posten record.
            k.abfrage = QStringLiteral("SELECT [%1].* FROM [%2] inner join [%1] on [%3].[%4] = "
                                       "[%1].[%5] WHERE [%3].[%6] = ?")
                            .arg(k.elterntabelle, k.kindtabelle, j.elterntabelle, k.kindfeld,
                                 k.elternfeld, j.elternfeld);
            const QString prefix2 = prefix1 + prefix(k);
            if (ll.LlPrintIsFieldUsed(prefix2.chopped(1) + u'*') != 0) {
                abfrageoeffnen(nach, m.nachschlageverbindung, k.abfrage, {v});
                adofelderdefinieren(0, nach, prefix2, 1, ll);
            }
        }
    }
}

} // namespace

// Declares a record's own fields and the rows it refers to, prints the line, then serves the child
// tables that the control asks for before moving on. The sort text is not used here, as the caller
// has already applied it to the record set. An empty record set goes straight to the closing of
// the table.
short tabelledrucken(short kind, GetrennteDatensaetze& rs, short index, const QString&,
                     short wurzelnummer, Berichtsteuerung& ll) {
    Berichtsmodul& m = berichtsmodul();
    GetrennteDatensaetze nach;
    const int gesamt = qMin(rs.recordCount(), satzgrenze);
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        int gedruckt = 0;
        do {
            QString t;
            if (kind == 0) {
                t = m.tabellenliste.at(index).tabellenname;
                // Each root table gets an equal, rounded share of the bar. With three tables the
                // share is 33; at position 50 of 200 in the second table, numbered 1, the result
                // is 33 * 50 / 200 + 33 = 41.25, shown as 41. Child tables leave the bar alone.
                const double anteil = std::nearbyint(100.0 / ll.LlPrintDbGetRootTableCount());
                const double prozent =
                    anteil * rs.absolutePosition() / gesamt + anteil * wurzelnummer;
                ll.LlPrintSetBoxText(m.reportboxtext, int(std::nearbyint(prozent)));
                adofelderdefinieren(0, rs, t + u'.', 1, ll);
            } else {
                t = m.relationenliste.at(index).kindtabelle;
                adofelderdefinieren(-1, rs, t + u'.', 1, ll);
            }
            // Has to come before LlPrintFields, which prints the line from the values declared so
            // far.
            nachschlagen(rs, t, nach, ll);
            int code = ll.LlPrintFields();
            // The line did not fit. LlPrint moves on to the next page and the same record is tried
            // again, its fields still being declared.
            while (code == llcode::seiteVoll) {
                ll.LlPrint();
                code = ll.LlPrintFields();
            }
            if (code == llcode::abgebrochen) {
                ll.LlPrintEnd(0);
                return llcode::abgebrochen;
            }
            // The control wants a child table under this record. The code returned by the nested
            // call tells whether another child table of the same record follows.
            while (code == llcode::tabellenwechsel) {
                ll.LlPrintDbGetCurrentTable(true);
                const QString relation = ll.LlPrintDbGetCurrentTableRelation();
                const QString sortierung = ll.LlPrintDbGetCurrentTableSortOrder();
                const short r = relationsuchen(relation);
                // The relation's name came from the template; if the schema has no such key, the
                // Fehler travels up to berichtdrucken, which ends the job.
                if (r < 0) throw Fehler(fehlernummer::tabelleFehlt, relation);
                Schemaeintrag& eintrag = m.relationenliste[r];
                // The value of the parent column in the current record selects the child rows. For
                // "Kunde2Auftrag" it is the customer's Nr, bound to the KundeNr of Auftrag.
                const QVariant w = rs.value(eintrag.elternfeld);
                eintrag.abfrage = QStringLiteral("SELECT * FROM [%1] WHERE [%2]=?")
                                      .arg(eintrag.kindtabelle, eintrag.kindfeld);
                // Each level has a record set of its own, so the parent keeps its position while
                // the children print.
                GetrennteDatensaetze unter;
                abfrageoeffnen(unter, m.untertabellenverbindung, eintrag.abfrage, {w});
                unter.setSort(sortierung);
                code = tabelledrucken(-1, unter, r, sortierung, 0, ll);
                if (code == llcode::abgebrochen) {
                    ll.LlPrintEnd(0);
                    return llcode::abgebrochen;
                }
            }
            rs.moveNext();
            ++gedruckt;
        } while (!rs.eof() && gedruckt < satzgrenze);
    }
    abfrageschliessen(nach);
    short code = 0;
    // Closing the table may itself need more pages, so the call is repeated while the page is
    // full. The code that remains tells the caller whether another table follows, the run was
    // aborted or the tables are done.
    do {
        code = short(ll.LlPrintFieldsEnd());
    } while (code == llcode::seiteVoll);
    return code;
}

void berichtdrucken(Berichtsteuerung& ll, QWidget* fenster, short modus, const QString& titel,
                    const QString& anhaengen, const QString& sql, const QString& port) {
    Berichtsmodul& m = berichtsmodul();
    const QString vorlage = vorlagenpfad();
    // Used in modes 4, 5 and 6; the others do not read it.
    const QString ziel = modus == 4   ? QStringLiteral("XLS")
                         : modus == 5 ? QStringLiteral("PDF")
                                      : QStringLiteral("TTY");
    const QString exporte = anwendung::pfad(programm.programmpfad, QStringLiteral("Exporte"));
    bool jobOffen = false;
    GetrennteDatensaetze rs;
    try {
        if (modus != 2) ll.LlSetPrinterInPrinterFileA(2, vorlage, 0, programm.druckerll);
        // The tables, relations and fields have to be declared before the job starts, as the
        // template refers to them.
        tabellenanmelden(ll);
        const int start = ll.LlPrintWithBoxStart(2, vorlage, modus == 1 ? 256 : 2048, 2, fenster,
                                                 m.reportboxtext);
        // No job was opened, so this path returns without LlPrintEnd.
        if (start != llcode::ok) {
            startfehlerMelden(start, vorlage);
            return;
        }
        // From here on a Fehler has to end the job, which the handler decides by this flag.
        jobOffen = true;
        // Modes 1 and 2 set no option before the abort test below; a code left by an earlier run
        // would otherwise end this one.
        m.llrueckgabe = 0;
        if (modus == 0 || modus == 3) {
            m.llrueckgabe = short(ll.LlPrintSetOptionString(2, QStringLiteral("PRV")));
        } else if (modus == 4 || modus == 5) {
            m.llrueckgabe = short(ll.LlPrintSetOptionString(2, ziel));
            for (const auto& [schluessel, wert] :
                 {std::pair{QStringLiteral("Export.File"), titel + u'.' + ziel},
                  {QStringLiteral("Export.Path"), exporte},
                  {QStringLiteral("Export.Quiet"), QStringLiteral("1")},
                  {QStringLiteral("Export.ShowResult"), QStringLiteral("1")}})
                m.llrueckgabe = short(ll.LlXSetParameter(1, ziel, schluessel, wert));
        } else if (modus == 6) {
            m.llrueckgabe = short(ll.LlPrintSetOptionString(2, ziel));
            // The colon completes the port's name: "LPT1" becomes "LPT1:" and "FILE" becomes
            // "FILE:".
            for (const auto& [schluessel, wert] :
                 {std::pair{QStringLiteral("Export.File"), titel + QStringLiteral(".prn")},
                  {QStringLiteral("Export.Path"), exporte},
                  {QStringLiteral("Export.Quiet"), QStringLiteral("1")},
                  {QStringLiteral("TTY.Emulation"), QStringLiteral("PlainTextASCII")},
                  {QStringLiteral("TTY.Destination"), port + u':'}})
                m.llrueckgabe = short(ll.LlXSetParameter(1, ziel, schluessel, wert));
        }
        if (modus == 3) {
            // Comes before the dialog, so that whichever export target the user picks there
            // already has its file name and folder.
            dialogexporteSetzen(ll, titel);
            m.llrueckgabe =
                short(ll.LlPrintOptionsDialog(fenster, QStringLiteral("Choose printing options")));
        }
        if (m.llrueckgabe == llcode::abgebrochen) {
            ll.LlPrintEnd(0);
            return;
        }
        // Read back from the control because the options dialog can change the target; this value,
        // not modus, decides on the preview at the end.
        const QString gewaehlt = ll.LlPrintGetOptionString(2);
        while (ll.LlPrint() == llcode::seiteVoll) {
        }
        short wurzel = 0;
        if (ll.LlPrintDbGetRootTableCount() != 0) {
            // Starts as a table change so that the first root table enters the loop; after that
            // the code comes from the end of the table just printed.
            short code = llcode::tabellenwechsel;
            while (code == llcode::tabellenwechsel) {
                const QString tabelle = ll.LlPrintDbGetCurrentTable(true);
                const QString sortierung = ll.LlPrintDbGetCurrentTableSortOrder();
                const short position = tabellesuchen(tabelle);
                if (position < 0) throw Fehler(fehlernummer::tabelleFehlt, tabelle);
                QString abfrage = m.tabellenliste.at(position).abfrage;
                // The suffix is joined without a space, so it has to bring its own, as the result
                // of sortierungausformular does.
                if (Val(anhaengen) != 0) abfrage += sql;
                abfrageoeffnen(rs, m.haupttabellenverbindung, abfrage);
                // abfrageoeffnen swallows its failure, so this test is what makes a bad query or
                // suffix end the report, with the query's text in the error.
                if (!rs.offen()) throw Fehler(fehlernummer::syntaxfehler, abfrage);
                rs.setSort(sortierung);
                code = tabelledrucken(0, rs, position, sortierung, wurzel, ll);
                ++wurzel;
            }
        }
        // Cleared before the call, so that a Fehler from here on does not make the handler end the
        // job a second time.
        jobOffen = false;
        ll.LlPrintEnd(0);
        ausgabeMelden(ll);
        if (gewaehlt == QLatin1String("PRV")) {
            const int code = ll.LlPreviewDisplay(vorlage, {}, fenster);
            if (code != llcode::ok) vorschaufehlerMelden(code, vorlage);
        }
        // Runs whether or not a preview was shown, and after the display, which needs the files.
        const int geloescht = ll.LlPreviewDeleteFiles(vorlage, {});
        if (geloescht != llcode::ok) vorschaufehlerMelden(geloescht, vorlage);
    } catch (const Fehler& fehler) {
        if (jobOffen) ll.LlPrintEnd(0);
        berichtfehlerMelden(fehler);
    }
    abfrageschliessen(rs);
}
