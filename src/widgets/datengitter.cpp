#include "widgets/datengitter.h"

#include "frame/lesefehler.h"
#include "platform/datenansicht.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/stellenfolge.h"
#include "platform/werte.h"
#include "platform/zeilenquelle.h"
#include "platform/zeilenspeicher.h"
#include "widgets/einzeilentext.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

bool angekreuzt(const QVariant& wert) {
    return !istNull(wert) && CDbl(wert) == 1;
}

} // namespace

// The rows of the record set in the grid's columns, fetched batch by batch as the grid scrolls
// towards its last row or follows the view's move ahead of them. The model reads through a clone,
// so the view's own current row stays where it is; the values stay in the file's row store, the
// model keeps only each row's position. A write to a row shown, by whatever writer, redraws it; a
// deleted row goes, a row added through the record set joins the end of a list fetched to its end.
// After a long way the table holds the rows around the view's row alone: those before it stay
// above the table, and join it a batch at a time as the grid goes up to them.
class Datengitter::Modell : public QAbstractTableModel {
public:
    // Rows fetched at a time: a screenful and more, so that a short list is whole at once.
    static constexpr int stapel = 256;
    // On the way to a row of the view's far ahead, the rows fetched in one go: a list of the
    // first many follows at once; a longer one a share at a time between the events waiting,
    // each ending after the second many or after its time, so that no timer (the scale tick,
    // the extra display) waits long on a busy machine.
    static constexpr int mindestens = 4096;
    static constexpr int anteil = 16384;
    static constexpr int anteilMs = 8;
    // Rows the table takes in at least at a time on the way, and at most as many as it holds:
    // each costs its header a section in memory touched for the first time.
    static constexpr int schritt = 131072;
    // A way that would leave the table more rows than this takes it to the row's neighbourhood
    // instead (tabelleLegen): a table of a million rows costs its header a pass over all of them
    // at each change of its row count, and their memory touched for the first time.
    static constexpr int weitAb = schritt;

    QVector<Spalte> spalten;

    ~Modell() override { m_leser.beiLeerwechsel(this, {}); }

    void lesen(Datenansicht* ansicht) {
        beginResetModel();
        m_positionen = {};
        m_unterwegs = {};
        m_oberhalb = {};
        m_eingeordnet = 0;
        m_abgebrochen = false;
        ++m_lesung;
        m_datei = ansicht ? ansicht->databaseName() : QString();
        m_leser.beiLeerwechsel(this, {});
        m_leser = ansicht ? ansicht->recordset() : Datensatzgruppe();
        m_leser.beiLeerwechsel(this, [this](int, int alt, int neu) { leerGewechselt(alt, neu); });
        QObject::disconnect(m_aenderungen);
        if (ansicht && !ansicht->databaseName().trimmed().isEmpty())
            m_aenderungen = QObject::connect(
                &Zeilenspeicher::fuer(ansicht->databaseName()), &Zeilenspeicher::geaendert, this,
                [this](const QString& tabelle, const QList<qint64>& schluessel) {
                    ereignisAusfuehren([&] { zeilenGeaendert(tabelle, schluessel); });
                });
        spaltenZuordnen();
        m_abgebrochen = !lesend([this] {
            if (!m_leser.bof()) m_leser.moveFirst();
        });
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
        return !eltern.isValid() && (!m_unterwegs.isEmpty() || leserVoraus());
    }

    // Rows that a move up left below the table join it a batch at a time, before any read.
    void fetchMore(const QModelIndex& eltern) override {
        if (!canFetchMore(eltern)) return;
        if (m_unterwegs.size() > stapel)
            zeigen(m_unterwegs.abtrennen(stapel));
        else
            anhaengen(naechsterStapel());
    }

    // Whether the record set has rows beyond those the model fetched.
    bool leserVoraus() const { return !m_abgebrochen && !m_leser.eof(); }
    // The rows fetched that stand above the table's first row.
    qsizetype oberhalb() const { return m_oberhalb.size(); }

    QVariant wert(const QModelIndex& index) const {
        const int stelle = m_positionen.at(index.row());
        QVariant wert = m_leser.wertAn(stelle, m_spaltenindex[index.column()]);
        // A place that the record set found empty as it read it (another program deleted its row
        // before its key was read, so no notice named it) leaves once the table has painted.
        if (m_leser.zeileGeloescht(stelle)) geloeschteVormerken();
        return wert;
    }

    // A cell that cannot be read stays empty; its error is told after the paint.
    QVariant data(const QModelIndex& index, int rolle) const override {
        QVariant antwort;
        lesend([&] { antwort = zelle(index, rolle); });
        return antwort;
    }

    QVariant zelle(const QModelIndex& index, int rolle) const {
        if (!index.isValid()) return {};
        // The view asks each cell for about a dozen roles at every paint: only those served
        // read the cell's value.
        if (rolle != Qt::DisplayRole && rolle != Qt::EditRole && rolle != Qt::TextAlignmentRole &&
            rolle != Qt::DecorationRole && rolle != Qt::CheckStateRole)
            return {};
        const QVariant wert = this->wert(index);
        const Spalte& spalte = spalten[index.column()];
        if (rolle == Qt::DecorationRole && spalte.bild) return spalte.bild(wert);
        if (rolle == Qt::CheckStateRole && spalte.kontrollkaestchen)
            return angekreuzt(wert) ? Qt::Checked : Qt::Unchecked;
        if (rolle == Qt::EditRole) return wert;
        // Figures stand right-aligned, under each other and over their sum.
        if (rolle == Qt::TextAlignmentRole)
            return istZahl(wert) && spalte.werteliste.isEmpty()
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant();
        if (rolle != Qt::DisplayRole || spalte.kontrollkaestchen) return {};
        if (spalte.anzeige) return spalte.anzeige(wert);
        if (!spalte.werteliste.isEmpty() && !wert.isNull())
            for (const auto& [gespeichert, text] : spalte.werteliste)
                if (CDbl(gespeichert) == CDbl(wert)) return text;
        return wert.isNull() ? QString() : CStr(wert);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (!index.isValid() || !spalten[index.column()].bearbeitbar || gitter->nurLesen())
            return f;
        return spalten[index.column()].kontrollkaestchen ? f | Qt::ItemIsUserCheckable
                                                         : f | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& index, const QVariant& wert, int rolle) override {
        if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
        QVariant neu = wert;
        if (rolle == Qt::CheckStateRole)
            neu = wert.toInt() == Qt::Checked ? 1 : 0;
        else if (rolle != Qt::EditRole)
            return false;
        if (!gitter->zelleSchreiben(index.row(), index.column(), neu)) return false;
        emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount({}) - 1));
        return true;
    }

    // Rows added to the record set follow its last row: a list fetched to its end shows them.
    // Rows another writer added stand where the order puts them: among the rows shown, or met
    // in their turn. Told by the view as they join, and by the store's notice of a write through
    // a clone.
    void angefuegteHolen() {
        eingeordneteZeigen();
        if (m_leser.vollstaendigGelesen() && m_unterwegs.isEmpty() && leserVoraus()) fetchMore({});
    }
    // A placed row joins the rows fetched where the order puts it: in the table, or unseen among
    // the rows above it or on the way below it.
    void eingeordneteZeigen() {
        const QVector<int> neu = m_leser.eingeordneteAb(m_eingeordnet);
        m_eingeordnet += int(neu.size());
        for (const int stelle : neu) {
            if (m_leser.zeileGeloescht(stelle) || m_leser.liegtVoraus(stelle)) continue;
            if (!m_oberhalb.isEmpty() &&
                (m_positionen.isEmpty() || m_leser.vorher(stelle, m_positionen.at(0)))) {
                m_oberhalb.insert(platzIn(m_oberhalb, stelle), stelle);
                continue;
            }
            if (!m_unterwegs.isEmpty() && !m_positionen.isEmpty() &&
                m_leser.vorher(m_positionen.last(), stelle)) {
                m_unterwegs.insert(platzIn(m_unterwegs, stelle), stelle);
                continue;
            }
            const qsizetype zeile = platzIn(m_positionen, stelle);
            beginInsertRows({}, int(zeile), int(zeile));
            m_positionen.insert(zeile, stelle);
            endInsertRows();
        }
    }
    // Behind the last row of the sequence that comes before the placed row.
    qsizetype platzIn(const Stellenfolge& folge, int stelle) const {
        qsizetype von = 0;
        qsizetype bis = folge.size();
        while (von < bis) {
            const qsizetype mitte = von + (bis - von) / 2;
            if (m_leser.vorher(folge.at(mitte), stelle))
                von = mitte + 1;
            else
                bis = mitte;
        }
        return von;
    }

    // The record set's position of a row, -1 for a row not shown.
    int position(int zeile) const { return m_positionen.at(zeile); }
    // Whether fetching on reaches the record set's position, or its row waits on the way.
    bool vorAus(int position) const {
        if (m_unterwegs.indexOf(position) >= 0) return true;
        const Stellenfolge& geholt = m_unterwegs.isEmpty() ? m_positionen : m_unterwegs;
        return leserVoraus() && (geholt.isEmpty() || m_leser.vorher(geholt.last(), position));
    }
    // The row shown at the record set's position, fetching the batches up to it, a share at
    // most; -1 when the list does not hold it or it lies further ahead. The rows on the way
    // reach the table when they are as many as it holds (four shares at most), and with the row:
    // each change of its row count costs the table a pass over every row it holds (its vertical
    // header places all its sections anew, whatever their size mode), so that telling it of every
    // share would cost each share more the longer the list, and the whole way the square of it;
    // taking many rows in at once costs as much again for each of them. A step takes as many of
    // the rows on the way as the table holds, schritt at least, the rest follow between the
    // events: the passes of the whole way cost some twice the last one, where steps of a fixed
    // size would pass ever more rows each (seven steps for a list placed at its 900,000th row).
    int zeileHolen(int position) {
        if (const int zeile = zeileAn(position); zeile >= 0) return zeile;
        if (const qsizetype oben = m_oberhalb.indexOf(position); oben >= 0) {
            obenHolen(oben);
            return zeileAn(position);
        }
        // The rows whose place the record set knows (before a row it was placed on by its key)
        // go on the way at once, as runs of places, and a batch behind: their keys and values are
        // read when they are painted. A row added after the query's rows (a weighing just closed)
        // follows its last row; where the record set knows that one's place by a count, the
        // query's rows join as places up to there, and the rows that joined it are met walking on.
        // A count is not taken here: without one the way reads on.
        if (vorAus(position) && m_leser.hatAktuelleZeile() &&
            !lesend([&] { bekannteVorausnehmen(position); }))
            m_abgebrochen = true;
        QElapsedTimer dauer;
        dauer.start();
        for (qsizetype geholt = 0; vorAus(position) && !mitFolge(position) && geholt < anteil &&
                                   (geholt < mindestens || dauer.elapsed() < anteilMs);) {
            const Stellenfolge stapel = naechsterStapel();
            if (stapel.isEmpty()) break;
            m_unterwegs.append(stapel);
            geholt += stapel.size();
        }
        const qsizetype ziel = m_unterwegs.indexOf(position);
        // The table moves to the row: it holds the way's rows from a batch before it on.
        if (ziel >= 0 && m_positionen.size() + ziel > weitAb) {
            const qsizetype davor = m_oberhalb.size() + m_positionen.size();
            tabelleLegen(davor + std::max<qsizetype>(ziel - stapel, 0), davor + m_unterwegs.size());
            return zeileAn(position);
        }
        // A long way goes on to the row unseen, and the table then moves there.
        const bool lang = m_positionen.size() + m_unterwegs.size() > weitAb;
        if (!vorAus(position) || ziel >= 0 ||
            (!lang && m_unterwegs.size() >= std::clamp(m_positionen.size(), qsizetype(anteil),
                                                       qsizetype(4 * anteil)))) {
            Stellenfolge rest = std::exchange(m_unterwegs, {});
            zeigen(rest.abtrennen(std::max(qsizetype(schritt), m_positionen.size())));
            m_unterwegs = std::move(rest);
        }
        return zeileAn(position);
    }
    // The table holds the rows fetched from `von` up to `bis`, counted over all of them in their
    // order (those above it, its own, those on the way below it): the rest stay above it and
    // below it.
    void tabelleLegen(qsizetype von, qsizetype bis) {
        beginResetModel();
        Stellenfolge alle = std::exchange(m_oberhalb, {});
        alle.append(m_positionen);
        alle.append(m_unterwegs);
        m_oberhalb = alle.abtrennen(von);
        m_positionen = alle.abtrennen(bis - von);
        m_unterwegs = std::move(alle);
        gitter->m_auswahl.clear();
        endResetModel();
        // The scroll range of the new rows at once: the grid scrolls to the view's row next.
        gitter->tabelle()->doItemsLayout();
    }
    // The rows above the table from a batch before the one at the index join it; where that
    // would be a long way up, the table moves there, and the rows it held wait below it.
    void obenHolen(qsizetype index) {
        const qsizetype von = std::max<qsizetype>(index - stapel, 0);
        if (m_oberhalb.size() - von <= weitAb) return vorneZeigen(m_oberhalb.size() - von);
        tabelleLegen(von, index + 1 + stapel);
    }
    // The last rows above the table join it, the rows on the screen staying where they are.
    void vorneZeigen(qsizetype anzahl) {
        anzahl = std::min(anzahl, m_oberhalb.size());
        if (anzahl <= 0) return;
        const Oben oben = obenMerken();
        Stellenfolge neu = std::exchange(m_oberhalb, {});
        m_oberhalb = neu.abtrennen(neu.size() - anzahl);
        beginInsertRows({}, 0, int(anzahl) - 1);
        neu.append(m_positionen);
        m_positionen = std::move(neu);
        endInsertRows();
        obenBehalten(oben);
    }
    // Whether the row at the position is on the way with a batch behind it, or with the list's
    // last rows: the rows further on are read when the table scrolls to them.
    bool mitFolge(int position) const {
        const qsizetype i = m_unterwegs.indexOf(position);
        return i >= 0 && (m_unterwegs.size() - i > stapel || !canFetchMore({}));
    }
    // The places the record set knows up to the row at the position go on the way, and a batch
    // behind.
    void bekannteVorausnehmen(int position) {
        const bool angefuegt = position >= Zeilenquelle::angefuegtAb && m_leser.endePlatzieren();
        Stellenfolge bekannt = m_leser.bekanntePositionen(
            m_leser.bookmark(), angefuegt ? Zeilenquelle::eingeordnetAb : position + 1);
        if (bekannt.isEmpty() || (!angefuegt && bekannt.last() != position)) return;
        m_leser.setBookmark(bekannt.last());
        m_leser.moveNext();
        m_unterwegs.append(bekannt);
        m_unterwegs.append(naechsterStapel());
    }
    // The row shown at the record set's position, -1 when it is not fetched yet.
    int zeileAn(int position) const { return int(m_positionen.indexOf(position)); }

    Datengitter* gitter = nullptr;

    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override {
        if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt < spalten.size())
            return spalten[abschnitt].ueberschrift;
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    }

    void ueberschriftGeaendert(int spalte) {
        emit headerDataChanged(Qt::Horizontal, spalte, spalte);
    }

    void spalteAngefuegt(const Spalte& spalte) {
        beginInsertColumns({}, int(spalten.size()), int(spalten.size()));
        spalten.append(spalte);
        spaltenZuordnen();
        endInsertColumns();
    }

private:
    void zeilenGeaendert(const QString& tabelle, const QList<qint64>& schluessel) {
        if (m_positionen.isEmpty() && m_unterwegs.isEmpty() && m_oberhalb.isEmpty()) return;
        if (tabelle.isEmpty()) {
            if (!m_positionen.isEmpty())
                emit dataChanged(index(0, 0), index(rowCount({}) - 1, columnCount({}) - 1));
            return;
        }
        if (tabelle != m_leser.tabelle().toCaseFolded()) return;
        const QSet<qint64> geschrieben(schluessel.cbegin(), schluessel.cend());
        // A changed row is read from the store when it is painted: only the rows on the screen
        // are redrawn, so that a write costs no pass over a long list. A deleted row leaves the
        // list wherever it stands.
        const bool entfernt =
            std::any_of(schluessel.cbegin(), schluessel.cend(),
                        [this](qint64 s) { return m_leser.schluesselGeloescht(s); }) &&
            geloeschteEntfernen();
        const auto [von, bis] = gitter->gezeigteZeilen();
        for (int zeile = von; zeile <= bis; ++zeile)
            if (geschrieben.contains(m_leser.schluessel(m_positionen.at(zeile))))
                emit dataChanged(index(zeile, 0), index(zeile, columnCount({}) - 1));
        if (entfernt) gitter->ansichtGefolgt();
        angefuegteHolen();
    }

    void geloeschteVormerken() const {
        if (std::exchange(m_entfernenVorgemerkt, true)) return;
        auto* modell = const_cast<Modell*>(this);
        QMetaObject::invokeMethod(
            modell,
            [modell] {
                ereignisAusfuehren([modell] {
                    modell->m_entfernenVorgemerkt = false;
                    if (modell->geloeschteEntfernen()) modell->gitter->ansichtGefolgt();
                });
            },
            Qt::QueuedConnection);
    }

    // The rows deleted leave, found by their places, not by reading the keys of the rows shown:
    // after a jump far down, most of those are not read yet.
    bool geloeschteEntfernen() {
        QVector<int> zeilen;
        for (const int stelle : m_leser.geloeschtePositionen()) {
            m_unterwegs.removeAt(m_unterwegs.indexOf(stelle));
            m_oberhalb.removeAt(m_oberhalb.indexOf(stelle));
            if (const int zeile = zeileAn(stelle); zeile >= 0) {
                zeilen.append(zeile);
                gitter->m_auswahl.removeAll(stelle);
            }
        }
        // The view is not moved by the table's current row leaving with it: the grid follows the
        // view once the view's owner has moved it on. Rows side by side leave together, the last
        // first: each removal costs the table a pass over every row it holds.
        const QScopedValueRollback folgt(gitter->m_folgt, true);
        for (qsizetype bis = zeilen.size(); bis > 0;) {
            qsizetype von = bis - 1;
            while (von > 0 && zeilen.at(von - 1) == zeilen.at(von) - 1)
                --von;
            beginRemoveRows({}, zeilen.at(von), zeilen.at(bis - 1));
            for (qsizetype i = bis - 1; i >= von; --i)
                m_positionen.removeAt(zeilen.at(i));
            endRemoveRows();
            bis = von;
        }
        return !zeilen.isEmpty();
    }

    // Each column's field in the record set, found once; a field the query does not have
    // (-1) stays empty.
    void spaltenZuordnen() {
        m_spaltenindex.clear();
        for (const Spalte& spalte : spalten)
            m_spaltenindex.append(m_leser.spaltenindex(spalte.datenfeld));
    }

    // The rows after those on the way, which join first.
    void anhaengen(const Stellenfolge& neu) {
        Stellenfolge alle = std::exchange(m_unterwegs, {});
        alle.append(neu);
        zeigen(alle);
    }
    // The rows join the table behind its last row.
    void zeigen(const Stellenfolge& neu) {
        if (neu.isEmpty()) return;
        const int anfang = int(m_positionen.size());
        beginInsertRows({}, anfang, anfang + int(neu.size()) - 1);
        m_positionen.append(neu);
        endInsertRows();
    }

    // The rows up to a row that cannot be read: the list ends there, and fetches no more.
    Stellenfolge naechsterStapel() {
        Stellenfolge positionen;
        if (m_abgebrochen) return positionen;
        const bool gelesen = lesend([&] {
            // Rows added to a list that was empty: the reader still stands before its first row.
            if (m_leser.bof() && !m_leser.eof()) m_leser.moveFirst();
            // A row deleted since the reader stood on it is passed over.
            for (int n = 0; n < stapel && !m_leser.eof(); m_leser.moveNext()) {
                if (!m_leser.hatAktuelleZeile()) continue;
                positionen.append(m_leser.bookmark());
                ++n;
            }
        });
        m_abgebrochen = !gelesen;
        return positionen;
    }

    // The empty places before a row placed by an estimate end elsewhere now that its count came:
    // the rows of those places leave, or the rows of the places freed join, before the row's
    // first rows, where the list holds those; the rows on the screen stay where they are. Heard
    // inside one of the model's reads, it is taken in once that is over.
    void leerGewechselt(int alt, int neu) {
        if (m_lesend == 0) return leerUebernehmen(alt, neu);
        QMetaObject::invokeMethod(
            this,
            [this, alt, neu, lesung = m_lesung] {
                if (lesung == m_lesung) ereignisAusfuehren([&] { leerUebernehmen(alt, neu); });
            },
            Qt::QueuedConnection);
    }
    void leerUebernehmen(int alt, int neu) {
        const Oben oben = obenMerken();
        for (Stellenfolge* folge : {&m_oberhalb, &m_positionen, &m_unterwegs}) {
            const qsizetype i = folge->indexOf(alt);
            if (i < 0) continue;
            const bool gezeigt = folge == &m_positionen;
            Stellenfolge kopf = folge->abtrennen(i);
            if (neu < alt) {
                if (gezeigt) beginInsertRows({}, int(i), int(i) + alt - neu - 1);
                kopf.append(Stellenfolge::lauf(neu, alt - neu));
            } else {
                qsizetype weg = 0;
                while (weg < folge->size() && folge->at(weg) == alt + weg && alt + weg < neu)
                    ++weg;
                if (gezeigt) beginRemoveRows({}, int(i), int(i + weg) - 1);
                folge->abtrennen(weg);
            }
            kopf.append(*folge);
            *folge = std::move(kopf);
            if (gezeigt && neu < alt) endInsertRows();
            if (gezeigt && neu > alt) endRemoveRows();
        }
        obenBehalten(oben);
    }

    // The row on top of the screen, where it lies, and the scroll bar's value: rows that join or
    // leave above it leave it there (obenBehalten).
    struct Oben {
        int zeile = -1;
        int stelle = -1;
        int versatz = 0;
        int wert = 0;
    };
    Oben obenMerken() const {
        const QTableView* tabelle = gitter->tabelle();
        Oben oben;
        oben.zeile = tabelle->rowAt(0);
        if (oben.zeile < 0) return oben;
        oben.stelle = m_positionen.at(oben.zeile);
        oben.versatz = tabelle->rowViewportPosition(oben.zeile);
        // Taken before the rows change: rows that leave above the screen shrink the scroll range,
        // which pulls a value near its end back by as many rows before the same row is put on top
        // again, and the screen would show (and read) the rows that far up.
        oben.wert = tabelle->verticalScrollBar()->value();
        return oben;
    }
    void obenBehalten(const Oben& oben) {
        const int zeile = oben.stelle < 0 ? -1 : zeileAn(oben.stelle);
        if (zeile < 0 || zeile == oben.zeile) return;
        // The scroll range of the rows as they are now, then the same row on top.
        QTableView* tabelle = gitter->tabelle();
        QScrollBar* leiste = tabelle->verticalScrollBar();
        tabelle->doItemsLayout();
        if (tabelle->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
            leiste->setValue(oben.wert + zeile - oben.zeile);
        else
            leiste->setValue(leiste->value() + tabelle->rowViewportPosition(zeile) - oben.versatz);
    }

    // The model's reads come from the table's paints, its size hints and its scrolls, where no
    // box may open: an error is told once the event loop is back. False when the read failed.
    template <class Lesen> bool lesend(Lesen&& lesen) const {
        const QScopedValueRollback tiefe(m_lesend, m_lesend + 1);
        try {
            lesen();
            return true;
        } catch (const Fehler& fehler) {
            lesefehlerMelden(m_datei, fehler);
            return false;
        }
    }

    Datensatzgruppe m_leser;
    QString m_datei;
    bool m_abgebrochen = false; // a row could not be read: the list ends before it
    QMetaObject::Connection m_aenderungen;
    QVector<int> m_spaltenindex;
    Stellenfolge m_positionen; // the record set's position of each row shown
    Stellenfolge m_unterwegs;  // rows fetched on the way to the view's row, not yet shown
    Stellenfolge m_oberhalb;   // rows fetched before the table's first row, not shown
    int m_eingeordnet = 0;     // rows another writer added, placed among the rows shown
    mutable bool m_entfernenVorgemerkt = false;
    mutable int m_lesend = 0; // reads under way (lesend)
    int m_lesung = 0;         // the reading of the view's record set (lesen)
};

// The table of the grid: a plain table view that reports its row changes, clicks and keys to
// the grid.
class Datengitter::Tabelle : public QTableView {
public:
    explicit Tabelle(Datengitter* gitter) : QTableView(gitter), m_gitter(gitter) {}

protected:
    void currentChanged(const QModelIndex& neu, const QModelIndex& alt) override {
        QTableView::currentChanged(neu, alt);
        m_gitter->zeileGewechselt(neu, alt);
    }
    void mousePressEvent(QMouseEvent* ereignis) override {
        m_gitter->m_abgelehnt = false;
        QTableView::mousePressEvent(ereignis);
        m_gitter->nachAblehnungWaehlen();
    }
    void keyPressEvent(QKeyEvent* ereignis) override {
        m_gitter->m_abgelehnt = false;
        // The table knows only the rows fetched so far: the last row is the view's, and so is
        // the first where the table holds the rows around a row far down.
        if ((ereignis->matches(QKeySequence::MoveToEndOfDocument) && m_gitter->zurLetztenZeile()) ||
            (ereignis->matches(QKeySequence::MoveToStartOfDocument) &&
             m_gitter->zurErstenZeile())) {
            ereignis->accept();
            return;
        }
        // Up and PgUp go on from the table's first rows into the rows above it.
        m_gitter->obenNachholen();
        const int zeile = currentIndex().row();
        QTableView::keyPressEvent(ereignis);
        m_gitter->nachAblehnungWaehlen();
        // A key that moves to another row highlights it alone, as a click does; with Ctrl held
        // (Ctrl+Home, Ctrl+Down, ...) Qt would move without highlighting. Shift extends the marks.
        if (currentIndex().row() != zeile && !(ereignis->modifiers() & Qt::ShiftModifier))
            m_gitter->aktuelleZeileWaehlen();
    }
    void updateGeometries() override {
        QTableView::updateGeometries();
        ganzeZeilenLegen();
    }
    // Also a scroll bar that comes or goes changes the rows' area.
    bool viewportEvent(QEvent* ereignis) override {
        // On a long way to the view's row the rows' area takes no updates of its own, but a
        // repaint of the window over it still paints it: the rows where the table stands
        // meanwhile (the list's first), read and drawn for a moment under the new order. The area
        // shows its background until the table holds the row.
        if (ereignis->type() == QEvent::Paint && !viewport()->updatesEnabled()) return true;
        const bool behandelt = QTableView::viewportEvent(ereignis);
        if (ereignis->type() == QEvent::Resize) ganzeZeilenLegen();
        return behandelt;
    }

private:
    // The rows' area loses at its bottom what a part row would take; the margin set here resizes
    // it, which comes back here.
    void ganzeZeilenLegen() {
        if (!m_gitter->m_ganzeZeilen || m_legt) return;
        const QScopedValueRollback legt(m_legt, true);
        const QMargins raender = viewportMargins();
        const int zeile = verticalHeader()->defaultSectionSize();
        const int hoehe = viewport()->height() + raender.bottom();
        const int rest = zeile > 0 && hoehe > zeile ? hoehe % zeile : 0;
        if (rest != raender.bottom())
            setViewportMargins(raender.left(), raender.top(), raender.right(), rest);
    }

    Datengitter* m_gitter;
    bool m_legt = false;
};

// The headings, with the filter row as a band under them: the table sizes its rows' area by the
// headings' height, so the band takes its share without the grid touching the table's margins.
class Datengitter::Kopfleiste : public QHeaderView {
public:
    explicit Kopfleiste(Datengitter* gitter)
        : QHeaderView(Qt::Horizontal, gitter), m_gitter(gitter) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    int filterhoehe() const {
        const QList<QLineEdit*>& felder = m_gitter->m_filterfelder;
        return m_gitter->m_filterzeile && !felder.isEmpty() ? felder[0]->sizeHint().height() : 0;
    }

    QSize sizeHint() const override { return QHeaderView::sizeHint() + QSize(0, filterhoehe()); }

    // The width that shows the column's heading whole, with the style's margins.
    int ueberschriftsbreite(int spalte) const { return sectionSizeFromContents(spalte).width(); }

    // Each filter cell under its column's heading, as the columns are sized, moved and scrolled.
    void filterfelderLegen() {
        const int hoehe = filterhoehe();
        const QList<QLineEdit*>& felder = m_gitter->m_filterfelder;
        for (int spalte = 0; spalte < felder.size(); ++spalte) {
            felder[spalte]->setVisible(hoehe > 0 && !isSectionHidden(spalte));
            felder[spalte]->setGeometry(sectionViewportPosition(spalte), height() - hoehe,
                                        sectionSize(spalte), hoehe);
        }
    }

protected:
    void paintSection(QPainter* maler, const QRect& feld, int spalte) const override {
        QHeaderView::paintSection(maler, feld.adjusted(0, 0, 0, -filterhoehe()), spalte);
    }
    // A heading is highlighted while its column meets the marks, and sunken while the marks hold
    // the whole column. The grid marks whole rows: a row change from one row alone to another
    // alone leaves every heading as it was, which Qt would paint again at each row change.
    void selectionChanged(const QItemSelection& neu, const QItemSelection& alt) override {
        const int spalten = model() ? model()->columnCount(rootIndex()) : 0;
        const auto eineZeile = [spalten](const QItemSelection& auswahl) {
            return auswahl.size() == 1 && auswahl[0].top() == auswahl[0].bottom() &&
                   auswahl[0].left() == 0 && auswahl[0].right() == spalten - 1;
        };
        if (eineZeile(neu) && eineZeile(alt) && selectionModel() &&
            selectionModel()->selection() == neu)
            return;
        QHeaderView::selectionChanged(neu, alt);
    }
    void resizeEvent(QResizeEvent* ereignis) override {
        QHeaderView::resizeEvent(ereignis);
        filterfelderLegen();
    }

private:
    Datengitter* m_gitter;
};

// The strip of the footers, under the rows: each column's footer in its place, scrolled with the
// rows, numbers aligned to the right.
class Datengitter::Fussleiste : public QWidget {
public:
    explicit Fussleiste(Datengitter* gitter) : QWidget(gitter), m_gitter(gitter) {
        setObjectName(QStringLiteral("fussleiste"));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        const QHeaderView* kopf = m_gitter->horizontalHeader();
        // Section positions count from the rows' area, which the table's frame indents. The
        // footers show where the rows show, not under the vertical scroll bar.
        const int links = m_gitter->viewport()->mapTo(this->parentWidget(), QPoint()).x() - x();
        const QRect zeilenbereich(links, 0, m_gitter->viewport()->width(), height());
        maler.setClipRect(zeilenbereich);
        for (int spalte = 0; spalte < m_gitter->m_fusstexte.size(); ++spalte) {
            if (kopf->isSectionHidden(spalte)) continue;
            const QRect feld(links + kopf->sectionViewportPosition(spalte), 0,
                             kopf->sectionSize(spalte), height());
            maler.setPen(palette().color(QPalette::Mid));
            maler.drawLine(feld.topRight(), feld.bottomRight());
            // A footer that the edge of the rows' area would cut is left out: a cut sum reads
            // as another figure.
            const QString& text = m_gitter->m_fusstexte[spalte];
            const QRect textfeld = feld.adjusted(2, 0, -3, 0);
            const QRect belegt =
                fontMetrics().boundingRect(textfeld, Qt::AlignRight | Qt::AlignVCenter, text);
            if (!zeilenbereich.contains(belegt)) continue;
            maler.setPen(palette().color(QPalette::ButtonText));
            maler.drawText(textfeld, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    Datengitter* m_gitter;
};

// The editor of a column with a value list: a drop-down list of its texts that hands the chosen
// entry's stored value to the grid. The cells are drawn with each text laid out once.
class Datengitter::Werteauswahl : public Einzeilentext {
public:
    Werteauswahl(Datengitter* gitter) : Einzeilentext(gitter), m_gitter(gitter) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const Spalte& s = m_gitter->spalte(index.column());
        if (s.werteliste.isEmpty()) return QStyledItemDelegate::createEditor(eltern, option, index);
        auto* liste = new QComboBox(eltern);
        for (const auto& [wert, text] : s.werteliste)
            liste->addItem(text, wert);
        return liste;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* liste = qobject_cast<QComboBox*>(editor);
        if (!liste) return QStyledItemDelegate::setEditorData(editor, index);
        const QVariant wert = index.data(Qt::EditRole);
        for (int i = 0; i < liste->count(); ++i)
            if (!istNull(wert) && CDbl(liste->itemData(i)) == CDbl(wert)) liste->setCurrentIndex(i);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modell,
                      const QModelIndex& index) const override {
        auto* liste = qobject_cast<QComboBox*>(editor);
        if (!liste) return QStyledItemDelegate::setModelData(editor, modell, index);
        if (liste->currentIndex() < 0) return;
        const QVariant neu = liste->currentData();
        const QVariant alt = index.data(Qt::EditRole);
        if (!istNull(alt) && CDbl(alt) == CDbl(neu)) return;
        // The write may ask a question first: it runs once the editor has closed, so that rows
        // read anew while the question is open take no editor from under its closing; and before
        // the press or key that closed it goes on (a click on a button, a row, a mode), so that
        // the question comes first. Where the view closes the editor itself, it runs next.
        m_offen = Offen{modell, QPersistentModelIndex(index), neu};
        QMetaObject::invokeMethod(
            modell, [this] { offenSchreiben(); }, Qt::QueuedConnection);
    }

    // The chosen value not yet written, once.
    void offenSchreiben() const {
        const auto offen = std::exchange(m_offen, {});
        if (offen && offen->zelle.isValid())
            offen->modell->setData(offen->zelle, offen->wert, Qt::EditRole);
    }

private:
    Datengitter* m_gitter;
    struct Offen {
        QAbstractItemModel* modell;
        QPersistentModelIndex zelle;
        QVariant wert;
    };
    mutable std::optional<Offen> m_offen;
};

Datengitter::Datengitter(QWidget* parent)
    : QWidget(parent), m_modell(new Modell), m_caption(new QLabel(this)),
      m_tabelle(new Tabelle(this)), m_kopf(new Kopfleiste(this)),
      m_fussleiste(new Fussleiste(this)), m_nachholen(new QTimer(this)) {
    m_nachholen->setSingleShot(true);
    m_nachholen->setInterval(0);
    connect(m_nachholen, &QTimer::timeout, this,
            [this] { ereignisAusfuehren([this] { ansichtGefolgt(); }); });
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(m_caption);
    spalte->addWidget(m_tabelle, 1);
    spalte->addWidget(m_fussleiste);
    setFocusProxy(m_tabelle);
    m_modell->setParent(this);
    m_modell->gitter = this;
    m_tabelle->setHorizontalHeader(m_kopf);
    m_tabelle->setModel(m_modell);
    auto* werteauswahl = new Werteauswahl(this);
    m_tabelle->setItemDelegate(werteauswahl);
    // Connected after the view's own: the editor is closed when the chosen value is written.
    connect(werteauswahl, &QAbstractItemDelegate::closeEditor, this,
            [werteauswahl] { werteauswahl->offenSchreiben(); });
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tabelle->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed);
    m_tabelle->verticalHeader()->hide();
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Button);
    m_caption->hide();
    m_fussleiste->hide();
    const auto spaltenGeaendert = [this] {
        m_fussleiste->update();
        m_kopf->filterfelderLegen();
    };
    connect(m_tabelle->horizontalScrollBar(), &QScrollBar::valueChanged, this, spaltenGeaendert);
    // The scroll bar knows only the rows fetched so far: taken to its end (dragged there, or by
    // its menu's "Bottom"), it goes on to the view's last row, as Ctrl+End does.
    // The table fetches a batch more when the slider reaches the end, which moves the end on:
    // where the slider was dragged to counts, as it was then.
    QScrollBar* senkrecht = m_tabelle->verticalScrollBar();
    // Where the table holds the rows around a row far down, its start goes on to the view's
    // first row the same way, and the rows above it join as the bar reaches its start otherwise.
    connect(senkrecht, &QScrollBar::sliderMoved, this, [this, senkrecht](int wert) {
        m_zumEnde = wert >= senkrecht->maximum();
        m_zumAnfang = wert <= senkrecht->minimum();
    });
    connect(senkrecht, &QScrollBar::sliderReleased, this, [this] {
        if (std::exchange(m_zumEnde, false) && m_modell->canFetchMore({}))
            ereignisAusfuehren([this] { zurLetztenZeile(); });
        if (std::exchange(m_zumAnfang, false)) ereignisAusfuehren([this] { zurErstenZeile(); });
    });
    connect(senkrecht, &QScrollBar::actionTriggered, this, [this](int aktion) {
        if (aktion == QAbstractSlider::SliderToMaximum && m_modell->canFetchMore({}))
            ereignisAusfuehren([this] { zurLetztenZeile(); });
        if (aktion == QAbstractSlider::SliderToMinimum)
            ereignisAusfuehren([this] { zurErstenZeile(); });
    });
    connect(senkrecht, &QScrollBar::valueChanged, this, [this, senkrecht](int wert) {
        if (wert > senkrecht->minimum() || senkrecht->isSliderDown() || m_modell->oberhalb() == 0)
            return;
        // After the scroll that reached the start, not inside it.
        QMetaObject::invokeMethod(
            this, [this] { ereignisAusfuehren([this] { obenNachholen(); }); },
            Qt::QueuedConnection);
    });
    connect(m_kopf, &QHeaderView::sectionResized, this, spaltenGeaendert);
    connect(m_kopf, &QHeaderView::sectionMoved, this, spaltenGeaendert);
    // A reload lays the columns out anew without resizing a section one by one.
    connect(m_kopf, &QHeaderView::geometriesChanged, m_fussleiste, qOverload<>(&QWidget::update));
    connect(m_kopf, &QHeaderView::sectionCountChanged, m_fussleiste, qOverload<>(&QWidget::update));
    connect(m_tabelle->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Datengitter::auswahlGeaendert);
    connect(m_tabelle, &QAbstractItemView::clicked, this, &Datengitter::clicked);
    connect(m_tabelle, &QAbstractItemView::doubleClicked, this, &Datengitter::doubleClicked);
}

// The table (with its headings) and the foot read the grid's fields as they size and draw, and
// Qt deletes a widget's children only after the widget's members are gone, still sending them
// events: they go first, while the grid is whole.
Datengitter::~Datengitter() {
    delete m_tabelle;
    delete m_fussleiste;
}

void Datengitter::setDatenansicht(Datenansicht* ansicht) {
    disconnect(m_verbindung);
    disconnect(m_folgen);
    disconnect(m_angefuegt);
    m_ansicht = ansicht;
    if (ansicht) {
        m_verbindung = connect(ansicht, &Datenansicht::aktualisiert, this, &Datengitter::neuLesen);
        m_folgen = connect(ansicht, &Datenansicht::reposition, this, &Datengitter::ansichtGefolgt);
        m_angefuegt = connect(ansicht, &Datenansicht::zeilenAngefuegt, this, [this] {
            ereignisAusfuehren([this] { m_modell->angefuegteHolen(); });
        });
    }
    neuLesen();
}

QTableView* Datengitter::tabelle() const {
    return m_tabelle;
}

QAbstractItemModel* Datengitter::model() const {
    return m_modell;
}

QItemSelectionModel* Datengitter::selectionModel() const {
    return m_tabelle->selectionModel();
}

QHeaderView* Datengitter::horizontalHeader() const {
    return m_kopf;
}

QWidget* Datengitter::viewport() const {
    return m_tabelle->viewport();
}

QModelIndex Datengitter::currentIndex() const {
    return m_tabelle->currentIndex();
}

void Datengitter::setCurrentIndex(const QModelIndex& index) {
    m_tabelle->setCurrentIndex(index);
}

void Datengitter::selectRow(int zeile) {
    m_tabelle->selectRow(zeile);
}

void Datengitter::setColumnWidth(int spalte, int breite) {
    m_tabelle->setColumnWidth(spalte, breite);
}

void Datengitter::ueberschriftEinpassen(int spalte) {
    if (m_kopf->isSectionHidden(spalte)) return;
    const int noetig = m_kopf->ueberschriftsbreite(spalte);
    if (m_tabelle->columnWidth(spalte) < noetig) m_tabelle->setColumnWidth(spalte, noetig);
}

void Datengitter::ueberschriftenEinpassen() {
    for (int spalte = 0; spalte < spaltenanzahl(); ++spalte)
        ueberschriftEinpassen(spalte);
}

void Datengitter::breiteFuerText(int spalte, const QString& text) {
    const QFontMetrics metrik = m_tabelle->fontMetrics();
    int breite = 0;
    for (const QString& zeile : text.split(u'\n'))
        breite = std::max(breite, metrik.horizontalAdvance(zeile));
    // The cell's text margins, the footer's indent and the grid line.
    const int rand = 2 * (m_tabelle->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 6;
    if (m_tabelle->columnWidth(spalte) < breite + rand)
        m_tabelle->setColumnWidth(spalte, breite + rand);
}

void Datengitter::zeileGewechselt(const QModelIndex& neu, const QModelIndex& alt) {
    if (!m_fuehren || m_folgt || !m_ansicht || !neu.isValid() ||
        (alt.isValid() && alt.row() == neu.row()))
        return;
    Datensatzgruppe& zeilen = m_ansicht->recordset();
    const int position = m_modell->position(neu.row());
    if (position < 0 || (zeilen.hatAktuelleZeile() && zeilen.bookmark() == position)) return;
    try {
        const QScopedValueRollback fuehrt(m_fuehrt, true);
        zeilen.setBookmark(position);
    } catch (const Fehler& fehler) {
        // The view stays where it is, and so does the grid.
        if (fehler.art() != Fehlerart::abbruch) ereignis::laufzeitfehler(fehler);
        ansichtGefolgt();
        aktuelleZeileWaehlen();
        // A click or key selects its row after this: the selection is set again after it.
        m_abgelehnt = true;
        if (fehler.art() == Fehlerart::abbruch) emit zeilenwechselAbgelehnt(position);
        return;
    }
    // The view's owner moved it on from there (the row was deleted elsewhere): the grid follows.
    if (zeilen.hatAktuelleZeile() && zeilen.bookmark() != position) ansichtGefolgt();
}

void Datengitter::nachAblehnungWaehlen() {
    if (!m_abgelehnt) return;
    m_abgelehnt = false;
    aktuelleZeileWaehlen();
}

void Datengitter::aktuelleZeileWaehlen() {
    const QScopedValueRollback folgt(m_folgt, true);
    selectionModel()->select(currentIndex(),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Datengitter::ansichtGefolgt() {
    // On a long way the rows paint once the table holds the view's row: a paint between its
    // shares would show rows where the table stood before, and read their keys, deep among the
    // rows above a row placed far down, which the operator never sees.
    m_tabelle->viewport()->setUpdatesEnabled(true);
    // A move the grid's own row led has its row and marks from the click or key that made it.
    if (!m_fuehren || !m_ansicht || m_fuehrt) return;
    const Datensatzgruppe& zeilen = m_ansicht->recordset();
    if (!zeilen.hatAktuelleZeile()) return;
    // A move beyond the rows fetched so far (to the list's last row, say) fetches up to it; a
    // long way a share at a time, the rest after the events waiting, so that no timer waits.
    const int zeile = m_modell->zeileHolen(zeilen.bookmark());
    const QScopedValueRollback folgt(m_folgt, true);
    if (zeile < 0) {
        // Meanwhile no row is highlighted: the one that was is not the view's any more, and
        // what was marked with it is not marked.
        selectionModel()->clearSelection();
        if (!m_modell->vorAus(zeilen.bookmark())) return;
        m_tabelle->viewport()->setUpdatesEnabled(false);
        m_nachholen->start();
        return;
    }
    if (zeile == currentIndex().row() && selectionModel()->isRowSelected(zeile)) return;
    // The view's row is the one highlighted, alone: a row change ends what was marked.
    selectionModel()->setCurrentIndex(m_modell->index(zeile, std::max(currentIndex().column(), 0)),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
}

bool Datengitter::zurLetztenZeile() {
    if (!m_fuehren || !m_ansicht) return false;
    Datensatzgruppe& zeilen = m_ansicht->recordset();
    if (zeilen.eof() && zeilen.bof()) return true;
    try {
        // The count known, the last row is found from the end, not past every key before it.
        if (m_anzahlQuelle) zeilen.endePlatzieren(m_anzahlQuelle());
        zeilen.moveLast();
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::abbruch) ereignis::laufzeitfehler(fehler);
    }
    ansichtGefolgt();
    return true;
}

bool Datengitter::zurErstenZeile() {
    if (!m_fuehren || !m_ansicht || m_modell->oberhalb() == 0) return false;
    try {
        m_ansicht->recordset().moveFirst();
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::abbruch) ereignis::laufzeitfehler(fehler);
    }
    ansichtGefolgt();
    return true;
}

void Datengitter::obenNachholen() {
    if (m_modell->oberhalb() == 0) return;
    const auto [von, bis] = gezeigteZeilen();
    const int seite = std::max(bis - von + 1, 1);
    const int zeile = currentIndex().isValid() ? currentIndex().row() : von;
    if (std::min(von, zeile) > seite) return;
    m_modell->vorneZeigen(Modell::stapel);
}

bool Datengitter::zelleSchreiben(int zeile, int spalte, const QVariant& wert) {
    if (!m_ansicht) return false;
    Datensatzgruppe& zeilen = m_ansicht->recordset();
    const QString feld = m_modell->spalten[spalte].datenfeld;
    qint64 schluessel = 0;
    try {
        if (!zeilen.hatAktuelleZeile() || zeilen.bookmark() != m_modell->position(zeile)) {
            const QScopedValueRollback fuehrt(m_fuehrt, true);
            zeilen.setBookmark(m_modell->position(zeile));
        }
        emit vorAenderung(spalte);
        schluessel = zeilen.schluessel(zeilen.bookmark());
        bool abbrechen = false;
        emit vorSpeichern(spalte, wert, &abbrechen);
        if (abbrechen) return false;
        // A question asked about the row belongs to it: moved off it meanwhile (the row went
        // elsewhere), the answer writes into no other row.
        if (!zeilen.hatAktuelleZeile() || zeilen.schluessel(zeilen.bookmark()) != schluessel)
            return false;
        zeilen.edit();
        zeilen.setField(feld, wert);
        zeilen.update();
    } catch (const Fehler& fehler) {
        if (zeilen.isEditing()) zeilen.cancelUpdate();
        if (fehler.gesperrt() && m_beiSperre && schluessel != 0)
            m_beiSperre(schluessel, feld, wert);
        else if (fehler.art() != Fehlerart::abbruch)
            ereignis::laufzeitfehler(fehler);
        return false;
    }
    emit nachAenderung(spalte);
    emit nachAktualisierung();
    return true;
}

QVariant Datengitter::wert(int zeile, int spalte) const {
    return m_modell->wert(m_modell->index(zeile, spalte));
}

void Datengitter::spalteHinzufuegen(const Spalte& spalte) {
    m_modell->spalteAngefuegt(spalte);
    auto* feld = new QLineEdit(m_kopf->viewport());
    feld->hide();
    const int index = int(m_filterfelder.size());
    connect(feld, &QLineEdit::textEdited, this, [this, index] { emit filterGeaendert(index); });
    m_filterfelder.append(feld);
    if (spalte.breite > 0) setColumnWidth(int(m_modell->spalten.size()) - 1, spalte.breite);
    ueberschriftEinpassen(int(m_modell->spalten.size()) - 1);
    neuLesen();
}

int Datengitter::spaltenanzahl() const {
    return int(m_modell->spalten.size());
}

const Datengitter::Spalte& Datengitter::spalte(int index) const {
    if (index < 0 || index >= m_modell->spalten.size())
        throw Fehler(fehlernummer::eigenschaftsindex);
    return m_modell->spalten[index];
}

void Datengitter::setUeberschrift(int index, const QString& text) {
    spalte(index);
    m_modell->spalten[index].ueberschrift = text;
    m_modell->ueberschriftGeaendert(index);
    ueberschriftEinpassen(index);
}

void Datengitter::setWerteliste(int index, const QList<std::pair<QVariant, QString>>& werteliste) {
    spalte(index);
    m_modell->spalten[index].werteliste = werteliste;
    tabelle()->viewport()->update();
}

QString Datengitter::caption() const {
    return m_caption->text();
}

void Datengitter::setCaption(const QString& text) {
    m_caption->setText(text);
    m_caption->setVisible(!text.isEmpty());
}

void Datengitter::setFilterzeile(bool an) {
    m_filterzeile = an;
    // The headings grow by the band, and the table lays itself out anew for them.
    m_kopf->updateGeometry();
    m_tabelle->doItemsLayout();
    m_kopf->filterfelderLegen();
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
    return m_filterzeile && m_filterfelder.contains(QApplication::focusWidget());
}

void Datengitter::setFusszeilen(int zeilen) {
    m_fusszeilen = zeilen;
    m_fussleiste->setFixedHeight(fontMetrics().lineSpacing() * zeilen + 4);
    m_fussleiste->setVisible(zeilen > 0);
}

QString Datengitter::fusszeile(int index) const {
    spalte(index);
    return index < m_fusstexte.size() ? m_fusstexte[index] : QString();
}

void Datengitter::setFusszeile(int index, const QString& text) {
    spalte(index);
    while (m_fusstexte.size() <= index)
        m_fusstexte.append(QString());
    // The sums stand still while the operator goes from row to row: no repaint for them.
    if (m_fusstexte[index] == text) return;
    m_fusstexte[index] = text;
    m_fussleiste->update();
}

void Datengitter::neuLesen() {
    m_auswahl.clear();
    m_modell->lesen(m_ansicht);
    // The new list's row is highlighted at once, before a placing moves the record set on
    // unheard: else the table paints the rows at the old list's scroll place first, and reads
    // each unread key up to them.
    ansichtGefolgt();
}

void Datengitter::aktuelleZeileLoeschen() {
    if (!m_ansicht) return;
    Datensatzgruppe& zeilen = m_ansicht->recordset();
    zeilen.deleteRecord();
    zeilen.moveNext();
    if (zeilen.eof() && !zeilen.leer()) zeilen.moveLast();
    neuLesen();
    if (zeilen.hatAktuelleZeile()) {
        const QScopedValueRollback folgt(m_folgt, true);
        selectRow(zeileVon(zeilen.bookmark()));
    }
}

std::pair<int, int> Datengitter::gezeigteZeilen() const {
    const int zeilen = m_modell->rowCount({});
    const int von = m_tabelle->isVisible() ? m_tabelle->rowAt(0) : -1;
    if (von < 0) return {0, -1};
    const int bis = m_tabelle->rowAt(m_tabelle->viewport()->height() - 1);
    return {von, bis < 0 ? zeilen - 1 : bis};
}

int Datengitter::zeileVon(int bookmark) const {
    return m_modell->zeileAn(bookmark);
}

int Datengitter::bookmarkVon(int zeile) const {
    return m_modell->position(zeile);
}

// Kept as the record set's bookmarks: a row added after the query's rows has a row number here
// that is no place in the record set.
void Datengitter::auswahlGeaendert(const QItemSelection& neu, const QItemSelection& alt) {
    for (const QModelIndex& index : alt.indexes()) {
        if (!selectionModel()->isRowSelected(index.row()))
            m_auswahl.removeAll(m_modell->position(index.row()));
    }
    QList<int> hinzu;
    for (const QModelIndex& index : neu.indexes()) {
        const int position = m_modell->position(index.row());
        if (position >= 0 && !m_auswahl.contains(position) && !hinzu.contains(position))
            hinzu.append(position);
    }
    std::sort(hinzu.begin(), hinzu.end());
    m_auswahl.append(hinzu);
}

#include "moc_datengitter.cpp"
