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

// The rows of one query, read on demand through a forward cursor and kept once read; a record
// set and its clones share one. Rows are read in small batches, so a short result is read whole
// at once and holds no statement open. The cursor's statement is reopened past the rows already
// delivered when its connection was closed in between or a schema change ended it. Column positions
// are resolved once.
class Zeilenquelle {
public:
    struct Zeile {
        qint64 rowid = 0; // 0 when the query has no row key
        QVector<QVariant> werte;
    };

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

    // Reads on until the row at the position is held; false when the query ends before it.
    bool lesenBis(int position);
    void lesenBisEnde();
    bool amEnde() const { return m_amEnde; }
    // The rows held: every row read since the query ran (or since freigeben()).
    int gelesen() const { return int(m_zeilen.size()); }
    const Zeile& zeile(int position) const { return m_zeilen.at(position); }

    // Every row of the query: known at its end, otherwise counted once by a COUNT query.
    int anzahl();
    // Called before the rows of the query are written: fixes the count as it was before.
    void vorSchreiben();
    // A row added through a record set on this query: the cursor does not deliver it again.
    void eingefuegt(qint64 rowid) { m_eingefuegt.insert(rowid); }
    // Drops the rows held and closes the cursor; they are read again when next asked for.
    void freigeben();

private:
    void oeffnen();
    void cursorBeenden();
    bool naechste();
    void stapelLesen();

    QString m_datei;
    QString m_sql;
    bool m_mitSchluessel;
    QList<db::Ergebnisspalte> m_spalten;
    QStringList m_namen;
    QString m_schluesseltabelle;
    QHash<QString, int> m_spaltenindex; // case-folded name → first column of that name
    std::optional<QSqlQuery> m_cursor;
    QVector<Zeile> m_zeilen;
    QSet<qint64> m_eingefuegt;
    bool m_amEnde = false;
    std::optional<int> m_anzahl;
    int m_uebersprungen = 0; // rows the cursor delivered that were skipped as added here
};
