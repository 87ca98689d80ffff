#pragma once

#include "platform/berichtsteuerung.h"
#include "platform/berichtvorlage.h"
#include "platform/seitenmodell.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Hintergrundabfrage;
class QProgressDialog;
class Vorschaufenster;

// The report layer: runs templates of Berichtvorlage row by row into pages (preview, printer,
// PDF), a workbook (the target "XLS": an .xlsx workbook, whatever the file is called) or
// fixed-width ASCII text with CR LF (the target "TTY", to a file for "FILE:" or to a serial
// port of kelon.ini's [Ports] for "COMn:"). Export parameters are kept per target, so that the
// target chosen in the print-options dialog finds its own file name. A row that no longer fits on
// the page gives -998 and is placed after LlPrint has begun the next page. Each table of the
// template is a root table; ending one that has a successor gives -996. The progress box's cancel
// button makes the next row -99. The preview of the last job is kept, by template, until it is
// deleted. Rows handed over with zeilenUebergeben are read as pages need them: a preview builds
// the pages it shows, a printer or a PDF file gets one page after the other, each built, drawn
// and let go; the page breaks are laid out from the count of the rows and the sum line is taken
// from their sums, both asked for once, without reading the rows.
class Berichtmaschine : public Berichtsteuerung {
public:
    Berichtmaschine();
    ~Berichtmaschine() override;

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
    int zeilenUebergeben(const Berichtszeilen& zeilen) override;
    int LlPrintDbGetRootTableCount() override;
    QString LlPrintDbGetCurrentTable(bool primaer) override;
    QString LlPrintDbGetCurrentTableSortOrder() override;
    QString LlPrintDbGetCurrentTableRelation() override;
    int LlPreviewDisplay(const QString& vorlage, const QString& pfad, QWidget* fenster) override;
    int LlPreviewDeleteFiles(const QString& vorlage, const QString& pfad) override;
    int LlDefineLayout(QWidget* fenster, const QString& titel, int projekt,
                       const QString& vorlage) override;
    Berichtausgabe letzteAusgabe() const override { return m_ausgabe; }

    // What gives every preview window shown here the user's texts; none keeps their own.
    static void setVorschaubeschriftung(std::function<void(Vorschaufenster&)> beschriftung);

    // The kept preview of a template (empty when none), and a cancel as from the progress box.
    const Seitenfolge* vorschau(const QString& vorlage) const;
    void abbrechen() { m_abgebrochen = true; }

    // Codes of failures that callers may show.
    static constexpr int fehlerVorlage = -1001; // the template cannot be read
    static constexpr int fehlerAusgabe = -1002; // the output cannot be written
    static constexpr int fehlerKeinJob = -1003;

    // The pages built from handed-over rows so far.
    int gebauteSeiten() const { return m_gebauteSeiten; }

private:
    struct Wert {
        QString inhalt;
        int typ = lltyp::text;
    };
    // A printed cell: its text and, in a numeric column, its number for the workbook and sums,
    // in a date column its day.
    struct Zelle {
        QString text;
        std::optional<double> zahl = {};
        std::optional<QDate> datum = {};
    };
    // A row's cells and its mark (llvermerk::zeile), empty for a valid row.
    struct Zeile : QVector<Zelle> {
        QString vermerk;
    };
    // Where a page of handed-over rows begins: at a row of a table, or at the end of the rows
    // (the sum line and what follows it).
    struct Anfang {
        int zeile = 0;
        int tabelle = 0;
        bool ende = false;
    };
    class Listenseiten;
    const Berichttabelle* tabelle() const;
    Zelle zelle(const Berichtspalte& spalte) const;
    QString platzhalterErsetzen(const QString& zeile) const;
    void seitenkopf();
    void tabellenkopf();
    int zeilenhoehe() const;
    bool passt(int hoehe) const;
    void zeileSetzen(const Zeile& zeile, bool fett);
    void schreiben(const QRect& rechteck, const QString& text, double punkt, bool fett,
                   Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter,
                   Einpassen art = Einpassen::woerter);
    void linie(int y);
    int zeilePlatzieren(bool summieren);
    int tabelleBeenden();
    std::optional<Anfang> seiteSetzen(const Anfang& ab);
    QList<Summenfeld> summenfelder() const;
    void gesamtLesen();
    void gesamtUebernehmen(const Berichtsgesamt& gesamt);
    void anfaengeVervollstaendigen();
    QList<Seitenelement> seiteBauen(int index);
    int aufgeschobeneSeitenzahl();
    // Counts the rows on a thread when their supplier can, lays out the pages then and calls
    // `gezaehlt` (and whoever else waits for that count); otherwise here and now.
    void nebenherZaehlen(std::function<void()> gezaehlt);
    void lieferungBeenden();
    const Seitenfolge& ausgabeseiten() const;
    std::function<bool(int seite)> seitenfortschritt();
    static Zeile kopfzeile(const Berichttabelle& tabelle);
    Zeile summenzeile(int tabelle) const;
    QString vermerk(const char* name, bool variable) const;
    QString summenhinweis(int tabelle) const;
    QList<int> ttyBreiten(const Berichttabelle& tabelle, const QList<Zeile>& zeilen) const;
    bool ausgeben();
    bool dateiAusgeben();
    // A file that the system did not let be written: its error is kept for the window. False.
    bool dateifehler(const Fehler& fehler);
    bool xlsSchreiben(const QString& datei, QStringList& gekuerzt) const;
    QString ttyText() const;
    QString ttyAusgeben(const QString& datei);
    QString parameter(const QString& schluessel) const;

    QHash<QString, Wert> m_felder;
    QHash<QString, Wert> m_variablen;
    QStringList m_deklariert; // field names in order of declaration, for the designer

    // The running job.
    bool m_job = false;
    bool m_abgebrochen = false;
    QString m_vorlagenpfad;
    Berichtvorlage m_vorlage;
    QStringList m_verwendet;
    QString m_ziel;
    QString m_drucker;
    QHash<std::pair<QString, QString>, QString> m_parameter; // by target and key
    Berichtausgabe m_ausgabe;
    int m_tabelle = 0;
    Seitenmodell m_seiten;
    int m_seitennummer = 0;
    int m_y = 0;
    bool m_seiteOffen = false;
    // Per table: its formatted rows and its sum line, for the workbook and the text.
    QList<QList<Zeile>> m_zeilen;
    QList<QVector<double>> m_summen;
    QVector<int> m_vermerkt; // per table: its marked rows
    QStringList m_papiervermerk;
    QPointer<QProgressDialog> m_box;

    // Handed-over rows: where each page begins as far as known, whether that is every page, their
    // count (-1 until asked for with their sums), the last pages built; while laying out, no row
    // is read and nothing drawn.
    Berichtszeilen m_lieferung;
    std::shared_ptr<Listenseiten> m_folge;
    QVector<Anfang> m_anfaenge;
    bool m_alleAnfaenge = false;
    int m_zeilenzahl = -1;
    bool m_trocken = false;
    QList<std::pair<int, QList<Seitenelement>>> m_gebaut;
    // The count on a thread and who waits for it; it ends before the rows it counts.
    std::unique_ptr<Hintergrundabfrage> m_zaehlung;
    QList<std::function<void()>> m_gezaehlt;
    int m_gebauteSeiten = 0;

    QHash<QString, std::shared_ptr<const Seitenfolge>> m_vorschauen;
};
