#pragma once

#include "platform/datensatzgruppe.h"

#include <QObject>
#include <QString>
#include <memory>

// A bound data view: a database file, a query text and a refresh that runs the query into
// its record set. Every view on a file shares that file's one connection. The view notifies
// "moved to a row" (reposition) and "about to leave the row" (validate, which may cancel).
class Datenansicht : public QObject {
    Q_OBJECT
public:
    explicit Datenansicht(QObject* parent = nullptr);
    ~Datenansicht() override;

    const QString& databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& datei) { m_databaseName = datei; }
    const QString& recordSource() const { return m_recordSource; }
    void setRecordSource(const QString& sql) { m_recordSource = sql; }

    // Runs the query anew; the record set stands on its first row (or is empty).
    // Raises Fehler (3051 file cannot be opened, 3078 no such table, ...).
    void refresh();
    // The current record set; an empty one before the first refresh.
    Datensatzgruppe& recordset();

signals:
    void reposition();
    // Before the view leaves its current row; setting *abbrechen cancels the move.
    void validate(int aktion, bool* abbrechen);

private:
    QString m_databaseName;
    QString m_recordSource;
    std::unique_ptr<Datensatzgruppe> m_recordset;
};
