#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The old engine's schema objects on an SQLite file: table definitions, fields with type, size
// and zero-length flag, indexes and relations. Column types keep SQLite's affinity right and
// map back to the old type codes: Integer SMALLINT, Long INTEGER, Currency CURRENCY, Text(n)
// VARCHAR(n), Memo LONGTEXT, Double DOUBLE, Single FLOAT, Byte TINYINT, Boolean BIT,
// Date DATETIME. Text columns compare without regard to case (COLLATE NOCASE). A text that is
// too long for its column (3163) or empty where the zero-length flag is off (3315) is refused.
enum class Feldtyp { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo };

struct Felddefinition {
    QString name;
    Feldtyp typ = Feldtyp::Text;
    int groesse = 0;           // characters, for Text
    bool autowert = false;     // the table's key: INTEGER PRIMARY KEY AUTOINCREMENT
    bool leerZulassen = false; // the zero-length flag
};

struct Indexdefinition {
    QString name;
    QStringList felder;
    bool primaer = false;
    bool eindeutig = false;
};

struct Beziehungsdefinition {
    QString name;
    QString primaertabelle;
    QString fremdtabelle;
    QString primaerfeld;
    QString fremdfeld;
};

// The table definitions of one database file. Every change raises the old engine's errors:
// 3010 table exists, 3191 field exists, 3284 index exists, 3012 relation exists, 3078 no
// such table, 3265 no such field.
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
    void leerZulassenSetzen(const QString& tabelle, const QString& feld, bool zulassen);
    void indexAnlegen(const QString& tabelle, const Indexdefinition& index);
    // Enforced referential integrity. Rebuilds the foreign table, so it must run inside a
    // db::Transaktion opened with ohneFremdschluessel.
    void beziehungAnlegen(const Beziehungsdefinition& beziehung);

private:
    QString m_datei;
};
