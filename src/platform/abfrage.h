#pragma once

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// Statements in SQLite's own SQL on a database file's connection, for the platform layer and for
// what only SQLite can do (PRAGMA, ATTACH, VACUUM INTO). The program's Jet SQL goes through
// db::ausfuehren, db::wert and the record sets, which translate it first.
namespace db {

// Runs one statement with bound parameters and returns it positioned before its first row.
// Parameters are bound as the program holds them: Currency as a number, a Boolean as -1 or 0,
// a null text as the empty text (only a null QVariant is Null). Raises Fehler; a DELETE that
// a relation refuses raises 3200, a file that another program holds locked names the file.
QSqlQuery sqliteAbfrage(const QString& datei, const QString& sql,
                        const QVariantList& parameter = {});

// A row of a statement as the engine holds it, each value read where it lies: no QVariant row in
// between.
class Rohzeile {
public:
    explicit Rohzeile(sqlite3_stmt* anweisung) : m_anweisung(anweisung) {}
    bool istNull(int spalte) const;
    qint64 zahl(int spalte) const;
    QString text(int spalte) const;

private:
    sqlite3_stmt* m_anweisung;
};

// Reads of SQLite's SQL that a caller runs again and again (a window's sums, one per period it
// shows), each statement prepared once on the file's connection and run again with other
// parameters: parsing and planning a statement cost a good part of reading a few rows. A
// statement is prepared anew where the file's connection was closed and opened meanwhile.
class Abfragevorrat {
public:
    explicit Abfragevorrat(const QString& datei) : m_datei(datei) {}
    const QString& datei() const { return m_datei; }
    // Runs the statement with bound parameters (as sqliteAbfrage binds them) and hands it to
    // `lesen` positioned before its first row. It is reset after, also when `lesen` throws, so
    // that no read stays in progress and holds the file's state of the moment. Raises Fehler.
    void lesen(const QString& sql, const QVariantList& parameter,
               const std::function<void(QSqlQuery&)>& lesen);
    // Runs the statement as lesen does and hands each of its rows to `zeile` as the engine holds
    // it. For statements of many rows: QSqlQuery copies each row into QVariants first (its text
    // converted to UTF-16 by the engine), which for some hundred short rows cost more than the
    // statement's own work.
    void zeilenLesen(const QString& sql, const QVariantList& parameter,
                     const std::function<void(const Rohzeile&)>& zeile);
    // The first column of the first row, or Null when there is none.
    QVariant wert(const QString& sql, const QVariantList& parameter = {});

private:
    QSqlQuery& vorbereitet(const QString& sql);

    QString m_datei;
    sqlite3* m_verbindung = nullptr; // the connection the statements were prepared on
    QHash<QString, QSqlQuery> m_abfragen;
};

// A statement that stays in progress over many calls (a record set's cursor) is registered
// with a way to end it. While one is in progress, the connection reads the file as it was when
// that statement began: it sees no commit of another program, and in a write-ahead log its next
// write fails once another program has committed (SQLite's BUSY_SNAPSHOT, which no wait cures).
// So the statements in progress on a file are ended at each look for other programs' commits
// (Zeilenspeicher), before a write that met that old state is tried once more, and before DROP,
// ALTER and VACUUM, which SQLite refuses while another statement is in progress. The owner
// reopens its statement when it next needs it.
void laufendeAbfrageMelden(const void* besitzer, const QString& datei,
                           std::function<void()> beenden);
void laufendeAbfrageAbmelden(const void* besitzer);
void laufendeAbfragenBeenden(const QString& datei);

// The first column of the first row of such a statement, or Null when there is none.
QVariant sqliteWert(const QString& datei, const QString& sql, const QVariantList& parameter = {});

// Inserts one row into the table with the named columns' values (the others take their
// defaults) and returns its key.
qint64 zeileEinfuegen(const QString& datei, const QString& tabelle, const QStringList& spalten,
                      const QVariantList& werte);

// A column of a query's result: its name, the table and column it comes from (empty for
// computed columns), its declared type and whether that type is CURRENCY (decided once, as
// every value read is converted by it).
struct Ergebnisspalte {
    QString name;
    QString tabelle;
    QString herkunft;
    QString typ;
    bool waehrung = false;
};
QList<Ergebnisspalte> ergebnisspalten(const QSqlQuery& abfrage);

// A stored value as the program sees it: Null as a null QVariant, a number of a CURRENCY
// column as Currency, everything else as SQLite gives it (qlonglong, double, QString).
QVariant programmwert(const QVariant& gespeichert, const Ergebnisspalte& spalte);

} // namespace db
