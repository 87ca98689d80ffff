/*
 * Prints or designs a report over the rows of the module's view datLL1. listedrucken declares the
 * first row, starts the job, sets the output and offers the control a set of callbacks with which
 * it fetches rows and sums itself; if the control declines, the rows are printed in a loop here.
 * Both ways declare a row through zeileDeklarieren. datLL1 and reportdatei have to be set before a
 * run. The error, export and output messages are shared with the database reports.
 */
#include "reports/listenbericht.h"

#include "frame/ausgabehinweis.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "frame/zeilennamen.h"
#include "platform/anwendung.h"
#include "platform/berichtsteuerung.h"
#include "platform/fehler.h"
#include "platform/hintergrundabfrage.h"
#include "platform/typcodes.h"
#include "platform/werte.h"
#include "records/nichtok.h"
#include "reports/berichtsmodul.h"
#include "widgets/meldungen.h"

#include <QComboBox>
#include <QDir>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// A variable and a field of the same name are separate declarations to the control; a nonzero flag
// chooses the field.
void deklarieren(Berichtsteuerung& ll, short feldflag, const QString& name, const QString& inhalt,
                 int typ) {
    if (feldflag != 0) {
        ll.LlDefineFieldExt(name, inhalt, typ);
    } else {
        ll.LlDefineVariableExt(name, inhalt, typ);
    }
}

// The control's type of a field of the engine's type.
int lltypVon(int feldtyp) {
    // These codes are not the ones that adofelderdefinieren tests: 8 is a date and 7 a number
    // here, while there 7 is a date and 8 is text. Codes not listed count as text.
    switch (feldtyp) {
    case 1:
        return lltyp::boolean;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return lltyp::zahl;
    case 8:
        return lltyp::datum;
    default:
        return lltyp::text;
    }
}

// The columns of the record set's current row (those given, or all), and as fields its mark.
void zeileDeklarieren(Berichtsteuerung& ll, short feldflag, const Datensatzgruppe& rs,
                      const std::optional<QList<int>>& spalten = std::nullopt) {
    // The mark belongs to a single row, so it is declared as a field and not as a variable, and
    // just for rows of weighings.
    if (feldflag != 0 && sindWiegungen(rs))
        ll.LlDefineFieldExt(QString::fromLatin1(llvermerk::zeile), nichtOkVermerk(rs), lltyp::text);
    const int anzahl = spalten ? int(spalten->size()) : rs.fieldCount();
    for (int n = 0; n < anzahl; ++n) {
        // With columns given, n counts within that list: for columns 2 and 5, n = 1 reads column
        // 5.
        const int i = spalten ? spalten->at(n) : n;
        const QVariant wert = rs.field(i);
        const int typ = lltypVon(rs.fieldType(i));
        // Null is declared empty, so that a row never shows the value of the row before.
        QString inhalt;
        if (!wert.isNull())
            inhalt = typ == lltyp::datum  ? tageszahlText(wert)
                     : typ == lltyp::text ? zeilenname(CStr(wert))
                                          : CStr(wert);
        deklarieren(ll, feldflag, rs.fieldName(i), inhalt, typ);
    }
}

// The fields of a sum line that hold numbers: their columns in the record set, and the result
// for all the fields from the count and totals of those columns (the others sum to 0). Rows of
// weighings add their Ok flags last: the rows that are not Ok (0 or Null) are the marked ones.
struct Summenfelder {
    Summenfelder(const Datensatzgruppe& zeilen, const QList<Summenfeld>& felder)
        : anzahl(int(felder.size())) {
        for (int i = 0; i < felder.size(); ++i) {
            const int spalte = zeilen.spaltenindex(felder.at(i).feld);
            // Unknown and non-numeric fields get no column and keep the sum 0. For the fields
            // Name, Netto and Brutto, where Name is text, stellen becomes 1, 2 and spalten holds
            // the columns of Netto and Brutto.
            if (spalte < 0 || lltypVon(zeilen.fieldType(spalte)) != lltyp::zahl) continue;
            spalten << spalte;
            nachkomma << felder.at(i).stellen;
            stellen << i;
        }
        if (sindWiegungen(zeilen)) {
            // The Ok column has no entry in stellen. That one extra column is how ergebnis
            // recognises rows of weighings.
            spalten << wiegungsspalte(zeilen, QStringLiteral("Ok"));
            nachkomma << 0;
        }
    }
    Berichtsgesamt ergebnis(const Zeilenquelle::Gesamt& gesamt) const {
        Berichtsgesamt summen{gesamt.anzahl, QVector<double>(anzahl)};
        // Puts the totals back in the order of the fields: with stellen 1, 2 and totals 10, 20 the
        // sums are 0, 10, 20. The second bound allows an empty set of totals, as passed after a
        // failure, and leaves the sums at 0.
        for (int i = 0; i < stellen.size() && i < gesamt.summen.size(); ++i)
            summen.summen[stellen.at(i)] = gesamt.summen.at(i);
        // The last total counts the rows that are Ok: 12 rows with an Ok sum of 9 give 3 marked
        // rows. The comparison of sizes makes sure that the last total really is the Ok column's;
        // after a failure there are no totals and the value keeps its default.
        if (spalten.size() > stellen.size() && gesamt.summen.size() == spalten.size())
            summen.vermerkt = gesamt.anzahl - qRound(gesamt.summen.last());
        return summen;
    }

    int anzahl;
    QList<int> spalten;
    QList<int> nachkomma; // the decimals each column's value is summed with
    QList<int> stellen;   // of the fields that are numbers, among the fields
};

// The rows of datLL1 as they are now, for the control to read as its pages need them: a clone of
// the record set of its own, so that a move of datLL1 or a new query for it changes nothing. The
// count and the sums come from one aggregate over the query; fields that are not numbers sum to
// 0. A data-access failure is reported once and ends the rows there.
Berichtszeilen zeilenVonDatLL1(Berichtsteuerung& ll) {
    // Shared by the three callbacks, which outlive this function; the clone lives as long as one
    // of them does. They also capture ll by reference, so the control has to outlive them.
    auto zeilen = std::make_shared<Datensatzgruppe>(berichtsmodul().datLL1.recordset());
    // A page declares of each row the fields its template shows: the job has declared them all
    // once before it began, and a list of weighings has some ninety columns, of which a template
    // shows about ten.
    auto verwendet = std::make_shared<std::optional<QList<int>>>();
    // One flag for all the callbacks: after the first failure each of them returns its fallback
    // without touching the database again.
    auto gemeldet = std::make_shared<bool>(false);
    const auto lesen = [gemeldet](const auto& schritt, auto sonst) {
        if (*gemeldet) return sonst;
        try {
            return schritt();
        } catch (const Fehler& fehler) {
            *gemeldet = true;
            // The flag is already set when the message opens, so a read that happens while it is
            // on screen gets the fallback and not a second message.
            berichtfehlerMelden(fehler);
            return sonst;
        }
    };
    return {
        [zeilen, lesen, verwendet, &ll](int zeile) {
            return lesen(
                [&] {
                    // False tells the control that there is no such row; a failed read gives the
                    // same answer and so ends the list.
                    if (!zeilen->zeileVorhanden(zeile)) return false;
                    zeilen->setBookmark(zeile);
                    // Worked out at the first row, when the job is running and the control can
                    // tell what the template uses, and kept for the rows after it.
                    if (!*verwendet) {
                        QList<int> spalten;
                        for (int i = 0; i < zeilen->fieldCount(); ++i)
                            if (ll.LlPrintIsFieldUsed(zeilen->fieldName(i)) != 0) spalten << i;
                        *verwendet = spalten;
                    }
                    zeileDeklarieren(ll, 1, *zeilen, *verwendet);
                    return true;
                },
                false);
        },
        [zeilen, lesen](const QList<Summenfeld>& felder) {
            // Sums up while the control waits; the next callback does the same work in the
            // background.
            const Summenfelder summen(*zeilen, felder);
            return lesen(
                [&] { return summen.ergebnis(zeilen->gesamt(summen.spalten, summen.nachkomma)); },
                summen.ergebnis({}));
        },
        [zeilen, lesen](const QList<Summenfeld>& felder, Berichtszeilen::Fertig fertig) {
            const Summenfelder summen(*zeilen, felder);
            return lesen(
                [&] {
                    // Starts the aggregate and returns its handle; the result reaches fertig
                    // later. If a failure was reported before, lesen returns a null handle and
                    // fertig is not called from here.
                    return zeilen->gesamtNebenher(
                        summen.spalten,
                        [zeilen, lesen, summen, fertig = std::move(fertig)](
                            const std::optional<Zeilenquelle::Gesamt>& gesamt) {
                            // A failure on the thread is read here again, where it is
                            // reported as any other.
                            fertig(lesen(
                                [&] {
                                    // Without a background result the same totals are read
                                    // directly, so that the failure arises inside lesen. If the
                                    // read succeeds this time, its totals are used.
                                    return summen.ergebnis(
                                        gesamt ? *gesamt
                                               : zeilen->gesamt(summen.spalten, summen.nachkomma));
                                },
                                summen.ergebnis({})));
                        },
                        summen.nachkomma);
                },
                std::unique_ptr<Hintergrundabfrage>());
        }};
}

} // namespace

void felderdefinieren(short modus, short feldflag, Berichtsteuerung& ll, const QString& name,
                      double zahl, const QString& text) {
    // Mode 0 declares the current row of datLL1 and ignores name, zahl and text; mode 1 declares
    // the number, mode 4 the text. Other modes declare nothing.
    switch (modus) {
    case 0:
        zeileDeklarieren(ll, feldflag, berichtsmodul().datLL1.recordset());
        break;
    case 1:
        deklarieren(ll, feldflag, name, CStr(zahl), lltyp::zahl);
        break;
    case 4:
        // The text is declared as a variable whatever the flag says; with a nonzero flag the next
        // call adds a field of the same name.
        ll.LlDefineVariableExt(name, text, lltyp::text);
        deklarieren(ll, feldflag, name, text, lltyp::text);
        break;
    default:
        break;
    }
}

void startfehlerMelden(int code, const QString& vorlage) {
    const QString text =
        textladen(QStringLiteral("haupt"), QStringLiteral("Ausgabe"), QStringLiteral("start"),
                  QStringLiteral("Die Auswertung mit der Vorlage '%1' kann nicht "
                                 "gestartet werden (Fehler %2)."))
            .arg(QDir::toNativeSeparators(vorlage), QString::number(code));
    protokollschreiben(text);
    meldung::MsgBox(text, meldung::OkOnly);
}

void dialogexporteSetzen(Berichtsteuerung& ll, const QString& titel) {
    const QString exporte = anwendung::pfad(programm.programmpfad, QStringLiteral("Exporte"));
    // All three targets are prepared because the user picks one later, in the dialog. A title
    // "Liste" gives Liste.PDF, Liste.XLS or Liste.txt in the folder Exporte.
    for (const auto& [ziel, endung] : {std::pair{QStringLiteral("PDF"), QStringLiteral(".PDF")},
                                       {QStringLiteral("XLS"), QStringLiteral(".XLS")},
                                       {QStringLiteral("TTY"), QStringLiteral(".txt")}}) {
        for (const auto& [schluessel, wert] :
             {std::pair{QStringLiteral("Export.File"), titel + endung},
              {QStringLiteral("Export.Path"), exporte},
              {QStringLiteral("Export.Quiet"), QStringLiteral("1")},
              {QStringLiteral("Export.ShowResult"), QStringLiteral("1")}})
            ll.LlXSetParameter(1, ziel, schluessel, wert);
    }
    ll.LlXSetParameter(1, QStringLiteral("TTY"), QStringLiteral("TTY.Emulation"),
                       QStringLiteral("PlainTextASCII"));
    // Sends the text export to a file rather than to a port.
    ll.LlXSetParameter(1, QStringLiteral("TTY"), QStringLiteral("TTY.Destination"),
                       QStringLiteral("FILE:"));
}

void ausgabeMelden(const Berichtsteuerung& ll) {
    const Berichtausgabe ausgabe = ll.letzteAusgabe();
    // At most one message appears. A failure comes first: without a file name it concerns the
    // printer, otherwise the file, where a recorded file error is preferred to the general text.
    // After a success, a shortened output is reported before a plain notice that the file was
    // saved.
    if (!ausgabe.fehler.isEmpty()) {
        if (ausgabe.datei.isEmpty())
            druckfehlerMelden(ausgabe.drucker, ausgabe.druckerfehler);
        else if (ausgabe.dateifehler)
            schreibfehlerMelden(ausgabe.datei, *ausgabe.dateifehler);
        else
            schreibfehlerMelden(ausgabe.datei, ausgabe.fehler);
        return;
    }
    // The notice of saving is left out when the file was opened for the user, who then sees it
    // anyway.
    if (!ausgabe.gekuerzt.isEmpty())
        gekuerztMelden(ausgabe.datei, ausgabe.gekuerzt);
    else if (ausgabe.zeigen && !ausgabe.angezeigt)
        gespeichertMelden(ausgabe.datei);
}

void listedrucken(Berichtsteuerung& ll, QWidget* fenster, short modus, const QString& titel) {
    Berichtsmodul& m = berichtsmodul();
    const QString vorlage = vorlagenpfad();
    const QString format = modus == 4 ? QStringLiteral("XLS") : QStringLiteral("PDF");
    bool jobOffen = false;
    try {
        Datensatzgruppe& rs = m.datLL1.recordset();
        // The first row supplies the names, types and sample values that are declared before the
        // job starts.
        rs.moveFirst();
        ll.LlDefineFieldStart();
        felderdefinieren(0, 1, ll);
        // A variable, since the hint belongs to the sums and not to a row; it has to be known
        // before the job starts.
        ll.LlDefineVariableExt(QString::fromLatin1(llvermerk::summe), nichtOkSummenhinweis(),
                               lltyp::text);
        m.llrueckgabe = short(ll.LlSetPrinterInPrinterFileA(2, vorlage, 0, programm.druckerll));
        m.llrueckgabe = short(ll.LlPrintWithBoxStart(2, vorlage, modus == 1 ? 256 : 2048, 2,
                                                     fenster, m.reportboxtext));
        // No job is open yet, so there is nothing to end; the flag is set after this test.
        if (m.llrueckgabe != llcode::ok) {
            startfehlerMelden(m.llrueckgabe, vorlage);
            return;
        }
        jobOffen = true;
        if (modus == 0) {
            m.llrueckgabe = short(ll.LlSetPrinterInPrinterFile(2, vorlage, 0, 0, 0));
        } else if (modus == 3) {
            // The dialog's targets need their file names and folder before the user chooses, hence
            // the order.
            dialogexporteSetzen(ll, titel);
            m.llrueckgabe =
                short(ll.LlPrintOptionsDialog(fenster, QStringLiteral("Choose printing options")));
        } else if (modus == 4 || modus == 5) {
            m.llrueckgabe = short(ll.LlPrintSetOptionString(2, format));
            const QList<QPair<QString, QString>> parameter = {
                {QStringLiteral("Export.File"), titel + u'.' + format},
                {QStringLiteral("Export.Path"),
                 anwendung::pfad(programm.programmpfad, QStringLiteral("Exporte"))},
                {QStringLiteral("Export.Quiet"), QStringLiteral("1")},
                {QStringLiteral("Export.ShowResult"), QStringLiteral("1")}};
            for (const auto& [schluessel, wert] : parameter)
                m.llrueckgabe = short(ll.LlXSetParameter(1, format, schluessel, wert));
        }
        // llrueckgabe holds the code of the last call above: in mode 3 that of the dialog, which
        // the user may have cancelled. In mode 1 it is still the ok of the start.
        if (m.llrueckgabe == llcode::abgebrochen) {
            ll.LlPrintEnd(0);
            return;
        }
        // The control reads the rows itself as its pages need them, or the rows are printed here.
        if (ll.zeilenUebergeben(zeilenVonDatLL1(ll)) != llcode::ok) {
            // Goes back to the first row, as the loop below runs from the current position to the
            // end.
            rs.moveFirst();
            ll.LlPrint();
            // Keeps the divisor of the progress at 1 or more.
            const int anzahl = qMax(1, rs.recordCount());
            while (!rs.eof()) {
                // The position counts from 0: at position 4 of 20 rows the bar shows (4 + 1) * 100
                // / 20 = 25 percent.
                m.llrueckgabe =
                    short(ll.LlPrintSetBoxText(QStringLiteral("Printing invoice"),
                                               (rs.absolutePosition() + 1) * 100 / anzahl));
                // Declares the current row anew, and has to precede LlPrintFields, which would
                // otherwise print the values of the row before.
                felderdefinieren(0, 1, ll);
                int code = ll.LlPrintFields();
                // On a full page LlPrint moves on and the same row is printed again, so the row is
                // not lost at the page break.
                while (code == llcode::seiteVoll) {
                    m.llrueckgabe = short(ll.LlPrint());
                    code = ll.LlPrintFields();
                }
                if (code == llcode::abgebrochen) {
                    m.llrueckgabe = llcode::abgebrochen;
                    ll.LlPrintEnd(0);
                    return;
                }
                rs.moveNext();
            }
            // The end of the list can need further pages, so the call is repeated until the page
            // is no longer full.
            do {
                m.llrueckgabe = short(ll.LlPrintFieldsEnd());
            } while (m.llrueckgabe == llcode::seiteVoll);
            if (m.llrueckgabe == llcode::abgebrochen) {
                ll.LlPrintEnd(0);
                return;
            }
        }
        // Cleared first, so that a Fehler in the steps below does not lead the handler to end the
        // job twice.
        jobOffen = false;
        m.llrueckgabe = short(ll.LlPrintEnd(0));
        ausgabeMelden(ll);
        // The preview is displayed after the job has ended, and its files are deleted once the
        // display call returns.
        if (modus == 0 || modus == 3) {
            m.llrueckgabe = short(ll.LlPreviewDisplay(vorlage, {}, fenster));
            m.llrueckgabe = short(ll.LlPreviewDeleteFiles(vorlage, {}));
        }
    } catch (const Fehler& fehler) {
        if (jobOffen) ll.LlPrintEnd(0);
        berichtfehlerMelden(fehler);
    }
}

void formularentwerfen(Berichtsteuerung& ll, QWidget* fenster) {
    Berichtsmodul& m = berichtsmodul();
    try {
        // Clears the earlier field declarations, so the designer offers the columns of the present
        // query. No print job is opened, hence the handler has none to end.
        ll.LlDefineFieldStart();
        m.datLL1.recordset().moveFirst();
        felderdefinieren(0, 1, ll);
        m.llrueckgabe =
            short(ll.LlDefineLayout(fenster, QStringLiteral("Design report"), 2, vorlagenpfad()));
    } catch (const Fehler& fehler) {
        berichtfehlerMelden(fehler);
    }
}

void comboaufklappen(QComboBox* liste, const QWidget* knopf) {
    // A hidden list still has to have a place for its popup. It is given the button's height and
    // top, with its right edge on the button's: for a button 20 wide whose right edge is at 300
    // and a list that wants 120, the width is 120 and the left edge 180. mapTo needs the list's
    // parent to be an ancestor of the button. A list that is not hidden keeps its place.
    if (liste->isHidden() && liste->parentWidget()) {
        const int breite = std::max(liste->sizeHint().width(), knopf->width());
        const QPoint rechtsOben = knopf->mapTo(liste->parentWidget(), QPoint(knopf->width(), 0));
        liste->setGeometry(rechtsOben.x() - breite, rechtsOben.y(), breite, knopf->height());
    }
    liste->showPopup();
}
