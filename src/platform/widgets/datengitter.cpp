/*
 * A table over the record set of a Datenansicht. The model keeps row positions and reads cell
 * values when the view asks for them, while a change of the grid's current row moves the view's
 * own record set to the same row. If the record set refuses, the grid goes back to the old row;
 * m_zurueck marks such moves so that they do not act on the record set again. The caption, filter
 * row and footers are child widgets in strips that updateGeometries cuts from the viewport
 * margins, and filter fields and footers follow the header's section positions.
 */
#include "platform/widgets/datengitter.h"

#include "platform/datenansicht.h"
#include "platform/fehler.h"
#include "platform/werte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

// The rows of the record set in the grid's columns, fetched batch by batch as the grid scrolls
// towards its last row. The model reads through a clone, so the view's own current row stays
// where it is; the values stay in the record set, the model keeps only each row's position.
class Datengitter::Modell : public QAbstractTableModel {
public:
    // Rows fetched at a time: a screenful and more, so that a short list is whole at once.
    static constexpr int stapel = 256;

    // Kept when lesen changes the record set. spaltenZuordnen has to run after each change here,
    // as m_spaltenindex runs parallel to it.
    QVector<Spalte> spalten;

    void lesen(Datenansicht* ansicht) {
        beginResetModel();
        m_positionen = {};
        m_leser = ansicht ? ansicht->recordset() : Datensatzgruppe();
        // naechsterStapel goes on from wherever m_leser stands, so reading has to begin at the
        // first row.
        if (!m_leser.bof()) m_leser.moveFirst();
        spaltenZuordnen();
        // The first batch is read inside the reset, so the view finds these rows at once and needs
        // no insert signals for them.
        m_positionen = naechsterStapel();
        endResetModel();
    }

    int rowCount(const QModelIndex& eltern) const override {
        return eltern.isValid() ? 0 : int(m_positionen.size());
    }
    int columnCount(const QModelIndex& eltern) const override {
        return eltern.isValid() ? 0 : int(spalten.size());
    }

    bool canFetchMore(const QModelIndex& eltern) const override {
        // The cursor of m_leser marks the next row to fetch; until it reaches the end there are
        // more rows.
        return !eltern.isValid() && !m_leser.eof();
    }

    void fetchMore(const QModelIndex& eltern) override {
        if (!canFetchMore(eltern)) return;
        const int anfang = int(m_positionen.size());
        // Read before beginInsertRows, which needs the count: 10 new rows after 256 are announced
        // as 256 to 265. The check above guarantees at least one row, so the range is not empty.
        const QVector<int> neu = naechsterStapel();
        beginInsertRows({}, anfang, anfang + int(neu.size()) - 1);
        m_positionen += neu;
        endInsertRows();
    }

    QVariant data(const QModelIndex& index, int rolle) const override {
        if (!index.isValid()) return {};
        // Addresses the row by its stored position and not through the cursor, which has to stay
        // at the next row to fetch.
        const QVariant wert =
            m_leser.wertAn(m_positionen[index.row()], m_spaltenindex[index.column()]);
        const Spalte& spalte = spalten[index.column()];
        if (rolle == Qt::DecorationRole && spalte.bild) return spalte.bild(wert);
        if (rolle != Qt::DisplayRole) return {};
        if (spalte.anzeige) return spalte.anzeige(wert);
        // CStr raises an error on Null, so Null is shown as empty text before it gets there. The
        // column's own `bild` and `anzeige` functions above do receive Null and have to cope with
        // it.
        return wert.isNull() ? QString() : CStr(wert);
    }

    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override {
        if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt < spalten.size())
            return spalten[abschnitt].ueberschrift;
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    }

    // Gives -1 for a row the model does not have.
    int position(int zeile) const { return m_positionen.value(zeile, -1); }
    // The reverse search through the fetched rows; a position not fetched yet gives -1 like an
    // unknown one.
    int zeile(int position) const { return int(m_positionen.indexOf(position)); }

    void ueberschriftGeaendert(int spalte) {
        emit headerDataChanged(Qt::Horizontal, spalte, spalte);
    }

    // The field index is found before endInsertColumns, because the view may ask for the new
    // column's data as soon as it learns of it.
    void spalteAngefuegt(const Spalte& spalte) {
        beginInsertColumns({}, int(spalten.size()), int(spalten.size()));
        spalten.append(spalte);
        spaltenZuordnen();
        endInsertColumns();
    }

private:
    // Each column's field in the record set, found once; a field the query does not have
    // (-1) stays empty.
    void spaltenZuordnen() {
        m_spaltenindex.clear();
        for (const Spalte& spalte : spalten)
            m_spaltenindex.append(m_leser.spaltenindex(spalte.datenfeld));
    }

    // Takes up to `stapel` rows and leaves the cursor on the first one not taken: 600 rows come as
    // 256, 256 and 88.
    QVector<int> naechsterStapel() {
        QVector<int> positionen;
        for (int n = 0; n < stapel && !m_leser.eof(); ++n) {
            positionen.append(m_leser.bookmark());
            m_leser.moveNext();
        }
        return positionen;
    }

    Datensatzgruppe m_leser;
    QVector<int> m_spaltenindex;
    QVector<int> m_positionen; // the record set's position of each row shown
};

// The strip of the footers, under the rows: each column's footer in its place, scrolled with the
// rows, numbers aligned to the right.
class Datengitter::Fussleiste : public QWidget {
public:
    explicit Fussleiste(Datengitter* gitter) : QWidget(gitter), m_gitter(gitter) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        const QHeaderView* kopf = m_gitter->horizontalHeader();
        // Runs over the texts and not the columns: m_fusstexte reaches only as far as the last
        // column given a footer.
        for (int spalte = 0; spalte < m_gitter->m_fusstexte.size(); ++spalte) {
            if (kopf->isSectionHidden(spalte)) continue;
            // The section's viewport position already includes scrolling and moved columns. It
            // fits here unchanged because the strip starts at the viewport's left edge.
            const QRect feld(kopf->sectionViewportPosition(spalte), 0, kopf->sectionSize(spalte),
                             height());
            maler.setPen(palette().color(QPalette::Mid));
            maler.drawLine(feld.topRight(), feld.bottomRight());
            maler.setPen(palette().color(QPalette::ButtonText));
            // The inset keeps the text off the separator line at the right edge.
            maler.drawText(feld.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                           m_gitter->m_fusstexte[spalte]);
        }
    }

private:
    Datengitter* m_gitter;
};

Datengitter::Datengitter(QWidget* parent)
    : QTableView(parent), m_modell(new Modell), m_caption(new QLabel(this)),
      m_fussleiste(new Fussleiste(this)), m_filterleiste(new QWidget(this)) {
    // setModel does not take ownership, so the grid becomes the parent and deletes the model.
    m_modell->setParent(this);
    setModel(m_modell);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Button);
    m_caption->hide();
    m_fussleiste->hide();
    m_filterleiste->hide();
    // Scrolling, resizing or moving a column shifts its section, and both strips have to follow.
    const auto fussleisteZeichnen = [this] {
        m_fussleiste->update();
        filterfelderLegen();
    };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_fussleiste, fussleisteZeichnen);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_fussleiste, fussleisteZeichnen);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_fussleiste, fussleisteZeichnen);
    // The selection model exists only since setModel above. Another setModel would bring a new one
    // without these two connections.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Datengitter::auswahlGeaendert);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Datengitter::aktuelleZeileGewechselt);
}

Datengitter::~Datengitter() = default;

void Datengitter::setDatenansicht(Datenansicht* ansicht) {
    // The former view must no longer trigger a reload here. With a null view neuLesen then empties
    // the grid.
    disconnect(m_verbindung);
    m_ansicht = ansicht;
    if (ansicht)
        m_verbindung = connect(ansicht, &Datenansicht::aktualisiert, this, &Datengitter::neuLesen);
    neuLesen();
}

void Datengitter::spalteHinzufuegen(const Spalte& spalte) {
    m_modell->spalteAngefuegt(spalte);
    auto* feld = new QLineEdit(m_filterleiste);
    // Column and filter field are appended together, so this is also the column's index;
    // filterfeld relies on that.
    const int index = int(m_filterfelder.size());
    // textEdited reports typing only, so setFiltertext changes a field without emitting
    // filterGeaendert.
    connect(feld, &QLineEdit::textEdited, this, [this, index] { emit filterGeaendert(index); });
    m_filterfelder.append(feld);
    if (spalte.breite > 0) setColumnWidth(int(m_modell->spalten.size()) - 1, spalte.breite);
    neuLesen();
}

int Datengitter::spaltenanzahl() const {
    return int(m_modell->spalten.size());
}

// Also the range check for the other accessors, which call it and ignore the result; a bad index
// throws before anything is changed.
const Datengitter::Spalte& Datengitter::spalte(int index) const {
    if (index < 0 || index >= m_modell->spalten.size())
        throw Fehler(fehlernummer::eigenschaftsindex);
    return m_modell->spalten[index];
}

void Datengitter::setUeberschrift(int index, const QString& text) {
    spalte(index);
    m_modell->spalten[index].ueberschrift = text;
    m_modell->ueberschriftGeaendert(index);
}

QString Datengitter::caption() const {
    return m_caption->text();
}

void Datengitter::setCaption(const QString& text) {
    m_caption->setText(text);
    m_caption->setVisible(!text.isEmpty());
    updateGeometries();
}

void Datengitter::setFilterzeile(bool an) {
    m_filterzeile = an;
    m_filterleiste->setVisible(an);
    updateGeometries();
}

QString Datengitter::filtertext(int index) const {
    return filterfeld(index)->text();
}

void Datengitter::setFiltertext(int index, const QString& text) {
    filterfeld(index)->setText(text);
}

QLineEdit* Datengitter::filterfeld(int index) const {
    spalte(index);
    return m_filterfelder[index];
}

bool Datengitter::filterzeileHatFokus() const {
    return m_filterzeile && m_filterleiste->isAncestorOf(QApplication::focusWidget());
}

void Datengitter::filterfelderLegen() {
    // Nothing to place while the row is off; updateGeometries calls this again once it is switched
    // on.
    if (!m_filterzeile) return;
    const QHeaderView* kopf = horizontalHeader();
    for (int spalte = 0; spalte < m_filterfelder.size(); ++spalte) {
        QLineEdit* feld = m_filterfelder[spalte];
        feld->setVisible(!kopf->isSectionHidden(spalte));
        feld->setGeometry(kopf->sectionViewportPosition(spalte), 0, kopf->sectionSize(spalte),
                          m_filterleiste->height());
    }
}

void Datengitter::setFusszeilen(int zeilen) {
    m_fusszeilen = zeilen;
    m_fussleiste->setVisible(zeilen > 0);
    updateGeometries();
}

QString Datengitter::fusszeile(int index) const {
    spalte(index);
    return index < m_fusstexte.size() ? m_fusstexte[index] : QString();
}

void Datengitter::setFusszeile(int index, const QString& text) {
    spalte(index);
    // Fills the gap with empty texts: a footer for column 3 on an empty list makes four entries.
    while (m_fusstexte.size() <= index)
        m_fusstexte.append(QString());
    m_fusstexte[index] = text;
    m_fussleiste->update();
}

void Datengitter::neuLesen() {
    // A model reset clears the selection without emitting selectionChanged, so the list of
    // selected rows has to be emptied here.
    m_auswahl.clear();
    m_modell->lesen(m_ansicht);
}

void Datengitter::aktuelleZeileLoeschen() {
    if (!m_ansicht) return;
    Datensatzgruppe& zeilen = m_ansicht->recordset();
    zeilen.deleteRecord();
    // Steps from the deleted row to the one after it. If the last row was deleted, this reaches
    // the end and the new last row is taken, provided one is left.
    zeilen.moveNext();
    if (zeilen.eof() && zeilen.recordCount() > 0) zeilen.moveLast();
    neuLesen();
    if (zeilen.hatAktuelleZeile()) {
        // The record set already stands on this row; the flag keeps aktuelleZeileGewechselt from
        // acting on the selection made here.
        const QScopedValueRollback zurueck(m_zurueck, true);
        selectRow(zeileVon(zeilen.bookmark()));
    }
}

int Datengitter::zeileVon(int bookmark) const {
    return m_modell->zeile(bookmark);
}

void Datengitter::aktuelleZeileGewechselt(const QModelIndex& neu) {
    // Nothing to do when the grid does not lead the record set, has no view, is setting the row
    // itself or has lost its current row, as after a reset.
    if (!m_fuehren || !m_ansicht || m_zurueck || !neu.isValid()) return;
    Datensatzgruppe& zeilen = m_ansicht->recordset();
    const int ziel = m_modell->position(neu.row());
    // Leaves the record set alone when it is on that row already, so setBookmark runs for a real
    // change only.
    if (ziel < 0 || (zeilen.hatAktuelleZeile() && zeilen.bookmark() == ziel)) return;
    try {
        zeilen.setBookmark(ziel);
    } catch (const Fehler&) {
        // setCurrentIndex calls this slot again from within itself; the flag ends that inner call
        // at once. It is restored on leaving the block, even through an exception.
        const QScopedValueRollback zurueck(m_zurueck, true);
        // Without a current row the -1 makes an invalid index, so no row is current or selected
        // afterwards.
        const int zeile = zeilen.hatAktuelleZeile() ? zeileVon(zeilen.bookmark()) : -1;
        selectionModel()->setCurrentIndex(model()->index(zeile, neu.column()),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    }
}

// Keeps m_auswahl in the order in which rows were selected; rows added by one change go in
// ascending. With row 5 selected, adding 2 to 4 gives 5, 2, 3, 4.
void Datengitter::auswahlGeaendert(const QItemSelection& neu, const QItemSelection& alt) {
    for (const QModelIndex& index : alt.indexes()) {
        // The change lists single cells, so the row is dropped only when it is no longer selected
        // as a whole.
        if (!selectionModel()->isRowSelected(index.row())) m_auswahl.removeAll(index.row());
    }
    QList<int> hinzu;
    for (const QModelIndex& index : neu.indexes()) {
        // A row comes once for each of its columns; both tests keep it from being entered twice.
        if (!m_auswahl.contains(index.row()) && !hinzu.contains(index.row()))
            hinzu.append(index.row());
    }
    std::sort(hinzu.begin(), hinzu.end());
    m_auswahl.append(hinzu);
}

void Datengitter::updateGeometries() {
    // Changing the viewport margins resizes the viewport and can lead back here; a nested run
    // would start the layout over halfway through.
    if (m_geometrieLaeuft) return;
    m_geometrieLaeuft = true;
    // Sets the margins afresh from the headers, so the strips below add to a clean start and do
    // not pile up from call to call. Their order matters: each block reads the margins the one
    // before it left.
    QTableView::updateGeometries();
    // isHidden tells whether the caption itself was hidden; isVisible would also be false while
    // the grid is not on screen yet.
    if (!m_caption->isHidden()) {
        // The caption takes a strip above the headings; everything else moves down by it.
        const int hoehe = m_caption->sizeHint().height();
        const QMargins raender = viewportMargins();
        setViewportMargins(raender.left(), raender.top() + hoehe, raender.right(),
                           raender.bottom());
        const QRect flaeche = viewport()->geometry();
        // The top margin before the caption was added is just the height of the headings. With
        // headings of 24 and a caption of 20, the new margin is 44 and the headings start 24 above
        // the viewport.
        const int kopfhoehe = raender.top();
        horizontalHeader()->setGeometry(flaeche.left(), flaeche.top() - kopfhoehe, flaeche.width(),
                                        kopfhoehe);
        verticalHeader()->setGeometry(flaeche.left() - raender.left(), flaeche.top(),
                                      raender.left(), flaeche.height());
        // The corner button is looked up among the direct children, so that buttons deeper down
        // are not taken for it.
        if (auto* ecke = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            ecke->setGeometry(flaeche.left() - raender.left(), flaeche.top() - kopfhoehe,
                              raender.left(), kopfhoehe);
        m_caption->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), hoehe);
    }
    if (m_filterzeile) {
        // The filter row takes a strip between the headings and the rows.
        const int hoehe = m_filterfelder.isEmpty() ? 0 : m_filterfelder[0]->sizeHint().height();
        const QMargins raender = viewportMargins();
        setViewportMargins(raender.left(), raender.top() + hoehe, raender.right(),
                           raender.bottom());
        const QRect flaeche = viewport()->geometry();
        // The top margin may include the caption by now, so the height is taken from the header
        // itself. With caption 20, headings 24 and filter 22 the rows start at 66 and the headings
        // at 66 - 22 - 24 = 20, right below the caption.
        const int kopfhoehe = horizontalHeader()->height();
        horizontalHeader()->setGeometry(flaeche.left(), flaeche.top() - hoehe - kopfhoehe,
                                        flaeche.width(), kopfhoehe);
        m_filterleiste->setGeometry(flaeche.left(), flaeche.top() - hoehe, flaeche.width(), hoehe);
        filterfelderLegen();
    }
    if (m_fusszeilen > 0) {
        // The footers take a strip under the rows, above the horizontal scroll bar.
        const int hoehe = fontMetrics().lineSpacing() * m_fusszeilen + 4;
        const QMargins raender = viewportMargins();
        setViewportMargins(raender.left(), raender.top(), raender.right(), hoehe);
        const QRect flaeche = viewport()->geometry();
        // QRect::bottom is the last row of pixels inside the rectangle, so the strip starts one
        // below it.
        m_fussleiste->setGeometry(flaeche.left(), flaeche.bottom() + 1, flaeche.width(), hoehe);
    }
    m_geometrieLaeuft = false;
}

#include "moc_datengitter.cpp"
