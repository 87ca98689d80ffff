#pragma once

#include "platform/fehler.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class Hintergrundabfrage;
class QWidget;

// Result codes of the report control that its callers act on.
namespace llcode {
constexpr int ok = 0;
constexpr int abgebrochen = -99;      // the user cancelled the dialog or aborted the job
constexpr int seiteVoll = -998;       // the page is full: call LlPrint and output the row again
constexpr int tabellenwechsel = -996; // the job moves on to another table
constexpr int selbstDrucken = -1;     // the caller prints the rows itself (zeilenUebergeben)
} // namespace llcode

// Types of declared fields and variables.
namespace lltyp {
constexpr int text = 0x10000000;
constexpr int zahl = 0x08000000;
constexpr int datum = 0x04000002; // content: the day number since 30.12.1899 as text
constexpr int boolean = 0x02000000;
} // namespace lltyp

// The marks of a paper that is not valid as its figures say (a weighing that is not Ok), declared
// by name. A row whose field `zeile` is not empty prints "* " before the figures of its summed
// columns, and its mark under the row in the text and beside it in the workbook; a table's sum
// line is followed by the variable `summe` with %1 the count of the marked rows it holds; the
// variable `papier` (lines apart by "\n") stands under the head of each page and of the text, and
// holds for one job.
namespace llvermerk {
inline constexpr char zeile[] = "Zeilenvermerk";
inline constexpr char summe[] = "Zeilenvermerke";
inline constexpr char papier[] = "Papiervermerk";
} // namespace llvermerk

// The count of a job's rows, the sums of its fields over all of them and the count of the rows
// that carry a mark.
struct Berichtsgesamt {
    int anzahl = 0;
    QVector<double> summen;
    int vermerkt = 0;
};

// A field that a sum line adds up, and the decimals its column prints: each row's value is added
// as it is printed, so that the printed sum equals the sum of the printed rows.
struct Summenfeld {
    QString feld;
    int stellen = -1; // -1: added as it is
};

// The rows of a job that the control reads itself: deklarieren(i) declares the fields of row i
// (from 0) with LlDefineFieldExt and is false when there is no such row; gesamt(felder) counts
// them and sums each named field over them without declaring them (a field that holds no numbers
// sums to 0), each row's value rounded to the field's decimals, and counts the rows it declares
// with a mark (llvermerk::zeile). A supplier may also count on a
// thread: gesamtNebenher starts what gesamt does and hands its result to `fertig` in the calling
// thread; ending the object it returns stops it, and `fertig` is not called after. It returns none
// when it cannot, and gesamt counts then.
struct Berichtszeilen {
    using Fertig = std::function<void(const Berichtsgesamt& gesamt)>;
    std::function<bool(int zeile)> deklarieren;
    std::function<Berichtsgesamt(const QList<Summenfeld>& felder)> gesamt;
    std::function<std::unique_ptr<Hintergrundabfrage>(const QList<Summenfeld>& felder,
                                                      Fertig fertig)>
        gesamtNebenher = {};
};

// What the end of the last job did with its output: the file of a file target (empty for the
// preview and a printer), the printer of the printer target, the cause when the output failed,
// and for a file the job asked to show, whether a desktop program opened it. A workbook names
// the cells whose text was longer than a cell holds and went in cut. A file that the system did
// not let be written keeps the system's error, and a text printer's port that failed its error (a
// Portfehler where it did not open), which the window says in the operator's language.
struct Berichtausgabe {
    QString datei;
    QString drucker;
    QString fehler;
    std::optional<Fehler> dateifehler;
    std::exception_ptr druckerfehler;
    QStringList gekuerzt;
    bool zeigen = false;
    bool angezeigt = false;
};

// The report control of a window: the operations through which the report glue declares its
// names, runs a print job row by row and opens the designer. Project kind 2 is a list report;
// the start options are 2048 (preview preset) and 256 (printer); the targets are "PRV", "PRN",
// "PDF", "XLS" and "TTY". Calls that a caller does not examine still return a code.
class Berichtsteuerung {
public:
    virtual ~Berichtsteuerung() = default;

    // Declarations: the field list restarts with LlDefineFieldStart; variables stay declared.
    virtual int LlDefineFieldStart() = 0;
    virtual int LlDefineFieldExt(const QString& name, const QString& inhalt, int typ) = 0;
    virtual int LlDefineVariableExt(const QString& name, const QString& inhalt, int typ) = 0;
    // Non-zero when the running template uses the name; a pattern ends in "*".
    virtual int LlPrintIsFieldUsed(const QString& name) = 0;
    virtual int LlDbAddTable(const QString& tabelle, const QString& anzeigename) = 0;
    virtual int LlDbAddTableRelation(const QString& kind, const QString& eltern,
                                     const QString& relation, const QString& anzeigename) = 0;
    virtual int LlDbAddTableSortOrder(const QString& tabelle, const QString& kennung,
                                      const QString& anzeigename) = 0;

    // The report printer into the template: the control's call with no printer, and the
    // library's call with a printer name.
    virtual int LlSetPrinterInPrinterFile(int projekt, const QString& vorlage, int seite,
                                          int drucker, int einstellungen) = 0;
    virtual int LlSetPrinterInPrinterFileA(int projekt, const QString& vorlage, int seite,
                                           const QString& drucker) = 0;

    // The print job.
    virtual int LlPrintWithBoxStart(int projekt, const QString& vorlage, int startoption,
                                    int boxart, QWidget* fenster, const QString& boxtext) = 0;
    virtual int LlPrintSetOptionString(int option, const QString& wert) = 0;
    virtual QString LlPrintGetOptionString(int option) = 0;
    virtual int LlXSetParameter(int art, const QString& ziel, const QString& schluessel,
                                const QString& wert) = 0;
    virtual int LlPrintOptionsDialog(QWidget* fenster, const QString& titel) = 0;
    virtual int LlPrint() = 0;
    virtual int LlPrintSetBoxText(const QString& text, int prozent) = 0;
    virtual int LlPrintFields() = 0;
    virtual int LlPrintFieldsEnd() = 0;
    virtual int LlPrintEnd(int option) = 0;
    // Hands the job's rows to the control in place of the caller's LlPrint, LlPrintFields and
    // LlPrintFieldsEnd: a preview reads the rows of the pages it shows, a printer or a PDF file
    // reads them page by page. The rows are read until LlPreviewDeleteFiles (a preview) or
    // LlPrintEnd. Returns ok when the control takes them, llcode::selbstDrucken when the caller
    // prints them itself.
    virtual int zeilenUebergeben(const Berichtszeilen& zeilen) = 0;
    virtual int LlPrintDbGetRootTableCount() = 0;
    virtual QString LlPrintDbGetCurrentTable(bool primaer) = 0;
    virtual QString LlPrintDbGetCurrentTableSortOrder() = 0;
    virtual QString LlPrintDbGetCurrentTableRelation() = 0;

    // The preview of the last job to the preview target, and its release.
    virtual int LlPreviewDisplay(const QString& vorlage, const QString& pfad, QWidget* fenster) = 0;
    virtual int LlPreviewDeleteFiles(const QString& vorlage, const QString& pfad) = 0;

    virtual int LlDefineLayout(QWidget* fenster, const QString& titel, int projekt,
                               const QString& vorlage) = 0;
    virtual Berichtausgabe letzteAusgabe() const { return {}; }
};
