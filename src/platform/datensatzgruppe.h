#pragma once

#include "platform/zeilenquelle.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

// What a record set is about to do when it leaves its current row: the action codes of the old
// data view's validate notification.
namespace datenaktion {
constexpr int moveFirst = 1;
constexpr int movePrevious = 2;
constexpr int moveNext = 3;
constexpr int moveLast = 4;
constexpr int addNew = 5;
constexpr int deleteRecord = 7;
constexpr int bookmark = 9;
constexpr int close = 10;  // the view re-reads its query
constexpr int unload = 11; // the view's window closes
} // namespace datenaktion

// Told by a record set before it leaves its current row and after it has moved to a row.
class Datensatzbeobachter {
public:
    virtual ~Datensatzbeobachter() = default;
    // False cancels the operation.
    virtual bool zeileVerlassen(int aktion) = 0;
    virtual void zeileBetreten() = 0;
    // A row joined the set: added through it after its last row, or taken in by aufnehmen().
    virtual void zeileAngefuegt() = 0;
};

// A record set: the rows of one query, read as they are visited (the record count and a move to
// the last row read on to the end or count the rows, unless rows were added; over one table they
// hold row keys only and
// the values are read from the file's Zeilenspeicher by key, so that every record set shows what
// the file holds, whoever wrote it; over a join they hold a few pieces of rows by position, see
// Zeilenquelle), with a current row and the old engine's editing model. Field names are matched
// without regard to case. Rows of a query on a single table can be edited, added and deleted;
// changes are written at once by update() and deleteRecord(). Values are read as db::programmwert
// gives them (Null is a null QVariant, CURRENCY columns hold Currency) and may be set as Currency
// and bool. A copy is a clone: a cursor over the same rows, which sees every edit, addition and
// deletion made through the original or any other clone, with a current row of its own and no
// observer.
class Datensatzgruppe {
public:
    Datensatzgruppe() = default;
    // Opens the query on the database file (Jet SQL is translated) and stands on its first row.
    // Raises Fehler.
    Datensatzgruppe(const QString& datei, const QString& sql);

    // Moves drop unsaved changes of edit() or addNew(). While a row is current, the observer is
    // asked first; when it cancels, the move raises 3426 and nothing moves.
    void moveFirst();    // 3021 when empty
    void moveLast();     // 3021 when empty
    void moveNext();     // 3021 when already after the last row
    void movePrevious(); // 3021 when already before the first row
    bool eof() const;
    bool bof() const;
    // Whether a row is current (not before the first, after the last, or deleted).
    bool hatAktuelleZeile() const;
    // Whether the set stands on a row that has been deleted, by whatever writer: another
    // program's commit is looked for and the row read where it is not held, so that its deletion
    // is found now.
    bool aufGeloeschterZeile() const;
    // From a row deleted elsewhere to the next one, or to the last when none follows (the deleted
    // row is told to the observer as left, like any other); false when no row is left.
    bool nachbarBetreten();
    int recordCount() const; // every row that is not deleted, added rows included
    // Whether no row is left that is not deleted: reads up to the first such row at most, where
    // recordCount() counts every row of the query.
    bool leer() const;
    // The count of recordCount() and the totals of the columns at the positions over the rows
    // the query gives now, from one aggregate query that reads none of them into the set (Null
    // and text add nothing), each rounded as `stellen` says (see Zeilenquelle::gesamt).
    Zeilenquelle::Gesamt gesamt(const QList<int>& spalten, const QList<int>& stellen = {}) const;
    // gesamt() on a thread (Zeilenquelle::gesamtNebenher): none when it counts here.
    std::unique_ptr<Hintergrundabfrage>
    gesamtNebenher(const QList<int>& spalten,
                   std::function<void(std::optional<Zeilenquelle::Gesamt>)> fertig,
                   const QList<int>& stellen = {}) const;
    int absolutePosition() const; // 0-based; -1 when no current row

    int fieldCount() const;
    // The old engine's name: a name that the result holds twice is qualified by its table
    // (jetSpaltennamen). field() finds a column by this name or by its plain name.
    QString fieldName(int index) const;
    // The engine's type code of the column (typcode::engine).
    int fieldType(int index) const;
    // 3265 for an unknown name, 3021 without current row, 3167 on a deleted row (also one that
    // the read finds deleted by another program). While editing, the value set last.
    QVariant field(const QString& name) const;
    QVariant field(int index) const; // 381 when the index is out of range

    // Editing: edit() or addNew(), then setField() and update(); cancelUpdate() drops the
    // changes. 3027 when the query is not on a single table, 3020 for setField(), update() and
    // cancelUpdate() without edit() or addNew(), 3164 for a computed field. An added row is
    // appended to the record set; the current row stays the one before addNew(). A failed
    // update() keeps the changes, so that they can be corrected or cancelled.
    void edit();
    void addNew();
    void setField(const QString& name, const QVariant& wert);
    void update();
    void cancelUpdate();
    bool isEditing() const;
    // Deletes the current row in the database (3200 while other rows refer to it). The deleted
    // row stays current, its fields raise 3167, until the next move.
    void deleteRecord();

    // A bookmark is the row's place in this record set and its clones (3159 when invalid): its
    // position among the query's rows, or for an added row a place after them all, which it
    // keeps however far the query is read.
    int bookmark() const;
    void setBookmark(int bookmark);
    // The bookmark of the row with the key, reading the query's keys on to it; -1 when the query
    // does not give it or it has been deleted. A row the query's condition leaves out reads no
    // keys. `anzahl`, the count of the rows the query gives now when the caller knows it, lets a
    // row far down the order be placed by counting the rows behind it (Zeilenquelle::stelleVon).
    int positionVon(qint64 schluessel, int anzahl = -1) const;
    // The row key of the last row added or changed (the key of an added row).
    qint64 lastModifiedKey() const;

    void setBeobachter(Datensatzbeobachter* beobachter) { m_beobachter.zeiger = beobachter; }

    // Reading without moving, for grids: no observer is told and no current row changes.
    // The position of a field by name without regard to case, -1 when the query has none.
    int spaltenindex(const QString& name) const;
    // Whether a row stands at the position (0-based, deleted rows included); reads on to it.
    bool zeileVorhanden(int position) const;
    // The field of the row at the position; Null for a deleted row or one that is not there.
    QVariant wertAn(int position, int spalte) const;
    // Whether the row at the position has been deleted, by whatever writer.
    bool zeileGeloescht(int position) const { return geloescht(position); }
    // Whether the row of that key has been deleted, by whatever writer, without looking for it.
    bool schluesselGeloescht(qint64 schluessel) const {
        return m_quelle && m_quelle->schluesselGeloescht(schluessel);
    }
    // The row key at the position (0-based, deleted rows included); 0 for a row that is not
    // there or a query without keys.
    qint64 schluessel(int position) const;
    // The table whose rows the record set reads, as the engine names it; empty when the query is
    // not over the rows of one table.
    QString tabelle() const;
    // Rows whose values are held for the query (a few pages however far it has moved, unless
    // the query is over a table without an integer key or has a limit).
    int geleseneZeilen() const;
    // Whether every row of the query has been read.
    bool vollstaendigGelesen() const;
    // Whether the query run again would give the same rows in the same order: read to its end
    // over one table's rows by key, none of which any writer has written since (see
    // Zeilenquelle::unveraendert).
    bool unveraendert() const;
    // Makes the place of every row of the query known by a count, reading no keys up to its end
    // where its order allows (Zeilenquelle::endePlatzieren): a row added after them (a weighing
    // just closed) is then reached at once. `anzahl`: the rows the query gives now, where the
    // caller knows them; -1 for the query's own count. True when every row's place is known.
    bool endePlatzieren(int anzahl = -1) const;
    // The bookmarks from `von` up to `bis` of the rows not deleted whose place is known, without
    // reading their keys (those before a row found by positionVon): a grid's rows up to it, in
    // runs, whatever their number.
    Stellenfolge bekanntePositionen(int von, int bis) const;
    // The bookmarks of the rows deleted, by whatever writer, since their place became known,
    // rising: found without reading a key.
    QVector<int> geloeschtePositionen() const;
    // Who hears that the empty places before a row placed by an estimate end elsewhere once its
    // count came (Zeilenquelle::beiLeerwechsel): the bookmarks from `anfang` up to `neu` hold no
    // row, where those up to `alt` held none before. An empty aufruf ends it.
    void beiLeerwechsel(const void* wer, Zeilenquelle::Leerwechsel aufruf) const;
    // Whether a row placed by an estimate waits for the count of the rows before it.
    bool geschaetzt() const { return m_quelle && m_quelle->geschaetzt(); }
    // Drops the rows held, to free their memory; they are read again when next visited.
    void zeilenFreigeben();
    // A row another writer added to the table joins the set where the query's order puts it,
    // without reading the query again or on to its end, when the query's condition holds it
    // (Zeilenquelle::einordnen); false when it does not.
    bool aufnehmen(qint64 schluessel);
    // Whether the row at one position comes before the row at the other as the set is walked
    // (-1: before the first row).
    bool vorher(int a, int b) const;
    // Whether moving on from the current row (or from before the first) reaches the position.
    bool liegtVoraus(int position) const;
    // The positions of the rows another writer added that stand among the query's rows, from the
    // index of their joining on.
    QVector<int> eingeordneteAb(int index) const;

private:
    enum class Modus { Keiner, Bearbeiten, Neu };
    // Not copied with the record set: a clone tells nobody of its moves.
    struct Beobachterzeiger {
        Datensatzbeobachter* zeiger = nullptr;
        Beobachterzeiger() = default;
        Beobachterzeiger(const Beobachterzeiger&) {}
        Beobachterzeiger& operator=(const Beobachterzeiger&) { return *this; }
    };

    int spalte(const QString& name) const;
    int basis() const;
    bool vorhanden(int position) const;
    bool geloescht(int position) const;
    // Not a row, deleted rows included.
    bool ohneZeilen() const;
    qint64 schluesselAn(int position) const;
    const QVector<QVariant>& werteAn(int position) const;
    void aktuelleZeilePruefen() const;
    // The position after and before one, across the end of the query's own rows to the rows
    // added; the step back from the first added row reads the query to its end.
    int nach(int position) const;
    int vor(int position) const;
    int lebendeZeile(int ab, int schritt) const;
    void verlassen(int aktion);
    void betreten(int position);
    void angefuegtMelden();
    void aenderbarPruefen() const;

    QString m_datei;
    QString m_tabelle;                      // empty when the query is not updatable
    std::shared_ptr<Zeilenquelle> m_quelle; // null for the empty record set
    int m_position = -1; // -1 before the first row (bof), past the last row at the end (eof)
    Modus m_modus = Modus::Keiner;
    QVector<QVariant> m_puffer;
    QVector<bool> m_gesetzt;
    qint64 m_letzterSchluessel = 0;
    Beobachterzeiger m_beobachter;
};
