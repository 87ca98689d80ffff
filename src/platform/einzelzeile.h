#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

// One row held by itself: read at once from a query, or made new for a table and inserted. Its
// values are those the program sees, found by column name without regard to case. For a row
// looked up by its key, or added, within the scale tick, where a record set's keys, pages and
// read-back would cost more than the row.
class Einzelzeile {
public:
    // The first row of the query (Jet SQL, with bound parameters), or none. Raises Fehler.
    static std::optional<Einzelzeile> lesen(const QString& datei, const QString& sql,
                                            const QVariantList& parameter = {});
    // A new row of the table, each column Null until it is set.
    static Einzelzeile neu(const QString& datei, const QString& tabelle);

    // The column's value; 3265 for a column the row does not have.
    QVariant field(const QString& name) const;
    void setField(const QString& name, const QVariant& wert);
    // Inserts the row made by neu() with the columns set (the others take their defaults); the
    // new row's key.
    qint64 einfuegen();
    // The columns set since neu(), in the table's order, with their values: what einfuegen
    // writes.
    QList<std::pair<QString, QVariant>> gesetzteSpalten() const;

private:
    struct Spalte {
        QString name;
        QVariant wert;
        bool gesetzt = false;
    };
    int spalte(const QString& name) const;
    void anfuegen(const QString& name, const QVariant& wert);

    QString m_datei;
    QString m_tabelle;
    QVector<Spalte> m_spalten;
    QHash<QString, int> m_index;
};
