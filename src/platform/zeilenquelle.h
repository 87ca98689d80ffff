#pragma once

#include "platform/abfrage.h"
#include "platform/fehler.h"
#include "platform/gegenlesen.h"
#include "platform/ordnungsbereich.h"
#include "platform/stellenfolge.h"
#include "platform/zeilenspeicher.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class Hintergrundabfrage;

// The rows of one query, read on demand through a forward cursor; a record set and its clones
// share one. A query over the rows of one table (mitSchluessel) holds only the rows' keys, in the
// query's order; their values live in the file's Zeilenspeicher, read by key a page at a time
// when they are asked for, and read again after any write to the row. That needs keys that stay
// with their rows (the table's integer primary key) and a query without a limit; otherwise the
// query keeps every row the cursor delivered, and reads a row again by its key once it was
// written. A query without keys (a join, an aggregate) holds a few pieces of rows by position:
// a row outside them is read with its piece through a cursor opened at that position, and a row
// far beyond those read is reached the same way, without reading the rows between. Reading goes
// in batches, so a short result is read whole at once and holds no statement open. The cursor's
// statement is reopened past the rows already delivered when its connection was closed in
// between, or a schema change or the look for other programs' commits ended it (see
// db::laufendeAbfrageMelden): by the values of its order where that is a list of result columns,
// otherwise from the start, passing over every key it delivered.
// Under such an order a row asked for by its key is placed by the count of the rows before it,
// whose keys are not read: those between the keys read and it are a gap, read against the order
// when they are asked for. Where that count would walk many rows, the row is placed at once at a
// position past any count (platzgrenze), the gap's first places held empty by an estimate from a
// sample of the rows; the count runs on a connection of its own and sets the empty places' end
// when it comes (schaetzungFestlegen), without moving any position. Whatever needs the true count
// before that (the rows' rank, their number at the end, a write, another row placed, a read deep
// into the gap) counts at once.
// Column positions are resolved once. Rows added through a record set on the query follow its last
// row, at positions of their own from `angefuegtAb` on, so that they can be reached before the
// query is read to its end; rows another writer added stand among the rows read where the order
// puts them, at positions of their own from `eingeordnetAb` on (see einordnen); rows deleted, by
// whatever writer, keep their place and read as deleted.
class Zeilenquelle : private Zeilenspeicher::Beobachter {
public:
    // The position of the first added row: past any row a query delivers.
    static constexpr int angefuegtAb = 1 << 30;
    // The position of the first row placed among the query's rows: past any row a query
    // delivers, before the added rows.
    static constexpr int eingeordnetAb = 1 << 29;
    static bool eingeordnet(int position) {
        return position >= eingeordnetAb && position < angefuegtAb;
    }

    // Runs the query (SQLite's SQL) and reads its first batch. With mitSchluessel the query
    // reads the rows of one table and its first column is the row key. Raises Fehler.
    Zeilenquelle(const QString& datei, const QString& sql, bool mitSchluessel);
    ~Zeilenquelle() override;
    Zeilenquelle(const Zeilenquelle&) = delete;
    Zeilenquelle& operator=(const Zeilenquelle&) = delete;

    const QList<db::Ergebnisspalte>& spalten() const { return m_spalten; }
    // The old engine's name of each column: a name that the result holds twice is qualified by
    // its table (jetSpaltennamen).
    const QStringList& namen() const { return m_namen; }
    // The table of the row key, as the engine names it; empty without a key.
    const QString& schluesseltabelle() const { return m_schluesseltabelle; }
    // The column's position, found without regard to case; -1 when the query has none.
    int spalte(const QString& name) const;

    // Reads on until the row at the position is known (its key may lie in the gap, see
    // stelleVon); false when the query ends before it.
    bool lesenBis(int position);
    void lesenBisEnde();
    bool amEnde() const { return m_amEnde; }
    // The rows of the query whose place is known: every row (or key) the cursor delivered since
    // the query ran (or since freigeben()), and without keys the rows before them. Added rows
    // follow them.
    int bekannt() const {
        return m_mitSchluessel ? int(m_schluessel.size()) + m_lueckeEnde - m_lueckeAnfang
                               : m_bekanntOhneSchluessel;
    }
    // The rows added through a record set on the query.
    int angefuegt() const { return int(m_angefuegt.size()); }
    // The rows another writer added that stand among the query's rows.
    int eingeordnetZahl() const { return int(m_eingeordnet.size()); }
    // The rows that joined those the query gave: added, and placed among them.
    int hinzugekommen() const { return angefuegt() + eingeordnetZahl(); }
    // The rows whose values are held for this query.
    int gehalten() const;
    // The row key of a known or added row (an added row's position counts from angefuegtAb), read
    // when it lies in the gap; 0 when the query has none.
    qint64 schluessel(int position);
    // Whether the known or added row at the position has been deleted.
    bool geloescht(int position);
    // Whether the row of that key has been deleted since the query was read.
    bool schluesselGeloescht(qint64 schluessel) const { return m_geloescht.contains(schluessel); }
    // The values of a known or added row, read when they are not held; Null for a row deleted
    // since its key was read, which the read finds deleted. Valid until the next call.
    const QVector<QVariant>& werte(int position);

    // Every row of the query, deleted rows included: known at its end, otherwise counted.
    int anzahl();
    // The count of anzahl() and the totals of the columns at the positions over the rows the
    // query gives now, from one aggregate query (Null and text add nothing). With `stellen`, each
    // row's value of the column at the same place is rounded to that many decimals (halves away
    // from zero, as Format prints it) before it is added; -1 or no entry adds it as it is.
    struct Gesamt {
        int anzahl = 0;
        QVector<double> summen;
    };
    Gesamt gesamt(const QList<int>& spalten, const QList<int>& stellen = {});
    // gesamt() on a thread of its own, handed to `fertig` in this thread (nothing when the read
    // failed); ending the object returned stops it. None inside the program's own transaction:
    // then gesamt() counts.
    std::unique_ptr<Hintergrundabfrage>
    gesamtNebenher(const QList<int>& spalten, std::function<void(std::optional<Gesamt>)> fertig,
                   const QList<int>& stellen = {});
    // The deleted rows before the position.
    int geloeschtVor(int position);
    // The positions from `von` up to `bis` whose rows' place is known (a gap's included) and not
    // deleted, without reading a key.
    Stellenfolge lebendeStellen(int von, int bis);
    // The positions of the known and added rows deleted since their place became known, rising.
    QVector<int> geloeschteStellen();
    // The rows of the query deleted since their place became known.
    int geloeschtAnzahl();
    // Called before a row is added through a record set: fixes the count as it was before.
    void vorSchreiben();
    // A row added through a record set on this query: it follows the last row, and the cursor
    // does not deliver it again.
    void anfuegen(qint64 rowid);
    // Whether the query's condition holds the row of that key, which it does not hold yet: a row
    // another writer added, looked up by its key alone.
    bool wuerdeHalten(qint64 rowid);
    // How a row another writer added joins the query.
    enum class Beitritt { keiner, eingeordnet, angefuegt, spaeter };
    // A row another writer added, which the query's condition holds, joins where the query's
    // order puts it, wherever the order is sorted and whichever way: among the rows whose place is
    // known (eingeordnet); behind every row, as an added row, when no row of the query comes after
    // it or the query has no order (angefuegt); among the rows not read yet, the cursor gives it
    // in its turn (spaeter). keiner: the condition does not hold it, or it is held already.
    Beitritt einordnen(qint64 rowid);
    // The rows in the order they are walked, joined rows among the others: the row placed right
    // after the position (-1: before the first), or the next placed row after a placed one; -1
    // when the next row is no placed row.
    int eingeordnetNach(int position) const;
    // The query's row that a placed row follows (-1: before the first); any other position itself.
    int anker(int position) const;
    // The position walked after a row of the query or a placed one that follows no placed row:
    // the next place, past the empty places before a row placed by an estimate.
    int naechstePlatz(int position) const;
    // The row walked before a row of the query or a placed one; -1 before the first.
    int davor(int position) const;
    // Whether the row at one position is walked before the row at the other (-1: before the first).
    bool vorher(int a, int b) const;
    // The rows walked before the position, deleted rows included.
    int stellenVor(int position);
    // The positions of the placed rows from the index of their joining on.
    QVector<int> eingeordneteAb(int index) const;
    // The position of the row of that key; -1 when the query does not give it. Asked of the file
    // first, so that a row the query's condition leaves out reads no keys. Under an order of
    // result columns the rows before it are counted by one query on the order's index, and the
    // keys between those read and the row's become a gap, read when asked for; under any other
    // order the keys are read on to it. With `anzahl`, the count of the rows the query gives now
    // when the caller knows it, a row that lies in the second half is placed by the count of the
    // rows from it on instead, the shorter way.
    int stelleVon(qint64 rowid, int anzahl = -1);
    // Makes the place of every row of the query known (amEnde) without reading the keys up to its
    // end: its last rows are placed by the count of the rows before them, which become the gap
    // (see stelleVon), so that a row added after them is reached at once. `anzahl`: the count of
    // the rows the query gives now, the rows that joined it included, where the caller knows it;
    // -1: the query's own count, where it has one (it counts nothing). False where no count is at
    // hand, the order is no list of result columns, a gap is open already, or the query's end lies
    // near the keys read: the keys are then read on when they are asked for.
    bool endePlatzieren(int anzahl);
    // Drops the rows held and closes the cursor; they are read again when next asked for.
    void freigeben();
    // Who hears that the empty places before a row placed by an estimate end elsewhere, once its
    // count came: from `anfang` on, those up to `neu` hold no row, where those up to `alt` held
    // none before. No position moves. Told at most once a placement; `wer` names the listener.
    using Leerwechsel = std::function<void(int anfang, int alt, int neu)>;
    void beiLeerwechsel(const void* wer, Leerwechsel aufruf);
    void leerwechselAbmelden(const void* wer);
    // Whether a row placed by an estimate waits for its count.
    bool geschaetzt() const { return m_schaetzung.has_value(); }
    // Counts now what a row placed by an estimate waits for (see above).
    void schaetzungFestlegen();
    // For tests: from how many rows a count would walk on the program's thread on a row is placed
    // by an estimate; none: as ever.
    static void schaetzenAbSetzen(std::optional<qint64> zeilen);
    // Whether the query run again would give the rows known, in their order: it reads one
    // table's rows by key, was read to its end, and no row of the table was written since, by
    // any writer (another's commit is looked for now).
    bool unveraendert();

private:
    void geschrieben(Zeilenspeicher::Schreibart art, const QString& tabelle,
                     qint64 schluessel) override;
    void allesGeaendert() override;
    void oeffnen();
    void naechsteAnweisung();
    QString schluesselspalten() const;
    void cursorBeenden();
    // The values of the order's columns of the row of that key; none when the query does not
    // give it.
    std::optional<QVariantList> ordnungswerte(qint64 rowid);
    // The row placed by the count of the rows before it (see stelleVon); -1 when it is not among
    // the keys then known.
    int platziert(qint64 rowid, const QVariantList& werte, int anzahl);
    // The position of the key among those read from the position on; -1 when none is its.
    int gelesenAb(qint64 rowid, int position) const;
    // The rows from those read up to the count `vorher` become the gap, and the cursor goes on
    // from the values of the order of the row behind it.
    void lueckeOeffnen(int vorher, const QVariantList& werte);
    // A sample of the query's rows spread over the keys: how many of them the query gives, how
    // many lie before the values, and on each side, in the order, the fences they make in the
    // stretches of that side's count.
    struct Stichprobe {
        int getroffen = 0;
        int vor = 0;
        QList<ordnungsbereich::Zaun> vorZaeune;
        QList<ordnungsbereich::Zaun> abZaeune;
    };
    Stichprobe stichprobe(const QVariantList& werte);
    // The rows before the values, counted on the shorter side of them (see stelleVon); a long
    // count in parts side by side (teilzaehlung). The sample is taken where none is given.
    int zaehlenVor(const QVariantList& werte, int anzahl,
                   std::optional<Stichprobe> probe = std::nullopt);
    // Places the row of those values by the sample's estimate (see the class), where the count
    // would walk many rows; false where it counts.
    bool schaetzen(const QVariantList& werte, int anzahl, const Stichprobe& probe);
    // Starts the count of a row placed by an estimate on a connection of its own.
    void schaetzungZaehlen();
    void schaetzungGezaehlt(const QVector<QVariant>& zeile, const QString& fehler);
    // The empty places end where the count of the rows before the row placed puts them.
    void leerFestlegen(int vorher);
    // Whether the position is one of the empty places before a row placed by an estimate.
    bool imLeeren(int position) const {
        return position >= m_lueckeAnfang && position < m_leerEnde;
    }
    int leerAnzahl() const { return std::max(m_leerEnde - m_lueckeAnfang, 0); }
    // The first place of the gap that a row of the query may take.
    int lueckeAb() const { return std::max(m_lueckeAnfang, m_leerEnde); }
    // The position of the row after that many rows of the query, past the empty places.
    int stelleNachZeilen(int vorher) const {
        return vorher >= m_lueckeAnfang ? vorher + leerAnzahl() : vorher;
    }
    // Reads the gap's keys against the order from its end down to the position, a batch at least.
    void lueckeFuellen(int position);
    // The gap read whole: its keys around it are kept no longer.
    void lueckeSchliessen();
    // The key at a known position; `ungelesen` in the gap.
    qint64 schluesselAn(int position) const;
    // The position of the key at that index of m_schluessel.
    int stelleAusIndex(qsizetype index) const;
    bool naechste();
    void stapelLesen();
    // Without keys: the cursor, at the position (opened there unless it stands there), reads a
    // batch into the pieces held.
    void abLesen(int stelle);
    // Without keys: the batch at a position nearer the end of the rows counted than their start,
    // read against the order from the end, when the file is as it was counted and the query gives
    // its rows backwards exactly (gegenlesen); false when it does not.
    bool vomEndeLesen(int stelle);
    void halten(int stelle, QVector<QVariant> zeile);
    const QVector<QVariant>* gehalteneZeile(int stelle);
    QVector<QVariant> werteLesen(const QSqlQuery& abfrage) const;
    // Reads the rows of the keys into the store: through the query, or from the table alone. A
    // row that cannot be read is noted unreadable (m_unlesbar).
    void schluesselLesen(QVector<qint64> schluessel, bool ausAbfrage);
    // The values of a row schluesselLesen read; raises the error of one it could not read.
    const QVector<QVariant>& gelesen(qint64 rowid) const;
    void geloeschteZuordnen();
    // The rows of the keys read, and of the gap, that the new row comes after (einordnen).
    int platzUnterBekannten(qint64 rowid);
    // The same for a row of those values that falls in the gap, as reading the gap will lay it.
    int stelleInLuecke(qint64 rowid, const QVariantList& werte);
    // Places the row after the position (einordnen), among the rows placed there before.
    void einordnenNach(qint64 rowid, int anker);
    // Whether the placed row of that index stands in the gap.
    bool inLueckeEingeordnet(qsizetype i) const;
    // Whether the new row comes before the row of the key in the query's order.
    bool kommtVor(qint64 neu, qint64 schluessel);
    // Whether no row of the query comes after the row.
    bool zuletzt(qint64 rowid);
    // The walking order's rank of a position: the query's row it is at or follows, and its place
    // among the rows placed after that one (0 for the row itself).
    std::pair<int, int> rang(int position) const;
    Zeilenspeicher& speicher() const { return m_speicher; }
    QString gesamtAbfrage(const QList<int>& spalten, const QList<int>& stellen);
    // `stand`: the file's state in which the aggregate read it.
    Gesamt gesamtAus(const std::function<QVariant(int)>& wert, int spalten,
                     const gegenlesen::Stand& stand);

    QString m_datei;
    // The file's store, which lives as long as the program: found once, not by its path for every
    // row read.
    Zeilenspeicher& m_speicher;
    QString m_sql;
    bool m_mitSchluessel;
    bool m_seitenweise = false; // keys through the cursor, values in pages by key
    QString m_ungeordnet;       // the query without its final sort
    QString m_form;             // under which the store holds its rows' values
    QString m_tabellenform;     // the columns read from the table itself, for rows the query
                                // does not give (added, or changed out of its condition)
    QList<db::Ergebnisspalte> m_spalten;
    QStringList m_namen;
    QString m_schluesseltabelle;
    QString m_tabelle;                  // case-folded, as the store names it
    QHash<QString, int> m_spaltenindex; // case-folded name → first column of that name
    std::optional<QSqlQuery> m_cursor;
    // Every key delivered, with a key, in the order; the gap's places hold none: the keys behind it
    // stand at their position less its length.
    QVector<qint64> m_schluessel;
    qint64 m_hoechsterSchluessel = 0;    // the highest of them
    QVector<QVector<QVariant>> m_zeilen; // with keys but not by them: every row delivered
    // Without keys: pieces of consecutive rows from a position, the one used last first.
    struct Stueck {
        int anfang = 0;
        QVector<QVector<QVariant>> zeilen;
    };
    QList<Stueck> m_stuecke;
    int m_bekanntOhneSchluessel = 0;
    int m_cursorstelle = 0;    // the position of the row the cursor gives next
    QSet<qint64> m_wiederholt; // keys delivered before the cursor was reopened behind them
    bool m_restLesen = false;  // reopened by position: the rest of the keys in one pass
    // Reopened after a failed step, and no row read since that was not read before: a step that
    // fails again fails for good, however many rows read before came again on the way.
    bool m_wiedergeoeffnet = false;
    // A key set's order as result columns, each ascending, when it is no more than that; and the
    // values in them of the last row the cursor read, behind which it is reopened by a range on
    // the order's index (empty: by its position, stepping over the rows before it).
    QStringList m_ordnung;
    QVariantList m_ordnungBis;
    // The statements that the cursor goes on with, each a stretch of the order (ordnungsbereich).
    QList<ordnungsbereich::Anweisung> m_weitere;
    // The gap: known positions from m_lueckeAnfang up to m_lueckeEnde whose keys are not read yet,
    // which a list placed at its millionth row holds without a million places of memory; the
    // order's values of the row at its end, the keys before it and those read behind it.
    int m_lueckeAnfang = 0;
    int m_lueckeEnde = 0;
    QVariantList m_lueckeBis;
    QSet<qint64> m_vorLuecke;
    QSet<qint64> m_nachLuecke;
    // The gap's first places up to here hold no row (a row placed by an estimate).
    int m_leerEnde = 0;
    // A row placed by an estimate, until its count came: the values of its order, its position,
    // the caller's count of the rows and the file's state with it, the side counted and the count
    // running.
    struct Schaetzung {
        QVariantList werte;
        int stelle = 0;
        int anzahl = -1;
        gegenlesen::Stand platziertBei;
        bool abSeite = false;
        gegenlesen::Stand gezaehltBei;
        std::shared_ptr<Hintergrundabfrage> zaehlung;
    };
    std::optional<Schaetzung> m_schaetzung;
    QHash<const void*, Leerwechsel> m_leerwechsel;
    QVector<QVariant> m_leereZeile;
    QSet<qint64> m_veraltet; // rows kept by position that were written since
    // Rows whose values could not be read, with the error: raised again without reading, until a
    // write to the row or the file says it may read now.
    QHash<qint64, Fehler> m_unlesbar;
    QVector<qint64> m_angefuegt;
    QSet<qint64> m_angefuegtMenge;
    // The query's final order as written, empty without one (or one that is not a plain list);
    // rows placed among the others by it: their keys, the row each follows, and by that row the
    // indexes of those following it, in the order.
    QString m_ordnungsklausel;
    QVector<qint64> m_eingeordnet;
    QVector<int> m_eingeordnetAnker;
    QMap<int, QVector<int>> m_amPlatz;
    QSet<qint64> m_eingeordnetMenge;
    QSet<int> m_geloeschtEingeordnet; // indexes of deleted placed rows
    QSet<qint64> m_geloescht;
    QVector<qint64> m_geloeschtOffen; // deleted, not yet looked for among the rows
    QSet<int> m_geloeschtStellen;     // positions of deleted known rows
    QSet<int> m_geloeschtAngefuegt;   // indexes of deleted added rows
    bool m_amEnde = false;
    bool m_tabelleGeschrieben = false; // a row of the table written since the query ran
    std::optional<int> m_anzahl;
    // The file's state when an aggregate counted m_anzahl; unset for a count of another kind.
    std::optional<gegenlesen::Stand> m_gezaehltBei;
    // Without keys: the query against its order, empty where it does not give the rows backwards
    // exactly; unset until a read far down asks for it.
    std::optional<QString> m_gegenlaeufig;
};
