#pragma once

#include "platform/datenansicht.h"

#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <functional>

class QHeaderView;
class QLabel;
class QLineEdit;
class QTimer;

// A data grid bound to a data view: it shows the rows of the view's record set in the columns it
// is given, each bound to a field of the record set, with a heading, a width and an optional
// formatter that shapes the display (the stored value stays as it is). The grid reads the record
// set anew whenever the view is refreshed, through a copy of its own, so the view's current row
// does not move; it shows the first rows at once and fetches the next ones as it scrolls towards
// its last row (model()->canFetchMore / fetchMore). The grid keeps the order in which the user
// selected rows.
// It is laid out as a column: a caption that shows when it is not empty, a plain table (with an
// optional filter row as a band of its headings) and footers under the columns, of as many text
// lines as the grid is set to show, that belong to their column and move with it. The table alone
// sizes its scroll range: nothing around it takes a share of its area.
// The grid's current row may lead the view's (setDatensatzFuehren); a move of the view that the
// grid did not lead highlights the view's row alone. When the view moves far beyond the rows
// fetched, the grid fetches up to its row a share at a time between the events, so that a long
// list keeps no timer waiting, and stands on it when there; meanwhile no row is highlighted and
// the rows do not paint. Past the view's row it reads a batch on, the rest as it scrolls there.
// After a long way the table holds the rows around the view's row alone (its row numbers count
// from there): the rows above join it a batch at a time as the grid goes up to them (Up, PgUp,
// the scroll bar's start), and Ctrl+Home or the bar taken to its start goes to the view's first
// row, as Ctrl+End and the bar's end go to its last. A column may be editable, as a check box or
// with a list of values to pick from; a changed cell is written through the view into its row at
// once, with notifications before and after.
class Datengitter : public QWidget {
    Q_OBJECT
public:
    using Anzeige = std::function<QString(const QVariant& wert)>;
    using Bild = std::function<QPixmap(const QVariant& wert)>;
    struct Spalte {
        QString datenfeld;
        QString ueberschrift;
        int breite = 0;  // pixels, 0 for the default width
        Anzeige anzeige; // empty: the value as text
        Bild bild = {};  // a picture for the value, shown in front of its text
        bool bearbeitbar = false;
        // Stored values with their texts: the cell shows the text and offers the list.
        QList<std::pair<QVariant, QString>> werteliste = {};
        bool kontrollkaestchen = false; // a check box, ticked for 1 and clear for 0
    };

    explicit Datengitter(QWidget* parent = nullptr);
    ~Datengitter() override;

    Datenansicht* datenansicht() const { return m_ansicht; }
    void setDatenansicht(Datenansicht* ansicht);

    void spalteHinzufuegen(const Spalte& spalte);
    int spaltenanzahl() const;
    const Spalte& spalte(int index) const;
    void setUeberschrift(int index, const QString& text);
    void setWerteliste(int index, const QList<std::pair<QVariant, QString>>& werteliste);

    QString caption() const;
    void setCaption(const QString& text);

    // The filter row between the headings and the rows: one text cell per column, kept as typed
    // when the view is refreshed, so typing goes on in the cell after each requery.
    bool filterzeile() const { return m_filterzeile; }
    void setFilterzeile(bool an);
    QString filtertext(int index) const;
    void setFiltertext(int index, const QString& text);
    QLineEdit* filterfeld(int index) const;
    bool filterzeileHatFokus() const;

    // Lines of the footers under the columns; 0 shows none.
    int fusszeilen() const { return m_fusszeilen; }
    void setFusszeilen(int zeilen);
    // The footer of the column at the index of its creation; lines are separated by line feeds.
    QString fusszeile(int index) const;
    void setFusszeile(int index, const QString& text);

    // The bookmarks of the rows in the order the user selected them; a refresh empties it.
    QList<int> auswahlreihenfolge() const { return m_auswahl; }
    // Reads the view's record set again.
    void neuLesen();

    // The stored value of a cell, as the record set holds it now.
    QVariant wert(int zeile, int spalte) const;

    // The table of the headings and rows, which takes the focus for the grid.
    QTableView* tabelle() const;
    QAbstractItemModel* model() const;
    QItemSelectionModel* selectionModel() const;
    QHeaderView* horizontalHeader() const;
    QWidget* viewport() const;
    QModelIndex currentIndex() const;
    void setCurrentIndex(const QModelIndex& index);
    void selectRow(int zeile);
    void setColumnWidth(int spalte, int breite);
    // Widens the column where needed, so that each line of the text shows whole in its cells and
    // its footer, in the grid's font; a wider column stays as it is.
    void breiteFuerText(int spalte, const QString& text);
    // Widens each column whose heading is wider than it (a column gets this when it is added and
    // when its heading changes; a stored layout may have narrowed it since).
    void ueberschriftenEinpassen();

    // While on, no cell can be changed.
    bool nurLesen() const { return m_nurLesen; }
    void setNurLesen(bool nurLesen) { m_nurLesen = nurLesen; }

    // Deletes the view's current record and drops its row; the next row becomes current, or the
    // last one when the deleted row was last. Raises the record set's errors.
    void aktuelleZeileLoeschen();

    // Lets the grid's current row lead the view's record set: a move to another row first asks
    // the view's validate, and when that cancels the grid goes back to the row the view stands
    // on, so both stay on the record left; a move of the view moves the grid and highlights its
    // row alone. A row deleted elsewhere leaves the grid without moving the view.
    void setDatensatzFuehren(bool fuehren) { m_fuehren = fuehren; }
    // Who takes an operator's change that met another program's lock, with the row's key, the
    // data field and the value: without one that error is shown as any other. The change is not
    // written; the view's row keeps its stored value.
    using Beisperre =
        std::function<void(qint64 schluessel, const QString& feld, const QVariant& wert)>;
    void setBeiSperre(Beisperre beiSperre) { m_beiSperre = std::move(beiSperre); }
    // Who knows the count of the rows the view's query gives now (-1 while it does not): with
    // it, End places the last row from the end of the order's index, without reading the keys
    // before it (Datensatzgruppe::endePlatzieren).
    void setAnzahlQuelle(std::function<int()> anzahl) { m_anzahlQuelle = std::move(anzahl); }
    // While on, the rows' area ends under the last row it shows whole, and no row is cut at the
    // bottom edge; the space left stays empty.
    void setGanzeZeilen(bool ganze) { m_ganzeZeilen = ganze; }
    // The row showing the record set's row with the bookmark; -1 while it is not fetched, or
    // stands above the table's rows.
    int zeileVon(int bookmark) const;
    // The record set's bookmark of the row shown; -1 for a row not shown. A row deleted by
    // any writer leaves the grid but keeps its place in the record set, so the two differ.
    int bookmarkVon(int zeile) const;

signals:
    // Before an operator's change of a cell is written.
    void vorAenderung(int spalte);
    // Then, still before the write: a handler that sets abbrechen keeps the row as stored, and
    // the cell shows the stored value again.
    void vorSpeichern(int spalte, const QVariant& neu, bool* abbrechen);
    // After the changed value has been written into the view's current row.
    void nachAenderung(int spalte);
    // After the changed row has been stored.
    void nachAktualisierung();
    // The user changed the text of a filter cell.
    void filterGeaendert(int spalte);
    // The view refused to go to the row the user chose (its record set's bookmark): the grid
    // stays on the view's row.
    void zeilenwechselAbgelehnt(int bookmark);
    void clicked(const QModelIndex& index);
    void doubleClicked(const QModelIndex& index);

private:
    class Modell;
    class Tabelle;
    class Kopfleiste;
    class Fussleiste;
    class Werteauswahl;

    void zeileGewechselt(const QModelIndex& neu, const QModelIndex& alt);
    // The first and last row on the screen; none (an empty range) while the grid is hidden.
    std::pair<int, int> gezeigteZeilen() const;
    // A row that the view refused to take stays unselected: the selection is the current row.
    void nachAblehnungWaehlen();

    void auswahlGeaendert(const QItemSelection& neu, const QItemSelection& alt);
    // The grid stands on the view's current row, without moving the view.
    void ansichtGefolgt();
    // Selects the current row alone.
    void aktuelleZeileWaehlen();
    // Ctrl+End: the view goes to its last row, which the grid selects once it has fetched it;
    // false when the grid does not lead a view.
    bool zurLetztenZeile();
    // Ctrl+Home where the table holds the rows around a row far down: the view goes to its first
    // row, and the table moves there; false where the table holds the list's first row.
    bool zurErstenZeile();
    // The rows above the table's first join it a batch at a time, while that row is within a
    // page of the screen's top or of the current row.
    void obenNachholen();
    // Writes a changed cell through the view; false when the write failed.
    bool zelleSchreiben(int zeile, int spalte, const QVariant& wert);
    void filterfelderLegen();
    void ueberschriftEinpassen(int spalte);

    Modell* m_modell;
    QLabel* m_caption;
    Tabelle* m_tabelle;
    Kopfleiste* m_kopf;
    Fussleiste* m_fussleiste;
    QTimer* m_nachholen;      // fetches on towards the view's row, after the events waiting
    bool m_zumEnde = false;   // the scroll bar's slider was dragged to its end
    bool m_zumAnfang = false; // and to its start
    QList<QLineEdit*> m_filterfelder;
    bool m_filterzeile = false;
    bool m_ganzeZeilen = false;
    int m_fusszeilen = 0;
    QStringList m_fusstexte;
    QPointer<Datenansicht> m_ansicht;
    QMetaObject::Connection m_verbindung;
    QMetaObject::Connection m_folgen;
    QMetaObject::Connection m_angefuegt;
    bool m_folgt = false;
    bool m_abgelehnt = false;
    bool m_fuehrt = false; // the view moves to the grid's current row
    bool m_nurLesen = false;
    QList<int> m_auswahl;
    bool m_fuehren = false;
    std::function<int()> m_anzahlQuelle;
    Beisperre m_beiSperre;
};
