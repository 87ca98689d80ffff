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

    // Lines of the footers under the columns; 0 shows none.
    int fusszeilen() const { return m_fusszeilen; }
    void setFusszeilen(int zeilen);
    // The footer of the column at the index of its creation; lines are separated by line feeds.
    QString fusszeile(int index) const;
    void setFusszeile(int index, const QString& text);

    // The filter row under the headings: a text field per column, in its place, in which the
    // user types a filter; the grid only holds the texts and tells when one was edited.
    bool filterzeile() const;
    void setFilterzeile(bool an);
    QString filtertext(int index) const;
    void setFiltertext(int index, const QString& text);
    // The field of the column's filter, null without a filter row.
    QLineEdit* filterfeld(int index) const;

    // Rows (0 for the first row shown) in the order the user selected them; a refresh empties it.
    QList<int> auswahlreihenfolge() const { return m_auswahl; }
    // Reads the view's record set again.
    void neuLesen();

signals:
    void filterGeaendert(int index);

protected:
    void updateGeometries() override;

private:
    class Modell;
    class Fussleiste;
    class Filterleiste;

    void auswahlGeaendert(const QItemSelection& neu, const QItemSelection& alt);

    Modell* m_modell;
    QLabel* m_caption;
    Fussleiste* m_fussleiste;
    Filterleiste* m_filterleiste;
    int m_fusszeilen = 0;
    QStringList m_fusstexte;
    QPointer<Datenansicht> m_ansicht;
    QMetaObject::Connection m_verbindung;
    QList<int> m_auswahl;
    bool m_geometrieLaeuft = false;
};
