/*
 * Most operations pass their name and arguments to code or text, which log the call and then
 * choose its answer; LlPrintIsFieldUsed logs for itself and asks m_verwendet. All calls land in
 * the one list m_aufrufe, so the order between different operations can be checked. Numbers are
 * logged as decimal text, while window pointers and row suppliers are left out.
 */
#include "platform/berichtaufzeichnung.h"

namespace {
QString n(int zahl) {
    return QString::number(zahl);
}
} // namespace

QStringList Berichtaufzeichnung::namen() const {
    QStringList ergebnis;
    for (const Aufruf& aufruf : m_aufrufe)
        ergebnis << aufruf.name;
    return ergebnis;
}

// The name must match exactly. A call without arguments adds an empty list, so the size of the
// result is the number of calls.
QList<QStringList> Berichtaufzeichnung::argumenteVon(const QString& operation) const {
    QList<QStringList> ergebnis;
    for (const Aufruf& aufruf : m_aufrufe) {
        if (aufruf.name == operation) ergebnis << aufruf.argumente;
    }
    return ergebnis;
}

// The call is logged before the answer is chosen, so calls answered with an error are logged too.
// With 0 and -998 queued and a standing code of -99, successive calls return 0, -998, -99 and then
// -99 each time.
int Berichtaufzeichnung::code(const QString& operation, const QStringList& argumente) {
    m_aufrufe.append({operation, argumente});
    // find leaves the hash as it is for an operation without a script. A used-up queue stays in
    // the hash, hence the check for empty before dequeue.
    auto warteschlange = m_codes.find(operation);
    if (warteschlange != m_codes.end() && !warteschlange->isEmpty())
        return warteschlange->dequeue();
    return m_standard.value(operation, 0);
}

// Works as code does, but without a standing answer: once the queue is used up, the text is empty
// again.
QString Berichtaufzeichnung::text(const QString& operation, const QStringList& argumente) {
    m_aufrufe.append({operation, argumente});
    auto warteschlange = m_texte.find(operation);
    if (warteschlange != m_texte.end() && !warteschlange->isEmpty())
        return warteschlange->dequeue();
    return {};
}

int Berichtaufzeichnung::LlDefineFieldStart() {
    return code(QStringLiteral("LlDefineFieldStart"), {});
}

int Berichtaufzeichnung::LlDefineFieldExt(const QString& name, const QString& inhalt, int typ) {
    return code(QStringLiteral("LlDefineFieldExt"), {name, inhalt, n(typ)});
}

int Berichtaufzeichnung::LlDefineVariableExt(const QString& name, const QString& inhalt, int typ) {
    return code(QStringLiteral("LlDefineVariableExt"), {name, inhalt, n(typ)});
}

// Bypasses code, so codes queued or set for this name have no effect. The condition covers the
// whole "or": without a test each name yields 1, otherwise the test decides.
int Berichtaufzeichnung::LlPrintIsFieldUsed(const QString& name) {
    m_aufrufe.append({QStringLiteral("LlPrintIsFieldUsed"), {name}});
    return !m_verwendet || m_verwendet(name) ? 1 : 0;
}

int Berichtaufzeichnung::LlDbAddTable(const QString& tabelle, const QString& anzeigename) {
    return code(QStringLiteral("LlDbAddTable"), {tabelle, anzeigename});
}

int Berichtaufzeichnung::LlDbAddTableRelation(const QString& kind, const QString& eltern,
                                              const QString& relation, const QString& anzeigename) {
    return code(QStringLiteral("LlDbAddTableRelation"), {kind, eltern, relation, anzeigename});
}

int Berichtaufzeichnung::LlDbAddTableSortOrder(const QString& tabelle, const QString& kennung,
                                               const QString& anzeigename) {
    return code(QStringLiteral("LlDbAddTableSortOrder"), {tabelle, kennung, anzeigename});
}

int Berichtaufzeichnung::LlSetPrinterInPrinterFile(int projekt, const QString& vorlage, int seite,
                                                   int drucker, int einstellungen) {
    return code(QStringLiteral("LlSetPrinterInPrinterFile"),
                {n(projekt), vorlage, n(seite), n(drucker), n(einstellungen)});
}

// Logged under its own name, apart from the call without the A, so a test can tell which of the
// two was used.
int Berichtaufzeichnung::LlSetPrinterInPrinterFileA(int projekt, const QString& vorlage, int seite,
                                                    const QString& drucker) {
    return code(QStringLiteral("LlSetPrinterInPrinterFileA"),
                {n(projekt), vorlage, n(seite), drucker});
}

// With the window left out, boxtext is argument 4 of the log, not 5.
int Berichtaufzeichnung::LlPrintWithBoxStart(int projekt, const QString& vorlage, int startoption,
                                             int boxart, QWidget*, const QString& boxtext) {
    return code(QStringLiteral("LlPrintWithBoxStart"),
                {n(projekt), vorlage, n(startoption), n(boxart), boxtext});
}

int Berichtaufzeichnung::LlPrintSetOptionString(int option, const QString& wert) {
    return code(QStringLiteral("LlPrintSetOptionString"), {n(option), wert});
}

QString Berichtaufzeichnung::LlPrintGetOptionString(int option) {
    return text(QStringLiteral("LlPrintGetOptionString"), {n(option)});
}

int Berichtaufzeichnung::LlXSetParameter(int art, const QString& ziel, const QString& schluessel,
                                         const QString& wert) {
    return code(QStringLiteral("LlXSetParameter"), {n(art), ziel, schluessel, wert});
}

// A queued llcode::abgebrochen (-99) plays the user cancelling the dialog.
int Berichtaufzeichnung::LlPrintOptionsDialog(QWidget*, const QString& titel) {
    return code(QStringLiteral("LlPrintOptionsDialog"), {titel});
}

int Berichtaufzeichnung::LlPrint() {
    return code(QStringLiteral("LlPrint"), {});
}

int Berichtaufzeichnung::LlPrintSetBoxText(const QString& text, int prozent) {
    return code(QStringLiteral("LlPrintSetBoxText"), {text, n(prozent)});
}

// Queue llcode::seiteVoll (-998) and then 0 to play a page break: the caller is expected to call
// LlPrint and output the same row again, which shows in the order of namen.
int Berichtaufzeichnung::LlPrintFields() {
    return code(QStringLiteral("LlPrintFields"), {});
}

int Berichtaufzeichnung::LlPrintFieldsEnd() {
    return code(QStringLiteral("LlPrintFieldsEnd"), {});
}

int Berichtaufzeichnung::LlPrintEnd(int option) {
    return code(QStringLiteral("LlPrintEnd"), {n(option)});
}

// The supplier is neither called nor kept, and the log holds the name alone. Even with a code of 0
// no row is declared from here.
int Berichtaufzeichnung::zeilenUebergeben(const Berichtszeilen&) {
    return code(QStringLiteral("zeilenUebergeben"), {});
}

int Berichtaufzeichnung::LlPrintDbGetRootTableCount() {
    return code(QStringLiteral("LlPrintDbGetRootTableCount"), {});
}

// The bool is logged as "1" or "0" through its conversion to int.
QString Berichtaufzeichnung::LlPrintDbGetCurrentTable(bool primaer) {
    return text(QStringLiteral("LlPrintDbGetCurrentTable"), {n(primaer)});
}

QString Berichtaufzeichnung::LlPrintDbGetCurrentTableSortOrder() {
    return text(QStringLiteral("LlPrintDbGetCurrentTableSortOrder"), {});
}

QString Berichtaufzeichnung::LlPrintDbGetCurrentTableRelation() {
    return text(QStringLiteral("LlPrintDbGetCurrentTableRelation"), {});
}

int Berichtaufzeichnung::LlPreviewDisplay(const QString& vorlage, const QString& pfad, QWidget*) {
    return code(QStringLiteral("LlPreviewDisplay"), {vorlage, pfad});
}

int Berichtaufzeichnung::LlPreviewDeleteFiles(const QString& vorlage, const QString& pfad) {
    return code(QStringLiteral("LlPreviewDeleteFiles"), {vorlage, pfad});
}

// The window comes first in the signature but is not logged, so titel is argument 0.
int Berichtaufzeichnung::LlDefineLayout(QWidget*, const QString& titel, int projekt,
                                        const QString& vorlage) {
    return code(QStringLiteral("LlDefineLayout"), {titel, n(projekt), vorlage});
}
