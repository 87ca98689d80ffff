#pragma once

#include "platform/abfrage.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// The rows of one query, read on demand through a forward cursor; a record set and its clones
// share one. A query over the rows of one table (mitSchluessel) whose integer primary key is its
// row key, without a limit, is read as a key set: the cursor
// delivers only the row keys in the query's order, and the rows' values are read by key, a page
// at a time, when they are asked for; a bounded number of pages is kept, so that a move to the
// last row reads keys and not rows, and an open set holds a few pages however long it is. Any
// other query keeps every row the cursor delivered. Reading goes in batches, so a short result is
// read whole at once and holds no statement open. The cursor's statement is reopened past the
// rows already delivered when its connection was closed in between or a schema change ended it.
// Column positions are resolved once.
class Zeilenquelle {
public:
    // Runs the query (SQLite's SQL) and reads its first batch. With mitSchluessel the query
    // reads the rows of one table and its first column is the row key. Raises Fehler.
    Zeilenquelle(const QString& datei, const QString& sql, bool mitSchluessel);
    ~Zeilenquelle();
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

    // Reads on until the row at the position is known; false when the query ends before it.
    bool lesenBis(int position);
    void lesenBisEnde();
    bool amEnde() const { return m_amEnde; }
    // The rows whose place in the query is known: every row (or key) the cursor delivered since
    // the query ran (or since freigeben()).
    int bekannt() const { return int(m_seitenweise ? m_schluessel.size() : m_zeilen.size()); }
    // The rows whose values are held.
    int gehalten() const;
    // The row key of a known row; 0 when the query has none.
    qint64 schluessel(int position) const {
        return m_mitSchluessel ? m_schluessel.at(position) : 0;
    }
    // The values of a known row, its page read when it is not held; Null for a row deleted
    // since its key was read. Valid until the next call.
    const QVector<QVariant>& werte(int position);

    // Every row of the query: known at its end, otherwise counted once by a COUNT query.
    int anzahl();
    // Called before the rows of the query are written: fixes the count as it was before.
    void vorSchreiben();
    // A row added through a record set on this query: the cursor does not deliver it again.
    void eingefuegt(qint64 rowid) { m_eingefuegt.insert(rowid); }
    // Drops the rows held and closes the cursor; they are read again when next asked for.
    void freigeben();

private:
    struct Seite {
        QVector<QVector<QVariant>> werte;
        quint64 benutzt = 0;
    };

    void oeffnen();
    void cursorBeenden();
    bool naechste();
    void stapelLesen();
    QVector<QVariant> werteLesen(const QSqlQuery& abfrage) const;
    Seite& seiteLesen(int nummer);

    QString m_datei;
    QString m_sql;
    bool m_mitSchluessel;
    bool m_seitenweise = false; // keys through the cursor, values in pages by key
    QString m_ungeordnet;       // the query without its final sort, for the pages
    QList<db::Ergebnisspalte> m_spalten;
    QStringList m_namen;
    QString m_schluesseltabelle;
    QHash<QString, int> m_spaltenindex; // case-folded name → first column of that name
    std::optional<QSqlQuery> m_cursor;
    QVector<qint64> m_schluessel;        // every key delivered, with a key
    QVector<QVector<QVariant>> m_zeilen; // every row delivered, unless paged
    QHash<int, Seite> m_seiten;          // paged: the pages held, by number
    quint64 m_zugriffe = 0;
    QSet<qint64> m_eingefuegt;
    bool m_amEnde = false;
    std::optional<int> m_anzahl;
    int m_uebersprungen = 0; // rows the cursor delivered that were skipped as added here
};
