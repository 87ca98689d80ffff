/*
 * Fills an editable combo box with a table of several columns read from a data view, and keeps its
 * text apart from the choice of a row. A new row source, new columns, a new cell formatter or a
 * refresh of the view rebuilds the list through listeLesen, which preserves the text and the
 * cursor. Cells carry the key of their row, so a choice is reported by key, not by text. An
 * activated row counts only shortly after hidePopup, which m_ausListe records. Keys, mouse buttons
 * and focus changes go out as signals.
 */
#include "platform/widgets/nachschlagefeld.h"

#include "platform/werte.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {

// The role under which a cell holds its row's key, beside the text it displays.
constexpr int gebundeneRolle = Qt::UserRole + 1;

QString zellwert(const QVariant& wert) {
    return wert.isNull() ? QString() : CStr(wert);
}

} // namespace

Nachschlagefeld::Nachschlagefeld(QWidget* parent)
    : QComboBox(parent), m_modell(new QStandardItemModel(this)) {
    setEditable(true);
    // Typed text must not become a row of the model, whose rows mirror the record set.
    setInsertPolicy(QComboBox::NoInsert);
    setModel(m_modell);
    auto* tabelle = new QTableView(this);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle->verticalHeader()->hide();
    tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabelle->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    tabelle->horizontalHeader()->setStretchLastSection(true);
    tabelle->setShowGrid(false);
    tabelle->setMouseTracking(true);
    setView(tabelle);
    setMaxVisibleItems(16);
    // The completion belongs to the text alone: the combo's own completer would report a
    // completed text as a chosen row when the field is left.
    setCompleter(nullptr);
    m_ergaenzung = new QCompleter(m_modell, this);
    m_ergaenzung->setCompletionMode(QCompleter::InlineCompletion);
    m_ergaenzung->setCaseSensitivity(Qt::CaseInsensitive);
    lineEdit()->setCompleter(m_ergaenzung);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->installEventFilter(this);
    // textEdited reports the user's typing only, not text set by the program.
    connect(lineEdit(), &QLineEdit::textEdited, this, &Nachschlagefeld::textBearbeitet);
    connect(this, qOverload<int>(&QComboBox::activated), this, &Nachschlagefeld::zeileAktiviert);
}

// With the line edit's signals blocked, the combo does not hear of the change and so reports none
// for text set by the program.
void Nachschlagefeld::setText(const QString& text) {
    const QSignalBlocker sperre(lineEdit());
    setEditText(text);
}

void Nachschlagefeld::setRowSource(Datenansicht* ansicht) {
    // The former view must go first, or its refreshes would go on rebuilding the list. Without a
    // view the list keeps its headings but has no rows.
    disconnect(m_verbindung);
    m_ansicht = ansicht;
    if (ansicht)
        m_verbindung =
            connect(ansicht, &Datenansicht::aktualisiert, this, &Nachschlagefeld::listeLesen);
    listeLesen();
}

void Nachschlagefeld::setSpalten(const QList<Spalte>& spalten) {
    m_spalten = spalten;
    listeLesen();
}

// The name is kept even when no column matches yet; listeLesen looks it up again once the columns
// are there.
void Nachschlagefeld::setListField(const QString& feld) {
    m_listenfeld = feld;
    const int spalte = spaltenindex(feld);
    if (spalte >= 0) m_ergaenzung->setCompletionColumn(spalte);
    if (spalte >= 0 && spalte != modelColumn()) {
        // Changing the model column can replace the edit text with the current row's, so the text
        // is saved and put back.
        const QString text = currentText();
        const QSignalBlocker sperre(this);
        setModelColumn(spalte);
        setText(text);
    }
}

void Nachschlagefeld::setZellentext(Zellentext zellentext) {
    m_zellentext = std::move(zellentext);
    listeLesen();
}

// Matches a column by heading or by field name, ignoring case; the first match wins, and -1 means
// none.
int Nachschlagefeld::spaltenindex(const QString& feld) const {
    for (int i = 0; i < m_spalten.size(); ++i)
        if (m_spalten[i].ueberschrift.compare(feld, Qt::CaseInsensitive) == 0 ||
            m_spalten[i].datenfeld.compare(feld, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Rebuilds all rows and leaves none current, so a refresh neither chooses a row nor disturbs what
// is being typed.
void Nachschlagefeld::listeLesen() {
    const QString text = currentText();
    const int position = lineEdit()->cursorPosition();
    const QSignalBlocker sperre(this);
    // clear() also drops the headings and the column count, so both are set up again.
    m_modell->clear();
    m_modell->setColumnCount(m_spalten.size());
    for (int i = 0; i < m_spalten.size(); ++i)
        m_modell->setHorizontalHeaderItem(i, new QStandardItem(m_spalten[i].ueberschrift));
    if (m_ansicht) {
        // A copy of its own: the view's current row is the chosen record and must not move.
        Datensatzgruppe zeilen = m_ansicht->recordset();
        if (zeilen.recordCount() > 0) {
            for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext()) {
                QList<QStandardItem*> zeile;
                const QVariant gebunden = zeilen.field(m_gebunden);
                for (int i = 0; i < m_spalten.size(); ++i) {
                    const QVariant wert = zeilen.field(m_spalten[i].datenfeld);
                    auto* zelle =
                        new QStandardItem(m_zellentext ? m_zellentext(i, wert) : zellwert(wert));
                    // Every cell gets the key, so zeileAktiviert can read it from column 0
                    // whichever column is displayed.
                    zelle->setData(gebunden, gebundeneRolle);
                    zelle->setEditable(false);
                    zeile.append(zelle);
                }
                m_modell->appendRow(zeile);
            }
        }
    }
    if (const int spalte = spaltenindex(m_listenfeld); spalte >= 0) {
        setModelColumn(spalte);
        m_ergaenzung->setCompletionColumn(spalte);
    }
    // Clearing the current row empties the edit text, so the text is restored after it, and the
    // cursor last, because setting text moves it to the end.
    setCurrentIndex(-1);
    setText(text);
    lineEdit()->setCursorPosition(position);
}

void Nachschlagefeld::hidePopup() {
    // A row taken from the list closes it and is then reported; the combo also reports a typed
    // text that equals a row's text when the field is left, which is no choice of a row.
    m_ausListe = true;
    QComboBox::hidePopup();
    // Runs on the next pass of the event loop: a list closed without a choice must not let a later
    // activation count as one.
    QTimer::singleShot(0, this, [this] { m_ausListe = false; });
}

// Reports the key of a row taken from the list, an empty text for a Null key, and then that the
// choice is complete. Clearing the flag first lets one closing of the list report one choice at
// most.
void Nachschlagefeld::zeileAktiviert(int zeile) {
    if (!m_ausListe) return;
    m_ausListe = false;
    const QVariant gebunden = m_modell->index(zeile, 0).data(gebundeneRolle);
    emit zeileGewaehlt(zellwert(gebunden));
    emit auswahlAbgeschlossen();
}

void Nachschlagefeld::showPopup() {
    // The list is as wide as its columns' texts and headers need, at least as wide as the combo.
    auto* tabelle = static_cast<QTableView*>(view());
    int breite = 2 * tabelle->frameWidth() + tabelle->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < m_modell->columnCount(); ++i) {
        int spalte = tabelle->horizontalHeader()->sectionSizeHint(i);
        // A column takes the wider of its heading and its longest text plus 12 pixels: a heading
        // of 60 and a text of 80 give 92.
        for (int zeile = 0; zeile < m_modell->rowCount(); ++zeile)
            spalte = qMax(spalte, tabelle->fontMetrics().horizontalAdvance(
                                      m_modell->index(zeile, i).data().toString()) +
                                      12);
        tabelle->setColumnWidth(i, spalte);
        breite += spalte;
    }
    // The window is the popup around the table; its width has to be set before the list is shown.
    tabelle->window()->setMinimumWidth(qMax(width(), breite));
    QComboBox::showPopup();
}

// Listeners get the key code by pointer and must answer before emit returns, since the code lives
// on this stack. Setting it to 0 swallows the key; otherwise the event goes on unchanged.
void Nachschlagefeld::keyPressEvent(QKeyEvent* ereignis) {
    int taste = ereignis->key();
    emit tasteGedrueckt(&taste);
    if (taste == 0) {
        ereignis->accept();
        return;
    }
    QComboBox::keyPressEvent(ereignis);
}

void Nachschlagefeld::mousePressEvent(QMouseEvent* ereignis) {
    emit maustaste(ereignis->button());
    // Other buttons are only reported and do not open the list.
    if (ereignis->button() == Qt::LeftButton) QComboBox::mousePressEvent(ereignis);
}

void Nachschlagefeld::focusInEvent(QFocusEvent* ereignis) {
    QComboBox::focusInEvent(ereignis);
    // Focus coming back from the list or from another window is no new entry into the field.
    if (ereignis->reason() != Qt::PopupFocusReason &&
        ereignis->reason() != Qt::ActiveWindowFocusReason)
        emit fokusErhalten();
}

void Nachschlagefeld::focusOutEvent(QFocusEvent* ereignis) {
    QComboBox::focusOutEvent(ereignis);
    // Dropping the list or leaving for another window does not leave the field.
    if (ereignis->reason() != Qt::PopupFocusReason &&
        ereignis->reason() != Qt::ActiveWindowFocusReason)
        emit fokusVerloren();
}

// A press on the text lands on the line edit, not in mousePressEvent, so it is reported here;
// returning true keeps buttons other than the left from the line edit.
bool Nachschlagefeld::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == lineEdit() && ereignis->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton knopf = static_cast<QMouseEvent*>(ereignis)->button();
        emit maustaste(knopf);
        if (knopf != Qt::LeftButton) return true;
    }
    return QComboBox::eventFilter(objekt, ereignis);
}

#include "moc_nachschlagefeld.cpp"

QColor Nachschlagefeld::hintergrund() const {
    return palette().color(QPalette::Base);
}

// Changes a copy of the palette, so the other colours stay as they are.
void Nachschlagefeld::setHintergrund(const QColor& farbe) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, farbe);
    setPalette(palette);
}
