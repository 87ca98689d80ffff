#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A record set: the rows of one query, read when it opens, with a current row and the old
// engine's editing model. Field names are matched without regard to case. Rows of a query on a
// single table can be edited, added and deleted; changes are written at once by update() and
// deleteRecord(). Currency values may be set as Currency; they are stored as numbers.
class Datensatzgruppe {
public:
    Datensatzgruppe() = default;
    // Opens the query on the database file (Jet SQL is translated). Raises Fehler.
    Datensatzgruppe(const QString& datei, const QString& sql);

    void moveFirst(); // 3021 when empty
    void moveLast();  // 3021 when empty
    void moveNext();  // 3021 when already after the last row
    void movePrevious();
    bool eof() const;
    bool bof() const;
    int recordCount() const;
    int absolutePosition() const; // 0-based; -1 when no current row

    int fieldCount() const;
    QString fieldName(int index) const;
    // 3265 for an unknown name, 3021 without current row. Null is a null QVariant.
    QVariant field(const QString& name) const;
    QVariant field(int index) const; // 381 when the index is out of range

    // Editing: edit() or addNew(), then setField() and update(); cancelUpdate() drops the
    // changes. After an update of a new row the current row is where it was before addNew().
    void edit();
    void addNew();
    void setField(const QString& name, const QVariant& wert);
    void update();
    void cancelUpdate();
    bool isEditing() const;
    // Deletes the current row in the database; the record set then has no current row until
    // the next move.
    void deleteRecord();

    // A bookmark is the row's position in this record set.
    int bookmark() const;
    void setBookmark(int bookmark);
    // The row key of the last row added or changed (the key of an added row).
    qint64 lastModifiedKey() const;

private:
    struct Zeile {
        qint64 rowid = 0;
        QVector<QVariant> werte;
        bool geloescht = false;
    };
    enum class Modus { Keiner, Bearbeiten, Neu };

    int spalte(const QString& name) const;
    const Zeile& aktuelleZeile() const;

    QString m_datei;
    QString m_tabelle; // empty when the query is not updatable
    QStringList m_felder;
    QVector<Zeile> m_zeilen;
    int m_position = -1; // -1 before the first row (bof), m_zeilen.size() after the last (eof)
    Modus m_modus = Modus::Keiner;
    QVector<QVariant> m_puffer;
    QVector<bool> m_gesetzt;
    qint64 m_letzterSchluessel = 0;
};
