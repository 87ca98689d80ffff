#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;

// The values of the rows of one database file, held once for every record set, clone, grid and
// lookup list that reads them, by the row's key: a query over one table reads its rows into the
// store under its form (the query without its order), and every record set of that form reads
// them there. The store learns of every write on the file: the connection's own inserts, updates
// and deletes from SQLite's update hook (raw statements included), a rollback from its rollback
// hook, and a commit of another connection or process from PRAGMA data_version, which is checked
// every second and before a page is read. A written row is dropped at once, so that the next
// read finds what the file holds; the views hear of it afterwards through geaendert(), once per
// table with the keys written, when the program is back in its event loop. Observers that keep
// figures over rows (sums) also see a row's values as they were just before it is written, from
// SQLite's pre-update hook.
class Zeilenspeicher : public QObject {
    Q_OBJECT
public:
    enum class Schreibart { Einfuegen, Aendern, Loeschen };

    // A row's values just before a change or delete, read only while the observer is told.
    class Vorher {
    public:
        Vorher(sqlite3* handle, int spalten) : m_handle(handle), m_spalten(spalten) {}
        int spalten() const { return m_spalten; }
        QVariant wert(int spalte) const;

    private:
        sqlite3* m_handle;
        int m_spalten;
    };

    // Told at once of each write, inside the engine's hook: it may not touch the connection.
    class Beobachter {
    public:
        virtual ~Beobachter() = default;
        // Before a row is inserted, changed or deleted (an insert has no values before).
        virtual void vorDemSchreiben(Schreibart, const QString& /*tabelle*/, qint64 /*schluessel*/,
                                     const Vorher&) {}
        virtual void geschrieben(Schreibart art, const QString& tabelle, qint64 schluessel) = 0;
        // Any row may have changed (a rollback, another connection's commit, the file reopened).
        virtual void allesGeaendert() = 0;
    };

    // The store of the database file (by its absolute path); it lives as long as the program.
    static Zeilenspeicher& fuer(const QString& datei);
    // Hooks the connection just opened to the file's store, which drops every row it held: the
    // file may hold other contents now. The views are not told: a view on a file opened anew is
    // refreshed.
    static void verbinden(const QString& datei, sqlite3* handle);
    // The file's connection is closed.
    static void getrennt(const QString& datei);
    // Checks every open file for commits of other connections, once the statements in progress
    // on it are ended (see db::laufendeAbfrageMelden), so that no read holds an old state of the
    // file for longer than till the next check.
    static void alleFremdenPruefen();
    // After a statement on the file: rows it changed without telling the update hook (a table
    // emptied at once, rows replaced on a conflict) drop every row held.
    static void anweisungBeendet(const QString& datei);

    // The values of the row of that form, null when the store does not hold them.
    const QVector<QVariant>* zeile(const QString& form, qint64 schluessel) const;
    // Keeps the row's values.
    const QVector<QVariant>& ablegen(const QString& form, const QString& tabelle, qint64 schluessel,
                                     QVector<QVariant> werte);
    // Before the rows of a page are kept: the form's rows are let go when they would grow beyond
    // what a few screens need.
    void platzSchaffen(const QString& form, int zeilen);
    // Rows held under the form.
    int gehalten(const QString& form) const;

    // A record set's rows of the form: its rows are held while one reads them.
    void anmelden(Beobachter* beobachter, const QString& form);
    void abmelden(Beobachter* beobachter, const QString& form);
    // An observer of every write on the file that reads no rows through the store.
    void beobachten(Beobachter* beobachter) { m_beobachter.append(beobachter); }
    void nichtMehrBeobachten(Beobachter* beobachter) { m_beobachter.removeOne(beobachter); }

    // Finds a commit of another connection through PRAGMA data_version; it drops every row.
    void fremdePruefen();
    // A row that a reader found gone from its table (another connection deleted it): every
    // record set and view hears of it as of a deletion.
    void verschwunden(const QString& tabelle, qint64 schluessel);

signals:
    // Rows of the table were written: their keys. An empty table: any row of any table may have
    // changed.
    void geaendert(const QString& tabelle, const QList<qint64>& schluessel);

private:
    struct Form {
        QString tabelle; // case-folded
        QHash<qint64, QVector<QVariant>> zeilen;
        int leser = 0;
    };

    explicit Zeilenspeicher(const QString& datei) : m_datei(datei) {}
    static void aktualisiert(void* speicher, int art, const char* datenbank, const char* tabelle,
                             long long schluessel);
    static void vorAktualisiert(void* speicher, sqlite3* handle, int art, const char* datenbank,
                                const char* tabelle, long long schluessel, long long neuer);
    static void zurueckgerollt(void* speicher);
    void schreiben(Schreibart art, const QString& tabelle, qint64 schluessel);
    void verteilen(Schreibart art, const QString& tabelle, qint64 schluessel);
    void allesVerwerfen();
    void meldenVormerken();
    void melden();
    // The form of that text, looked up by it once for a run of asks with the same text.
    const Form* formFinden(const QString& form) const;
    // Forms added or let go: a form found before may have moved.
    void formenGeaendert();

    QString m_datei;
    sqlite3* m_handle = nullptr;
    qint64 m_datenversion = -1;
    qint64 m_aenderungen = 0; // the connection's changes counted when last compared
    qint64 m_gemeldet = 0;    // rows the update hook told of since
    QHash<QString, Form> m_formen;
    mutable QString m_letzterText; // shares its characters with the text last asked by
    mutable const Form* m_letzteForm = nullptr;
    QList<Beobachter*> m_beobachter;
    QHash<QString, QSet<qint64>> m_offen; // written since the views were told, by table
    bool m_allesOffen = false;
    bool m_vorgemerkt = false;
};
