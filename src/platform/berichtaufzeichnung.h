/*
 * Lets code that drives a Berichtsteuerung run without a real report control and be examined
 * afterwards. A test scripts the answers, hands the object to that code and then reads the log.
 * Scripts and log are tied together by the operation's name as text, which is the method's own
 * name. letzteAusgabe is not overridden, so it returns the base class's empty Berichtausgabe.
 */
#pragma once

#include "platform/berichtsteuerung.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// A report control for tests: it records every call with its arguments and answers with
// scripted codes and texts (queued per operation, else the operation's standing answer, else 0
// or an empty text). LlPrintIsFieldUsed answers through a test of its own (every name by
// default).
class Berichtaufzeichnung : public Berichtsteuerung {
public:
    // One logged call; the arguments stand as text in the order of the parameters, without windows
    // and row suppliers.
    struct Aufruf {
        QString name;
        QStringList argumente;
    };

    // A reference to the live list: later calls extend it and leeren empties it, so copy it to
    // keep a state.
    const QList<Aufruf>& aufrufe() const { return m_aufrufe; }
    // The names of the calls, in order; with an operation, only its calls' arguments.
    QStringList namen() const;
    QList<QStringList> argumenteVon(const QString& operation) const;
    // Clears the log only; queued answers, standing codes and the field test stay in force.
    void leeren() { m_aufrufe.clear(); }

    // Codes are handed out in the order they were queued, one per call. The name has to be spelled
    // exactly like the method, as a misspelt one just fills a queue that no call reads.
    void codeEinreihen(const QString& operation, int code) { m_codes[operation].enqueue(code); }
    // Replaces an earlier standing code, including the preset one of zeilenUebergeben. Codes still
    // queued go first.
    void setStandardcode(const QString& operation, int code) { m_standard[operation] = code; }
    void textEinreihen(const QString& operation, const QString& text) {
        m_texte[operation].enqueue(text);
    }
    // Runs on each query, after the call is logged; an empty function brings back the default
    // answer.
    void setFeldVerwendet(std::function<bool(const QString&)> test) {
        m_verwendet = std::move(test);
    }

    int LlDefineFieldStart() override;
    int LlDefineFieldExt(const QString& name, const QString& inhalt, int typ) override;
    int LlDefineVariableExt(const QString& name, const QString& inhalt, int typ) override;
    int LlPrintIsFieldUsed(const QString& name) override;
    int LlDbAddTable(const QString& tabelle, const QString& anzeigename) override;
    int LlDbAddTableRelation(const QString& kind, const QString& eltern, const QString& relation,
                             const QString& anzeigename) override;
    int LlDbAddTableSortOrder(const QString& tabelle, const QString& kennung,
                              const QString& anzeigename) override;
    int LlSetPrinterInPrinterFile(int projekt, const QString& vorlage, int seite, int drucker,
                                  int einstellungen) override;
    int LlSetPrinterInPrinterFileA(int projekt, const QString& vorlage, int seite,
                                   const QString& drucker) override;
    int LlPrintWithBoxStart(int projekt, const QString& vorlage, int startoption, int boxart,
                            QWidget* fenster, const QString& boxtext) override;
    int LlPrintSetOptionString(int option, const QString& wert) override;
    QString LlPrintGetOptionString(int option) override;
    int LlXSetParameter(int art, const QString& ziel, const QString& schluessel,
                        const QString& wert) override;
    int LlPrintOptionsDialog(QWidget* fenster, const QString& titel) override;
    int LlPrint() override;
    int LlPrintSetBoxText(const QString& text, int prozent) override;
    int LlPrintFields() override;
    int LlPrintFieldsEnd() override;
    int LlPrintEnd(int option) override;
    // The caller prints the rows itself unless another code is set.
    int zeilenUebergeben(const Berichtszeilen& zeilen) override;
    int LlPrintDbGetRootTableCount() override;
    QString LlPrintDbGetCurrentTable(bool primaer) override;
    QString LlPrintDbGetCurrentTableSortOrder() override;
    QString LlPrintDbGetCurrentTableRelation() override;
    int LlPreviewDisplay(const QString& vorlage, const QString& pfad, QWidget* fenster) override;
    int LlPreviewDeleteFiles(const QString& vorlage, const QString& pfad) override;
    int LlDefineLayout(QWidget* fenster, const QString& titel, int projekt,
                       const QString& vorlage) override;

private:
    int code(const QString& operation, const QStringList& argumente);
    QString text(const QString& operation, const QStringList& argumente);

    QList<Aufruf> m_aufrufe;
    QHash<QString, QQueue<int>> m_codes;
    // Without this preset the fallback 0 would be llcode::ok, telling the caller that the control
    // took the rows, and the caller would not print them itself.
    QHash<QString, int> m_standard{{QStringLiteral("zeilenUebergeben"), llcode::selbstDrucken}};
    QHash<QString, QQueue<QString>> m_texte;
    std::function<bool(const QString&)> m_verwendet;
};
