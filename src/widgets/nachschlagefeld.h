#pragma once

#include "platform/datenansicht.h"

#include <QComboBox>
#include <QDateTime>
#include <QPointer>
#include <functional>

class QStandardItemModel;

// A lookup combo: an editable combo box whose drop-down is a table of the rows of a data view,
// with column headers, read through a copy of the view's record set so that the open list never
// moves the view. The text is free; the program reads and sets it, and keeps the key of the
// chosen master row in the tag. The operator's typing is completed from the list field's column,
// and the list drops by itself; typing goes on into the text while it is dropped, and searches
// the list once the arrow keys have moved into it (characters within two seconds of each other
// extend the search). The wheel over the closed field chooses nothing and takes no focus. The old
// control's notifications are signals: text edited by the operator
// (never for text set by code), row chosen (with the row's bound value) followed by selection
// completed, key down (the key can be changed, 0 swallows it), mouse down with its button, focus
// gained and lost.
class Nachschlagefeld : public QComboBox {
    Q_OBJECT
public:
    struct Spalte {
        QString ueberschrift;
        QString datenfeld;
    };
    // The text a list cell shows for its value; the value as text when not set.
    using Zellentext = std::function<QString(int spalte, const QVariant& wert)>;

    explicit Nachschlagefeld(QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    void setText(const QString& text);
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    // Whether the operator is in the field: entered, and not left since (its dropped list is
    // part of it).
    bool drinnen() const { return m_drinnen; }
    // The background of the text portion, which shows where a value comes from.
    QColor hintergrund() const;
    void setHintergrund(const QColor& farbe);

    // The row source; the list is read anew each time the view is refreshed.
    void setRowSource(Datenansicht* ansicht);
    void setSpalten(const QList<Spalte>& spalten);
    // The column whose value a chosen row reports ("Lnummer").
    void setBoundColumn(const QString& datenfeld) { m_gebunden = datenfeld; }
    // The column, by header or data field, that typed text is completed from.
    const QString& listField() const { return m_listenfeld; }
    void setListField(const QString& feld);
    void setZellentext(Zellentext zellentext);

    // The list is read anew from the view when it is next needed: dropped, searched or completed
    // from; a dropped list at once. The text stays.
    void listeLesen();
    // The list's rows as the operator would see them dropped.
    const QAbstractItemModel* liste();
    void showPopup() override;
    void hidePopup() override;

signals:
    void textBearbeitet(const QString& text);
    void zeileGewaehlt(const QString& gebundenerWert);
    void auswahlAbgeschlossen();
    void tasteGedrueckt(int* taste);
    void maustaste(Qt::MouseButton knopf);
    void fokusErhalten();
    void fokusVerloren();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void wheelEvent(QWheelEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ergaenzen(const QString& text);
    void aufklappen();
    void listeDurchsuchen(const QString& zeichen);
    void zeileAktiviert(int zeile);
    void weitergeben(const QMouseEvent& druck);
    int spaltenindex(const QString& feld) const;

    QPointer<Datenansicht> m_ansicht;
    QMetaObject::Connection m_verbindung;
    QStandardItemModel* m_modell;
    void listeBereitstellen();
    void listeAufbauen();

    bool m_listeVeraltet = false;
    bool m_ausListe = false;
    bool m_loeschtaste = false;
    bool m_drinnen = false; // entered, and not left since
    bool m_inListe = false; // the arrow keys have moved into the dropped list
    QString m_suche;
    QDateTime m_letzteSuche;
    QList<Spalte> m_spalten;
    QString m_gebunden = QStringLiteral("Lnummer");
    QString m_listenfeld;
    Zellentext m_zellentext;
    QString m_tag;
};
