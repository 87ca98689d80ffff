#pragma once

#include "platform/datenansicht.h"

#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <functional>

class QLabel;
class QLineEdit;

// A data grid bound to a data view: it shows the rows of the view's record set in the columns it
// is given, each bound to a field of the record set, with a heading, a width and an optional
// formatter that shapes the display (the stored value stays as it is). The grid reads the record
// set anew whenever the view is refreshed, through a copy of its own, so the view's current row
// does not move; it shows the first rows at once and fetches the next ones as it scrolls towards
// its last row (model()->canFetchMore / fetchMore). A caption above the headings shows when it is
// not empty. The grid keeps the order in which the user selected rows. Footers under the columns,
// of as many text lines as the grid is set to show, belong to their column and move with it.
class Datengitter : public QTableView {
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
    };

    explicit Datengitter(QWidget* parent = nullptr);
    ~Datengitter() override;

    Datenansicht* datenansicht() const { return m_ansicht; }
    void setDatenansicht(Datenansicht* ansicht);

    void spalteHinzufuegen(const Spalte& spalte);
    int spaltenanzahl() const;
    const Spalte& spalte(int index) const;
    void setUeberschrift(int index, const QString& text);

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

    // Rows (0 for the first row shown) in the order the user selected them; a refresh empties it.
    QList<int> auswahlreihenfolge() const { return m_auswahl; }
    // Reads the view's record set again.
    void neuLesen();

    // Deletes the view's current record and drops its row; the next row becomes current, or the
    // last one when the deleted row was last. Raises the record set's errors.
    void aktuelleZeileLoeschen();

    // Lets the grid's current row lead the view's record set: a move to another row first asks
    // the view's validate, and when that cancels the grid goes back to the row the view stands
    // on, so both stay on the record left.
    void setDatensatzFuehren(bool fuehren) { m_fuehren = fuehren; }
    // The row showing the record set's row with the bookmark; -1 while it is not fetched.
    int zeileVon(int bookmark) const;

signals:
    // The user changed the text of a filter cell.
    void filterGeaendert(int spalte);

protected:
    void updateGeometries() override;

private:
    class Modell;
    class Fussleiste;

    void auswahlGeaendert(const QItemSelection& neu, const QItemSelection& alt);
    void aktuelleZeileGewechselt(const QModelIndex& neu);
    void filterfelderLegen();

    Modell* m_modell;
    QLabel* m_caption;
    Fussleiste* m_fussleiste;
    QWidget* m_filterleiste;
    QList<QLineEdit*> m_filterfelder;
    bool m_filterzeile = false;
    int m_fusszeilen = 0;
    QStringList m_fusstexte;
    QPointer<Datenansicht> m_ansicht;
    QMetaObject::Connection m_verbindung;
    QList<int> m_auswahl;
    bool m_geometrieLaeuft = false;
    bool m_fuehren = false;
    bool m_zurueck = false; // going back to the view's row after a refused move
};
