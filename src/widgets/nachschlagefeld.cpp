#include "widgets/nachschlagefeld.h"

#include "frame/lesefehler.h"
#include "platform/fehler.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "widgets/ersatztaste.h"
#include "widgets/feldverlassen.h"

#include <QAbstractItemView>
#include <QApplication>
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
#include <QWheelEvent>
#include <QWindow>
#include <utility>

// The window system's way of a key to the window's shortcuts (QtGui exports it for QtTest, whose
// header declares it): true when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace {

constexpr int gebundeneRolle = Qt::UserRole + 1;
// Characters typed into the list within this time of each other extend its search.
constexpr qint64 suchpause = 2000;

QString zellwert(const QVariant& wert) {
    return wert.isNull() ? QString() : CStr(wert);
}

} // namespace

Nachschlagefeld::Nachschlagefeld(QWidget* parent)
    : QComboBox(parent), m_modell(new QStandardItemModel(this)) {
    setEditable(true);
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
    // The right button is the program's (a mass assignment): no edit menu comes after it, neither
    // the text's nor the one that the combo would open for its text.
    setContextMenuPolicy(Qt::PreventContextMenu);
    lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
    lineEdit()->installEventFilter(this);
    // The text is the operator's to type or to choose from the dropped list: the wheel over the
    // closed field neither enters it nor chooses a row (see wheelEvent).
    setFocusPolicy(Qt::StrongFocus);
    // The type-ahead narrows the list first; the text is completed from it, and it drops.
    connect(lineEdit(), &QLineEdit::textEdited, this, &Nachschlagefeld::textBearbeitet);
    connect(lineEdit(), &QLineEdit::textEdited, this, &Nachschlagefeld::ergaenzen);
    connect(lineEdit(), &QLineEdit::textEdited, this, &Nachschlagefeld::aufklappen);
    tabelle->installEventFilter(this);
    // The list's own window, which takes the presses outside it while it is dropped.
    tabelle->window()->installEventFilter(this);
    connect(this, qOverload<int>(&QComboBox::activated), this, &Nachschlagefeld::zeileAktiviert);
}

void Nachschlagefeld::setText(const QString& text) {
    QLineEdit* zeile = lineEdit();
    const QSignalBlocker sperre(zeile);
    // The text it holds, set again, would move the cursor to the end and back and paint the field
    // anew for each weighing shown. It is set again where that leaves something behind: the
    // operator's place in it, a selection, or typing that undo would bring back.
    const bool wieGesetzt = text == zeile->text() && !hasFocus() && !zeile->hasSelectedText() &&
                            !zeile->isUndoAvailable() && !zeile->isRedoAvailable();
    if (!wieGesetzt) setEditText(text);
    // A text wider than the field shows its start, the record's number, unless the user is at
    // work in it.
    if (!hasFocus()) zeile->setCursorPosition(0);
}

void Nachschlagefeld::setRowSource(Datenansicht* ansicht) {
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

void Nachschlagefeld::setListField(const QString& feld) {
    m_listenfeld = feld;
    const int spalte = spaltenindex(feld);
    if (spalte >= 0 && spalte != modelColumn()) {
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

int Nachschlagefeld::spaltenindex(const QString& feld) const {
    for (int i = 0; i < m_spalten.size(); ++i)
        if (m_spalten[i].ueberschrift.compare(feld, Qt::CaseInsensitive) == 0 ||
            m_spalten[i].datenfeld.compare(feld, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Nachschlagefeld::listeLesen() {
    // A list of thousands of rows costs more than the display of one weighing: it is read when
    // the operator uses it, not at every query of its view.
    m_listeVeraltet = true;
    if (view()->isVisible()) listeBereitstellen();
}

const QAbstractItemModel* Nachschlagefeld::liste() {
    listeBereitstellen();
    return m_modell;
}

void Nachschlagefeld::listeBereitstellen() {
    if (!m_listeVeraltet) return;
    m_listeVeraltet = false;
    listeAufbauen();
}

void Nachschlagefeld::listeAufbauen() {
    const QString text = currentText();
    const int position = lineEdit()->cursorPosition();
    const QSignalBlocker sperre(this);
    m_modell->clear();
    m_modell->setColumnCount(m_spalten.size());
    for (int i = 0; i < m_spalten.size(); ++i)
        m_modell->setHorizontalHeaderItem(i, new QStandardItem(m_spalten[i].ueberschrift));
    // The list is read as the operator types, drops or scrolls it: a row that cannot be read
    // ends it, and the error is told once the event loop is back.
    if (m_ansicht) {
        try {
            // A copy of its own: the view's current row is the chosen record and must not move.
            Datensatzgruppe zeilen = m_ansicht->recordset();
            if (zeilen.recordCount() > 0) {
                for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext()) {
                    // The row is read whole before its cells are made.
                    const QVariant gebunden = zeilen.field(m_gebunden);
                    QVariantList werte;
                    for (const Spalte& spalte : m_spalten)
                        werte << zeilen.field(spalte.datenfeld);
                    QList<QStandardItem*> zeile;
                    for (int i = 0; i < m_spalten.size(); ++i) {
                        const QVariant& wert = werte.at(i);
                        auto* zelle = new QStandardItem(m_zellentext ? m_zellentext(i, wert)
                                                                     : zellwert(wert));
                        zelle->setData(gebunden, gebundeneRolle);
                        if (istZahl(wert))
                            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                        zelle->setEditable(false);
                        zeile.append(zelle);
                    }
                    m_modell->appendRow(zeile);
                }
            }
        } catch (const Fehler& fehler) {
            lesefehlerMelden(m_ansicht->databaseName(), fehler);
        }
    }
    if (const int spalte = spaltenindex(m_listenfeld); spalte >= 0) setModelColumn(spalte);
    setCurrentIndex(-1);
    setText(text);
    lineEdit()->setCursorPosition(position);
    // A dropped list takes the height of its new rows, or closes when none are left.
    if (view()->isVisible()) {
        if (m_modell->rowCount() > 0)
            showPopup();
        else
            QComboBox::hidePopup();
    }
}

void Nachschlagefeld::ergaenzen(const QString& text) {
    listeBereitstellen();
    // Deleting completes nothing, so that Backspace takes away the completed part; nor does
    // typing inside the text.
    QLineEdit* zeile = lineEdit();
    const int spalte = spaltenindex(m_listenfeld);
    if (m_loeschtaste || text.isEmpty() || spalte < 0 || zeile->cursorPosition() != text.size())
        return;
    for (int i = 0; i < m_modell->rowCount(); ++i) {
        const QString wert = m_modell->index(i, spalte).data().toString();
        if (!wert.startsWith(text, Qt::CaseInsensitive)) continue;
        if (wert.size() > text.size()) {
            const QSignalBlocker sperre(zeile);
            zeile->setText(text + wert.mid(text.size()));
            zeile->setSelection(int(text.size()), int(wert.size() - text.size()));
        }
        return;
    }
}

void Nachschlagefeld::listeDurchsuchen(const QString& zeichen) {
    listeBereitstellen();
    const QDateTime jetzt = uhr::jetzt();
    m_suche = m_letzteSuche.isValid() && m_letzteSuche.msecsTo(jetzt) <= suchpause
                  ? m_suche + zeichen
                  : zeichen;
    m_letzteSuche = jetzt;
    const int spalte = modelColumn();
    for (int i = 0; i < m_modell->rowCount(); ++i)
        if (m_modell->index(i, spalte).data().toString().startsWith(m_suche, Qt::CaseInsensitive)) {
            view()->setCurrentIndex(m_modell->index(i, spalte));
            return;
        }
}

void Nachschlagefeld::aufklappen() {
    listeBereitstellen();
    if (!isVisible() || view()->isVisible() || m_modell->rowCount() == 0) return;
    // The text loses the focus to the list, and with it the completed part's selection.
    QLineEdit* zeile = lineEdit();
    const int anfang = zeile->selectionStart();
    const int laenge = int(zeile->selectedText().size());
    showPopup();
    if (anfang >= 0) zeile->setSelection(anfang, laenge);
}

void Nachschlagefeld::hidePopup() {
    // A row taken from the list closes it and is then reported; the combo also reports a typed
    // text that equals a row's text when the field is left, which is no choice of a row.
    m_ausListe = true;
    QComboBox::hidePopup();
    QTimer::singleShot(0, this, [this] { m_ausListe = false; });
}

void Nachschlagefeld::zeileAktiviert(int zeile) {
    listeBereitstellen();
    if (!m_ausListe) return;
    m_ausListe = false;
    const QVariant gebunden = m_modell->index(zeile, 0).data(gebundeneRolle);
    emit zeileGewaehlt(zellwert(gebunden));
    emit auswahlAbgeschlossen();
}

void Nachschlagefeld::showPopup() {
    listeBereitstellen();
    // The list is as wide as its columns' texts and headers need, at least as wide as the combo.
    auto* tabelle = static_cast<QTableView*>(view());
    int breite = 2 * tabelle->frameWidth() + tabelle->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < m_modell->columnCount(); ++i) {
        int spalte = tabelle->horizontalHeader()->sectionSizeHint(i);
        for (int zeile = 0; zeile < m_modell->rowCount(); ++zeile)
            spalte = qMax(spalte, tabelle->fontMetrics().horizontalAdvance(
                                      m_modell->index(zeile, i).data().toString()) +
                                      12);
        tabelle->setColumnWidth(i, spalte);
        breite += spalte;
    }
    tabelle->window()->setMinimumWidth(qMax(width(), breite));
    // No row is highlighted until the operator points at one or moves to it with the arrow keys:
    // Enter takes a highlighted row, else it is the text's.
    m_inListe = false;
    tabelle->setCurrentIndex({});
    QComboBox::showPopup();
    tabelle->setCurrentIndex({});
}

namespace {

bool verlaesstListe(int taste) {
    return taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Tab ||
           taste == Qt::Key_Backtab;
}

} // namespace

void Nachschlagefeld::keyPressEvent(QKeyEvent* ereignis) {
    if (view()->isVisible() && verlaesstListe(ereignis->key())) QComboBox::hidePopup();
    m_loeschtaste = ereignis->key() == Qt::Key_Backspace || ereignis->key() == Qt::Key_Delete;
    int taste = ereignis->key();
    emit tasteGedrueckt(&taste);
    if (taste == 0) {
        ereignis->accept();
        return;
    }
    if (taste != ereignis->key()) {
        // A handler that changed the key hands the combo the new one, a character as typed.
        QKeyEvent ersatz = ersatztaste(*ereignis, taste);
        QComboBox::keyPressEvent(&ersatz);
        ereignis->setAccepted(ersatz.isAccepted());
        return;
    }
    QComboBox::keyPressEvent(ereignis);
}

void Nachschlagefeld::wheelEvent(QWheelEvent* ereignis) {
    // Left to the widget around it (a list that scrolls), as a field without entries would.
    ereignis->ignore();
}

void Nachschlagefeld::mousePressEvent(QMouseEvent* ereignis) {
    emit maustaste(ereignis->button());
    if (ereignis->button() == Qt::LeftButton) QComboBox::mousePressEvent(ereignis);
}

void Nachschlagefeld::focusInEvent(QFocusEvent* ereignis) {
    QComboBox::focusInEvent(ereignis);
    // However the focus comes (a key, a click that also activates the window, a focus given back
    // while the window was inactive), it enters the field once; coming back from its own list or
    // from a dialog that did not leave the field is no new entry.
    if (std::exchange(m_drinnen, true)) return;
    emit fokusErhalten();
}

void Nachschlagefeld::focusOutEvent(QFocusEvent* ereignis) {
    QComboBox::focusOutEvent(ereignis);
    // The dropped list belongs to the field; it takes the focus with a reason of its own on some
    // platforms.
    const QWidget* neu = QApplication::focusWidget();
    if (neu && view()->window()->isAncestorOf(neu)) return;
    // A closing window takes the field with it: the next showing enters it anew.
    if (window()->isHidden()) {
        m_drinnen = false;
        return;
    }
    if (!verlaesstFeld(*this, *ereignis) || !std::exchange(m_drinnen, false)) return;
    emit fokusVerloren();
}

bool Nachschlagefeld::eventFilter(QObject* objekt, QEvent* ereignis) {
    // While the list is dropped the operator goes on typing into the text: the list keeps the
    // arrow keys and Esc, and Enter on a row it has highlighted; every other key goes to the
    // combo as if the list were closed. Once the arrow keys have moved into the list, characters
    // search it.
    if (objekt == view() && ereignis->type() == QEvent::KeyPress) {
        const auto* tastendruck = static_cast<QKeyEvent*>(ereignis);
        const int taste = tastendruck->key();
        switch (taste) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            m_inListe = true;
            return false;
        case Qt::Key_Escape:
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (view()->currentIndex().isValid()) return false;
            break;
        default:
            // An access key belongs to the window, as with the list closed: the list closes and
            // the key goes to the window's shortcuts; none of them types its letter.
            if ((tastendruck->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) ==
                    Qt::AltModifier &&
                !tastendruck->text().isEmpty()) {
                QComboBox::hidePopup();
                if (qt_sendShortcutOverrideEvent(lineEdit(), tastendruck->timestamp(), taste,
                                                 tastendruck->modifiers(), tastendruck->text(),
                                                 tastendruck->isAutoRepeat(),
                                                 ushort(tastendruck->count())))
                    return true;
            }
            if (m_inListe && !tastendruck->text().isEmpty() &&
                tastendruck->text().at(0).isPrint()) {
                listeDurchsuchen(tastendruck->text());
                return true;
            }
            break;
        }
        // A key that leaves the field closes the list first, as a completer's popup does: the
        // focus is back in the field, and its move on is the field's own way out.
        if (verlaesstListe(taste)) QComboBox::hidePopup();
        QCoreApplication::sendEvent(this, ereignis);
        return true;
    }
    if (objekt == view()->window() && ereignis->type() == QEvent::MouseButtonPress &&
        view()->window()->isVisible()) {
        auto* druck = static_cast<QMouseEvent*>(ereignis);
        if (!view()->window()->rect().contains(druck->position().toPoint())) {
            weitergeben(*druck);
            return true;
        }
    }
    if (objekt == lineEdit() && ereignis->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton knopf = static_cast<QMouseEvent*>(ereignis)->button();
        emit maustaste(knopf);
        if (knopf != Qt::LeftButton) return true;
    }
    return QComboBox::eventFilter(objekt, ereignis);
}

void Nachschlagefeld::weitergeben(const QMouseEvent& druck) {
    // A press beside the dropped list closes it and reaches what it was aimed at, a button or a
    // row of another list, as if the list had not been there: the user clicks once. The press
    // goes on at once, so that the release that follows finds it.
    QWidget* liste = view()->window();
    liste->setAttribute(Qt::WA_NoMouseReplay);
    const QPointF global = druck.globalPosition();
    QComboBox::hidePopup();
    QWidget* ziel = QApplication::widgetAt(global.toPoint());
    // The combo's own arrow closes the list and no more, as it opened it.
    if (ziel == this) return;
    QWindow* fenster = ziel ? ziel->window()->windowHandle() : nullptr;
    if (!fenster) return;
    QMouseEvent weiter(QEvent::MouseButtonPress, fenster->mapFromGlobal(global), global,
                       druck.button(), druck.buttons(), druck.modifiers(), druck.pointingDevice());
    QCoreApplication::sendEvent(fenster, &weiter);
}

#include "moc_nachschlagefeld.cpp"

QColor Nachschlagefeld::hintergrund() const {
    return palette().color(QPalette::Base);
}

void Nachschlagefeld::setHintergrund(const QColor& farbe) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, farbe);
    setPalette(palette);
}
