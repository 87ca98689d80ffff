#pragma once

#include "platform/datensatzgruppe.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A bound data view: a database file, a query text and a refresh that runs the query into
// its record set. Every view on a file shares that file's one connection. Whatever moves the
// view's record set to another row (its moves, bookmarks, addNew, deleteRecord, a refresh)
// first notifies "about to leave the row" (validate, which may cancel; the operation then
// raises 3426) while a row is current, and afterwards "moved to a row" (reposition) when it
// stands on a row. A refresh also notifies reposition when the new record set is empty.
class Datenansicht : public QObject, private Datensatzbeobachter {
    Q_OBJECT
public:
    explicit Datenansicht(QObject* parent = nullptr);
    ~Datenansicht() override;

    // Every view alive, in the order they were made.
    static QList<Datenansicht*> alle();

    const QString& databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& datei) { m_databaseName = datei; }
    const QString& recordSource() const { return m_recordSource; }
    void setRecordSource(const QString& sql) { m_recordSource = sql; }

    // Runs the query anew; the record set stands on its first row (or is empty). An empty query
    // gives an empty record set. The old record set's rows are released first. Raises Fehler
    // (3051 file cannot be opened, 3078 no such table, 3426 cancelled, ...); the old record set
    // then stays and reads its rows again when they are visited. `platzieren` moves the new
    // record set to the row it is to stand on before its one reposition; its error comes after
    // that reposition, at whatever row it left the set.
    void refresh(const std::function<void(Datensatzgruppe&)>& platzieren = {});
    // refresh(), unless the record set read the same query on the same file and would read the
    // same rows again (aktuell): then it only goes back to its first row, as the operator's row
    // change reads the lists of a weighing's master data.
    void auffrischen();
    // Whether the record set, read from the view's file, holds what its query gives now
    // (Datensatzgruppe::unveraendert).
    bool aktuell() const;
    // The current record set; an empty one before the first refresh.
    Datensatzgruppe& recordset();
    // Asks validate before the view is closed with its window; false when it cancels.
    bool schliessenErlaubt();

    // Lets go of database files: every view on one of them, in the order the views were made, is
    // pointed at `vorlage` with `abfrage` and refreshed, then the files' connections are closed.
    // A check of a file beside the program goes on: the copy or the replace that follows stops it
    // (db::verbindungSchliessen). A view that fails stops the release with its error: the views
    // before it stay on the template, those after it on their file.
    static void dateienFreigeben(const QStringList& dateien, const QString& vorlage,
                                 const QString& abfrage);

signals:
    // After refresh() has read the query anew (before its reposition).
    void aktualisiert();
    void reposition();
    // A row joined the record set after its last row (whoever wrote it), at once: a grid that
    // shows the set's end takes it in, whatever order the row store's notices reach it in.
    void zeilenAngefuegt();
    // Before the view leaves its current row; setting *abbrechen cancels the operation.
    void validate(int aktion, bool* abbrechen);

private:
    bool zeileVerlassen(int aktion) override;
    void zeileBetreten() override;
    void zeileAngefuegt() override;

    QString m_databaseName;
    QString m_recordSource;
    // The file and query the record set was read from.
    QString m_gelesenDatei;
    QString m_gelesenAbfrage;
    std::unique_ptr<Datensatzgruppe> m_recordset;
};
