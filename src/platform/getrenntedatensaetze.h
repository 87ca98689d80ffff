#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A detached record set: the rows of a query read at once, after which it needs no connection.
// It moves forward and back, sorts its rows on the client by a text such as "Datum DESC,nummer"
// and tells each column's provider type code. Names follow jetSpaltennamen; values are those of
// db::programmwert (Null a null QVariant, CURRENCY columns Currency). An unopened set (default
// constructed, or after a failed opening) raises 3021 on every access to a row.
class GetrennteDatensaetze {
public:
    GetrennteDatensaetze() = default;
    // Reads the rows of the Jet SQL text, with its ? parameters bound, from the database file.
    // Raises Fehler.
    static GetrennteDatensaetze oeffnen(const QString& datei, const QString& sql,
                                        const QVariantList& parameter = {});

    bool offen() const { return m_offen; }
    void moveFirst();
    void moveNext();
    bool eof() const;
    int recordCount() const { return int(m_zeilen.size()); }
    // 1-based like the provider's, 0 without a current row.
    int absolutePosition() const;

    int fieldCount() const { return int(m_namen.size()); }
    QString fieldName(int index) const;
    int fieldType(int index) const; // typcode::provider
    QVariant value(int index) const;
    // 3265 for an unknown column.
    QVariant value(const QString& name) const;
    int index(const QString& name) const;

    // "col [ASC|DESC], ..." sorts the rows stably; an empty text leaves them. Text compares
    // without regard to case; Null sorts first. Stands on the first row afterwards.
    void setSort(const QString& sortierung);

private:
    bool m_offen = false;
    QStringList m_namen;
    QVector<int> m_typen;
    QVector<QVector<QVariant>> m_zeilen;
    int m_position = 0;
};
