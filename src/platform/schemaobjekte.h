#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The old engine's schema objects on an SQLite file: table definitions, fields with type, size
// and zero-length flag, indexes and relations. Column types keep SQLite's affinity right and
// map back to the old type codes: Integer SMALLINT, Long INTEGER, Currency CURRENCY, Text(n)
// VARCHAR(n), Memo LONGTEXT, Double DOUBLE, Single FLOAT, Byte TINYINT, Boolean BIT,
// Date DATETIME. Text columns compare without regard to case (COLLATE NOCASE). A text that is
// too long for its column (3163) or empty where the zero-length flag is off (3315) is refused
// by triggers named "<table>.<field>.laenge..." and "<table>.<field>.leer...".
enum class Feldtyp { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo };

struct Felddefinition {
    QString name;
    Feldtyp typ = Feldtyp::Text;
    int groesse = 0;           // characters, for Text; 0 gives the largest size, 255
    bool autowert = false;     // the table's key: INTEGER PRIMARY KEY AUTOINCREMENT
    bool leerZulassen = false; // the zero-length flag, for Text and Memo

    bool operator==(const Felddefinition&) const = default;
};

// An index is an SQLite index named "<table>.<index>". A primary index on the table's key
// column needs none, as the key is SQLite's own row key; its name is kept in the table
// "kelon_primaerindex", which also marks the primary index of a table.
struct Indexdefinition {
    QString name;
    QStringList felder;
    bool primaer = false;
    bool eindeutig = false;

    bool operator==(const Indexdefinition&) const = default;
};

// A relation with enforced referential integrity and no cascades: a FOREIGN KEY clause of the
// foreign table, named by the relation's name.
struct Beziehungsdefinition {
    QString name;
    QString primaertabelle;
    QString fremdtabelle;
    QString primaerfeld;
    QString fremdfeld;

    bool operator==(const Beziehungsdefinition&) const = default;
};

// The table definitions of one database file. Names are compared without regard to case.
// Every change is whole or not at all, and raises the old engine's errors: 3010 table exists,
// 3191 field exists, 3284 index exists, 3283 primary index exists, 3012 relation exists,
// 3078 no such table, 3265 no such field, 3022 when existing rows break a unique index, 3201
// when they break a relation.
class Schema {
public:
    explicit Schema(QString datei);

    QStringList tabellen() const;
    bool tabelleVorhanden(const QString& tabelle) const;
    bool feldVorhanden(const QString& tabelle, const QString& feld) const;
    QList<Felddefinition> felder(const QString& tabelle) const;
    QList<Indexdefinition> indizes(const QString& tabelle) const;
    QList<Beziehungsdefinition> beziehungen() const;

    void tabelleAnlegen(const QString& tabelle, const QList<Felddefinition>& felder);
    void feldAnhaengen(const QString& tabelle, const Felddefinition& feld);
    // Appends a column that every stored row reads as `wert` without the table being rewritten:
    // SQLite keeps the value as the column's default, so an insert that leaves the column out
    // gets it too.
    void feldAnhaengen(const QString& tabelle, const Felddefinition& feld, qint64 wert);
    void leerZulassenSetzen(const QString& tabelle, const QString& feld, bool zulassen);
    void indexAnlegen(const QString& tabelle, const Indexdefinition& index);
    // Rebuilds the foreign table with the FOREIGN KEY clause. Runs in a transaction of its own
    // with the foreign-key checks off, or inside a db::Transaktion opened with
    // ohneFremdschluessel (3000 inside one without).
    void beziehungAnlegen(const Beziehungsdefinition& beziehung);

private:
    void spalteAnhaengen(const QString& tabelle, const Felddefinition& feld,
                         const QString& vorgabe);
    QString tabellenname(const QString& tabelle) const;
    QString feldname(const QString& tabelle, const QString& feld) const;
    QString schluesselfeld(const QString& tabelle) const;
    QString primaerindex(const QString& tabelle) const;
    bool eindeutig(const QString& tabelle, const QString& feld) const;
    bool objektVorhanden(const QString& art, const QString& name) const;
    void pruefungenAnlegen(const QString& tabelle, const Felddefinition& feld);
    void pruefungAnlegen(const QString& tabelle, const QString& feld, const QString& art,
                         const QString& bedingung, int fehlernummer);
    void tabelleUmbauen(const QString& tabelle, const QString& zusatz);

    QString m_datei;
};
