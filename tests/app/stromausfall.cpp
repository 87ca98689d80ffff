/*
 * Stands between SQLite and its default VFS: calls pass down to the real files, and each
 * successful sync of a named file stores that file's whole content as its image. Opening a file
 * puts a wrapper in front of the lower layer's file object and hands SQLite the shared method
 * table, so later calls on that file land here. The functions share one state behind a global
 * pointer, which the constructor creates and the destructor deletes. So only one instance may live
 * at a time, and files opened through it must be closed before it goes.
 */
#include "stromausfall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <mutex>
#include <sqlite3.h>

namespace {

// SQLite keeps the address of schicht while it is registered, and open files point at methoden, so
// this object must not move or go while either is in use.
struct Zustand {
    sqlite3_vfs* unten = nullptr;
    sqlite3_vfs schicht{};
    sqlite3_io_methods methoden{};
    Stromausfall::Abbilder abbilder;
    std::function<void(const Stromausfall::Abbilder&)> vorDemSync;
    int syncs = 0;
    bool voll = false;
    // The program syncs its logs also on a thread beside the window's.
    std::mutex sperre;
};

Zustand* zustand = nullptr;

// A file of this layer: the file below it follows in the same allocation.
struct Datei {
    // Must stay the first member: SQLite passes a sqlite3_file*, which the functions here cast
    // back to Datei*.
    sqlite3_file basis;
    sqlite3_file* unten;
    // Own copy, freed on close; null for a file opened without a name, which gets no image.
    char* pfad;
};

sqlite3_file* unten(sqlite3_file* f) {
    return reinterpret_cast<Datei*>(f)->unten;
}

// Reads from the lower file directly, without locking, so synchronisieren can call it with the
// mutex held. An empty file and a failed call both give an empty array.
QByteArray inhalt(sqlite3_file* f) {
    sqlite3_int64 groesse = 0;
    if (f->pMethods->xFileSize(f, &groesse) != SQLITE_OK) return {};
    QByteArray daten(qsizetype(groesse), '\0');
    if (groesse > 0 && f->pMethods->xRead(f, daten.data(), int(groesse), 0) != SQLITE_OK) return {};
    return daten;
}

int schliessen(sqlite3_file* f) {
    auto* d = reinterpret_cast<Datei*>(f);
    const int rc = d->unten->pMethods->xClose(d->unten);
    sqlite3_free(d->pfad);
    return rc;
}

int lesen(sqlite3_file* f, void* puffer, int menge, sqlite3_int64 ab) {
    return unten(f)->pMethods->xRead(unten(f), puffer, menge, ab);
}

// The lock keeps a write from slipping in between a sync and the reading of its image, which would
// then hold bytes not yet synced.
int schreiben(sqlite3_file* f, const void* puffer, int menge, sqlite3_int64 ab) {
    const std::lock_guard sperre(zustand->sperre);
    if (zustand->voll) return SQLITE_FULL;
    return unten(f)->pMethods->xWrite(unten(f), puffer, menge, ab);
}

int kuerzen(sqlite3_file* f, sqlite3_int64 groesse) {
    const std::lock_guard sperre(zustand->sperre);
    return unten(f)->pMethods->xTruncate(unten(f), groesse);
}

// The check runs first, on the old images: if "A" was synced and "AB" written since, it sees "A",
// and the image becomes "AB" only after xSync succeeds. It runs with the mutex held, so it must
// not open, write or sync through this layer, or it would block on itself.
int synchronisieren(sqlite3_file* f, int art) {
    auto* d = reinterpret_cast<Datei*>(f);
    const std::lock_guard sperre(zustand->sperre);
    if (zustand->vorDemSync) zustand->vorDemSync(zustand->abbilder);
    const int rc = d->unten->pMethods->xSync(d->unten, art);
    if (rc == SQLITE_OK && d->pfad != nullptr) {
        zustand->abbilder[QString::fromUtf8(d->pfad)] = inhalt(d->unten);
        ++zustand->syncs;
    }
    return rc;
}

int groesse(sqlite3_file* f, sqlite3_int64* g) {
    return unten(f)->pMethods->xFileSize(unten(f), g);
}
int sperren(sqlite3_file* f, int art) {
    return unten(f)->pMethods->xLock(unten(f), art);
}
int entsperren(sqlite3_file* f, int art) {
    return unten(f)->pMethods->xUnlock(unten(f), art);
}
int gesperrt(sqlite3_file* f, int* ergebnis) {
    return unten(f)->pMethods->xCheckReservedLock(unten(f), ergebnis);
}
int steuern(sqlite3_file* f, int op, void* arg) {
    return unten(f)->pMethods->xFileControl(unten(f), op, arg);
}
int sektor(sqlite3_file* f) {
    return unten(f)->pMethods->xSectorSize(unten(f));
}
int eigenschaften(sqlite3_file* f) {
    return unten(f)->pMethods->xDeviceCharacteristics(unten(f));
}
int shmAbbilden(sqlite3_file* f, int seite, int groesse, int schreibbar, void volatile** p) {
    return unten(f)->pMethods->xShmMap(unten(f), seite, groesse, schreibbar, p);
}
int shmSperren(sqlite3_file* f, int ab, int n, int art) {
    return unten(f)->pMethods->xShmLock(unten(f), ab, n, art);
}
void shmSchranke(sqlite3_file* f) {
    unten(f)->pMethods->xShmBarrier(unten(f));
}
int shmLoesen(sqlite3_file* f, int loeschen) {
    return unten(f)->pMethods->xShmUnmap(unten(f), loeschen);
}
int holen(sqlite3_file* f, sqlite3_int64 ab, int menge, void** p) {
    return unten(f)->pMethods->xFetch(unten(f), ab, menge, p);
}
int freigeben(sqlite3_file* f, sqlite3_int64 ab, void* p) {
    return unten(f)->pMethods->xUnfetch(unten(f), ab, p);
}

int oeffnen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* ausFlags) {
    auto* d = reinterpret_cast<Datei*>(f);
    const std::lock_guard sperre(zustand->sperre);
    d->unten = reinterpret_cast<sqlite3_file*>(d + 1);
    d->pfad = nullptr;
    // A file that was there before the first sync seen is on the disk as it is.
    if (name != nullptr) {
        const QString pfad = QString::fromUtf8(name);
        // Only the first opening reads the disk; on a reopening, content written but never synced
        // would otherwise pass as durable.
        if (!zustand->abbilder.count(pfad) && QFileInfo::exists(pfad)) {
            QFile vorhanden(pfad);
            if (vorhanden.open(QIODevice::ReadOnly)) zustand->abbilder[pfad] = vorhanden.readAll();
        }
        d->pfad = sqlite3_mprintf("%s", name);
    }
    const int rc = zustand->unten->xOpen(zustand->unten, name, d->unten, flags, ausFlags);
    // SQLite calls xClose only if pMethods is set, even after a failed open; when it stays null,
    // the path has to be freed here.
    f->pMethods = d->unten->pMethods != nullptr ? &zustand->methoden : nullptr;
    if (f->pMethods == nullptr) sqlite3_free(d->pfad);
    return rc;
}

// SQLite removes a log or journal only once the file it belongs to is on the disk.
int loeschen(sqlite3_vfs*, const char* name, int verzeichnisSync) {
    const std::lock_guard sperre(zustand->sperre);
    zustand->abbilder.erase(QString::fromUtf8(name));
    return zustand->unten->xDelete(zustand->unten, name, verzeichnisSync);
}

} // namespace

Stromausfall::Stromausfall(std::function<void(const Abbilder&)> vorDemSync) {
    zustand = new Zustand;
    zustand->vorDemSync = std::move(vorDemSync);
    zustand->unten = sqlite3_vfs_find(nullptr);
    zustand->schicht = *zustand->unten;
    zustand->schicht.zName = "stromausfall";
    // SQLite allocates this many bytes per file: the wrapper, then the lower layer's object at d +
    // 1.
    zustand->schicht.szOsFile = int(sizeof(Datei)) + zustand->unten->szOsFile;
    zustand->schicht.pNext = nullptr;
    zustand->schicht.xOpen = &oeffnen;
    zustand->schicht.xDelete = &loeschen;
    sqlite3_io_methods& m = zustand->methoden;
    m.iVersion = 3;
    m.xClose = &schliessen;
    m.xRead = &lesen;
    m.xWrite = &schreiben;
    m.xTruncate = &kuerzen;
    m.xSync = &synchronisieren;
    m.xFileSize = &groesse;
    m.xLock = &sperren;
    m.xUnlock = &entsperren;
    m.xCheckReservedLock = &gesperrt;
    m.xFileControl = &steuern;
    m.xSectorSize = &sektor;
    m.xDeviceCharacteristics = &eigenschaften;
    m.xShmMap = &shmAbbilden;
    m.xShmLock = &shmSperren;
    m.xShmBarrier = &shmSchranke;
    m.xShmUnmap = &shmLoesen;
    m.xFetch = &holen;
    m.xUnfetch = &freigeben;
    // The 1 makes this layer the default, so connections that name no VFS go through it.
    sqlite3_vfs_register(&zustand->schicht, 1);
}

Stromausfall::~Stromausfall() {
    sqlite3_vfs_unregister(&zustand->schicht);
    sqlite3_vfs_register(zustand->unten, 1);
    delete zustand;
    zustand = nullptr;
}

const Stromausfall::Abbilder& Stromausfall::abbilder() const {
    return zustand->abbilder;
}

void Stromausfall::setVoll(bool voll) {
    const std::lock_guard sperre(zustand->sperre);
    zustand->voll = voll;
}

int Stromausfall::syncs() const {
    return zustand->syncs;
}

// Uses only its arguments and plain file access, so the check can call it during a sync.
void Stromausfall::ablegen(const Abbilder& abbilder, const QString& ordner, const QString& ziel) {
    QDir().mkpath(ziel);
    // The trailing slash keeps a neighbour out: for /tmp/a, /tmp/a/x.mdb matches and becomes
    // x.mdb, /tmp/ab/x.mdb does not.
    const QString quelle = QDir(ordner).absolutePath() + u'/';
    for (const auto& [pfad, daten] : abbilder) {
        if (!pfad.startsWith(quelle)) continue;
        QFile datei(QDir(ziel).filePath(pfad.mid(quelle.size())));
        if (datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) datei.write(daten);
    }
}
