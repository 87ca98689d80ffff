#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

class Fehler;
struct sqlite3;

// Whole-file work on database files and the files beside them: a consistent copy of a database
// that may be open, the engine's check of a file, and a replace that leaves the target whole,
// old or new, whatever happens in between. A full disk is error 61 (from a file operation) or
// 3026 (from the database engine); other failures raise the mapped engine or file error.
namespace datenbankdatei {

// How a database is copied: page for page as it is (a backup and a restore), or compacted,
// without its free pages and in the engine's incremental auto-vacuum mode (the reorganisation):
// a file already in that mode at about the cost of a page copy, any other once by writing its
// rows anew.
enum class Art { seiten, kompakt };

// Copies the database `quelle`, open or not, into `ziel`, which is replaced whole: the copy is
// written beside `ziel` under a temporary name, checked by ganzPruefen(), made durable and
// renamed over `ziel`. Where the copy is the source's bytes, the source is checked in the state
// copied while the system copies it; otherwise the copy is checked while the system writes it to
// the disk, and the source while its rows are written anew. A damaged source gives 3343 naming
// the source and the check's finding; a check of the source that runs beside the program
// (Dateipruefung) on the file as it is is waited for first, and stands for the page copy's check
// when no writer changed the file since it began. Returns true when the source itself was found
// sound, in the state copied (a page copy of a file no writer changed meanwhile, or the source
// of rows written anew); false when only the copy was judged, which the compaction of a damaged
// source may find sound.
bool kopieren(const QString& quelle, const QString& ziel, Art art = Art::seiten);

// Copies any file (a picture) to `ziel` the same way: the old `ziel` stays until the new one
// is complete on the disk. The copy keeps the source's modification time.
void dateiKopieren(const QString& quelle, const QString& ziel);

// Copies the bytes of the database `quelle` as they are, damaged or not, to `ziel` the way
// dateiKopieren() does. Like every read of a database here, it reads through the engine's own
// open file of it: a descriptor of its own, once closed, would drop every lock that the process
// holds on the file, those of the program's connections included.
void rohKopieren(const QString& quelle, const QString& ziel);

// True when ganzPruefen() finds the file sound.
bool unversehrt(const QString& datei);

// What must be looked at before the program opens a database file at its start: a log that the
// last run left beside it is first played into it, as the first opening would do; then the
// file's header and length (a file cut short or no database at all) and its schema, which the
// engine reads first. Returns the finding that keeps the engine from working on the file at all,
// empty otherwise. It reads a few pages whatever the file's size; the whole check of the file
// follows beside the running program (Dateipruefung).
QString vorDemOeffnenPruefen(const QString& datei);

// Gives the pages of the database that `verbindung` has mapped back to the system, a share at a
// time, while the mapping stays: the engine then unmaps it at once. Unmapping a mapping of many
// pages at once holds the process's lock over its memory map for as long as the system takes to
// let go of every page (50 to 150 ms for the 2 GB it maps of a large file), and meanwhile every
// other thread that maps memory waits, the window's too as it makes a window's backing store.
// Nothing where the connection maps nothing of the file.
void abbildungAbgeben(sqlite3* verbindung);

// Stops a check (ganzPruefen) from another thread at its next step of the engine: the check then
// returns at once, with a finding that stands for nothing.
class Anhalter {
public:
    void anhalten();
    bool angehalten() const;
    // The check's connection while it is open: a stop meanwhile interrupts it.
    bool verbinden(sqlite3* verbindung);
    void trennen();

private:
    mutable std::mutex m_sperre;
    sqlite3* m_verbindung = nullptr;
    bool m_angehalten = false;
};

// The one judge of a database file before it replaces another or is written into (a backup, a
// restore, an import, a reorganisation, a template copied) and of the main database beside the
// running program: the file's header and length, then the engine's whole check (integrity_check)
// of every page and cell, the order of the keys and every index against its table, and the
// `tabellen` the file must hold. The file is one that no connection writes, or one in the
// write-ahead mode, read in one state. `anhalter` stops it from another thread. Returns the first
// findings, empty when the file is sound.
QString ganzPruefen(const QString& datei, const QStringList& tabellen = {},
                    Anhalter* anhalter = nullptr);

// What kind of finding a check of this file gave, for a message in the user's language that
// keeps the finding itself only as a quoted detail: the file is missing, has 0 bytes, is no
// database, is cut short or its header damaged, lacks a table the file must hold (`detail` its
// name), or the engine's check found damage inside (`detail` the engine's words): in the file's
// pages (its structure), in an index whose entries disagree with its table, or elsewhere; or the
// engine could not read the file at all (locked, not permitted, a disk error), which says nothing
// about the file (`nummer` and `detail` the error's number and description).
struct Befundart {
    enum Art {
        fehlt,
        leer,
        keineDatenbank,
        abgeschnitten,
        tabelleFehlt,
        beschaedigt,
        seitenBeschaedigt,
        indexBeschaedigt,
        nichtGeprueft
    } art;
    QString detail;
    int nummer = 0; // nichtGeprueft: the error's number, `detail` its description
};
Befundart befundart(const QString& befund);

// The error that the finding `befund` of a check of `datei` raises, the file named before it:
// damage is 3343; a check that could not read the file (another program's lock, no permission, a
// disk error) raises the error it met, which no caller may take for damage.
Fehler befundfehler(const QString& datei, const QString& befund);

// Renames `neu`, which lies in the folder of `ziel`, over `ziel` once it is on the disk; a
// journal or write-ahead log left beside `ziel` is removed first, so that nothing of the old
// file is played into the new one. The connection to `ziel` must be closed.
void ersetzen(const QString& neu, const QString& ziel);

// Writes what the system holds of the file, or of a folder (the names linked into it), to the
// disk.
void aufDiePlatte(const QString& pfad);

// Tests stop a run between its steps: the hook is called with a step's name before the step
// and may throw (a Fehler that stands for a full disk) or end the process.
void setSchritthaken(std::function<void(const QString& schritt)> haken);
void haltepunkt(const QString& schritt);

} // namespace datenbankdatei
