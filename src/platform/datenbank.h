#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/fehler.h"

struct sqlite3;

// One connection per database file (named by the file's absolute path), owned here and shared
// by every data view on that file. Files are opened without being created (a missing or
// read-only file is error 3051), with the journal that suits where they lie (see oeffnen),
// foreign keys on, a short wait for
// locks on the program's clock (a file that another process holds gives 3211 instead of
// hanging), and Jet-like text
// comparison: the NOCASE collation compares Unicode text without regard to case (umlauts
// included) and LIKE matches without regard to case. Failures raise Fehler with the engine's
// mapped number.
namespace db {

QSqlDatabase verbindung(const QString& datei);
sqlite3* handle(const QString& datei);
// The name of the file's connection: its absolute path, the same for every way of writing it.
QString verbindungsname(const QString& datei);
// The lock error (3211 or 3262) of a file that another program holds, naming the file, so that
// the operator knows which file waits for which program.
Fehler gesperrt(const QString& datei, int nummer);
// Whether the file could be written now, asked without waiting: false while another program
// holds its write lock. Outside a transaction of the file.
bool schreibbar(const QString& datei);
// While it lives, a statement on the file that meets another program's lock does not wait for
// it: it raises the lock error at once (Fehler::gesperrt), so that the caller can keep its write
// in hand and try again later (the scale tick, whose records must not stop). Nests.
class OhneWarten {
public:
    explicit OhneWarten(const QString& datei);
    ~OhneWarten();
    OhneWarten(const OhneWarten&) = delete;
    OhneWarten& operator=(const OhneWarten&) = delete;

private:
    QString m_datei;
};
// For tests that hold another program's lock on their own thread: while one lives, this thread's
// waits for a lock pass on the virtual clock alone (the same steps, the same 2 s, no sleep), as
// no real time can free a lock that the waiting thread holds itself. Nests.
class SperreImEigenenFaden {
public:
    SperreImEigenenFaden();
    ~SperreImEigenenFaden();
    SperreImEigenenFaden(const SperreImEigenenFaden&) = delete;
    SperreImEigenenFaden& operator=(const SperreImEigenenFaden&) = delete;
};
// Marks a file as a template, which is only ever read: its connection is opened read-only on a
// file taken as unchangeable, so that reading it neither writes into it nor leaves a journal or
// log beside it. Takes effect at the file's next opening.
void nurLesen(const QString& datei);
bool istOffen(const QString& datei);
// A commit to a file's write-ahead log is on the disk when it returns, and copies the log back
// into the file once it has grown long (1000 pages), waiting for the disk meanwhile. While held
// back (a weighing recorded, whose scale ticks must stay short), commits neither wait for the disk
// nor leave that copy due; they reach the disk with the next commit that does (see Dauerhaft).
// Let go, commits wait for the disk again and a copy that became due is made at once. Files
// without such a log, and files that are not open, are left alone.
void rueckschreibenAufschieben(const QString& datei, bool aufschieben);
// Whether the file's commits are held back now (see rueckschreibenAufschieben).
bool rueckschreibenAufgeschoben(const QString& datei);
// Lets go of these files (see rueckschreibenAufschieben) and brings what was committed to their
// write-ahead logs onto the disk on a thread beside the window's (uhr::nebenher), with the copy
// back that became due, so that no window waits for the disk; `fertig` runs on the window's
// thread once it is there, with the error of a sync that failed. Files without such a log are on
// the disk at each commit already. A file's connection closed meanwhile waits for its sync first.
void aufDiePlatte(const QStringList& dateien, QObject* kontext,
                  std::function<void(std::optional<Fehler>)> fertig);
// While it lives, every commit to the file is on the disk when it returns, also while the file is
// held back: the commits a person relies on (a closed weighing, its event-log lines). Made
// outside a transaction of the file; a file that is not open is left alone.
class Dauerhaft {
public:
    explicit Dauerhaft(const QString& datei);
    ~Dauerhaft();
    Dauerhaft(const Dauerhaft&) = delete;
    Dauerhaft& operator=(const Dauerhaft&) = delete;

private:
    QString m_datei;
};

// A connection of its own to an existing file, for work on a thread of its own (an import):
// made, used and ended on that thread, with the program's text comparison, foreign keys, lock
// wait and syncs. Commits that the program's connection made are seen; the program's views learn
// of its commits as of another process's.
class EigeneVerbindung {
public:
    explicit EigeneVerbindung(const QString& datei);
    ~EigeneVerbindung();
    EigeneVerbindung(const EigeneVerbindung&) = delete;
    EigeneVerbindung& operator=(const EigeneVerbindung&) = delete;

    QSqlDatabase datenbank() const;
    sqlite3* handle() const;

private:
    QString m_name;
};

// Releases the file: stops a check of it beside the program (Dateipruefung) and closes its
// connection (data views on it re-open it when next refreshed).
void schliessen(const QString& datei);
void alleSchliessen();
// Closes only the program's connection to the file, for work that copies the file at once
// (datenbankdatei::kopieren): that work stops a check of it beside the program, off the window's
// thread, before it reads, and takes the file's log into the file. Waiting for the check's thread,
// which has the lowest priority, would freeze the window on a busy machine.
void verbindungSchliessen(const QString& datei);

// Creates a new, empty database file and opens it (error 3204 when the file exists).
void neueDatei(const QString& datei);

// Runs one statement of Jet SQL with bound parameters (translated by jetNachSqlite).
void ausfuehren(const QString& datei, const QString& sql, const QVariantList& parameter = {});
// One statement of Jet SQL prepared once and run for each set of parameters, so that many rows
// of one kind cost a single translation and preparation.
class Anweisung {
public:
    Anweisung(const QString& datei, const QString& sql);
    void ausfuehren(const QVariantList& parameter);

private:
    QString m_datei;
    QString m_sql;
    QSqlQuery m_abfrage;
};

// The first column of the first row, or Null when there is none.
QVariant wert(const QString& datei, const QString& sql, const QVariantList& parameter = {});

// Exactly one transaction: commits on commit(), rolls back when destroyed without it. With
// ohneFremdschluessel the foreign-key checks are off while it runs (needed to rebuild a table)
// and every reference is checked before the commit (3201 when one is broken). Inside another
// transaction of the same file it is a savepoint of that one; the foreign-key checks can only
// be switched off by the outermost.
class Transaktion {
public:
    explicit Transaktion(const QString& datei, bool ohneFremdschluessel = false);
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    void commit();

private:
    void fremdschluesselWiederAn();

    QString m_datei;
    bool m_ohneFremdschluessel;
    QString m_sicherungspunkt; // empty for the outermost transaction
    bool m_offen = true;
};

} // namespace db
