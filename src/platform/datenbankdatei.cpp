#include "platform/datenbankdatei.h"

#include "platform/dateipruefung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/pragmazahl.h"
#include "platform/prozesszustand.h"
#include "platform/textvergleich.h"
#include "platform/ursachen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace datenbankdatei {

namespace {

std::function<void(const QString&)>& schritthaken() {
    static std::function<void(const QString&)> haken;
    return haken;
}
const bool hakenZuruecksetzbar = prozesszustand::anmelden([] { schritthaken() = nullptr; });

// The findings the checks here make themselves, in the engine's language; befundart() knows them.
constexpr const char* dateiFehlt = "file missing";
constexpr const char* nullBytes = "0 bytes";
constexpr const char* keineDatenbank = "file is not a database";
constexpr const char* seitengroesseFalsch = "page size %1 in the header";
constexpr const char* laengeKeinVielfaches = "length %1 is no multiple of the page size %2";
constexpr const char* laengeNichtKopf = "length of %1 pages, the header counts %2";
constexpr const char* laengeSeiten = "length %1, its pages need %2";
constexpr const char* tabelleFehlt = "table '%1' missing";
// The engine could not read the file at all (locked, not permitted, a disk error): no finding
// about the file, but the error's number and description, which the window says as its cause.
constexpr const char* nichtGeprueft = "not checked: error %1: %2";

// The temporary name beside `ziel` under which its new content is written.
QString zwischenname(const QString& ziel) {
    return ziel + QStringLiteral(".%1~").arg(QCoreApplication::applicationPid());
}

// The engine's failure on `datei`, named with the file; a full disk as 3026. A file the engine
// finds damaged or no database keeps the engine's words: they are the finding.
Fehler enginefehler(sqlite3* verbindung, int code, const QString& datei) {
    if ((code & 0xff) == SQLITE_FULL) return Fehler(fehlernummer::speicherplatzFehlt);
    const QString meldung = QString::fromUtf8(sqlite3_errmsg(verbindung));
    const Fehler fehler = Fehler::ausSqlite(code, meldung);
    // Another program's lock is on this file, said as such (the description names the file).
    if (fehler.gesperrt()) return db::gesperrt(datei, fehler.nummer());
    return Fehler(fehler.nummer(), QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(datei),
                                                                fehler.art() == Fehlerart::format
                                                                    ? meldung
                                                                    : fehler.beschreibung()));
}

// The finding of a check that the engine refused: its words without the name under which the
// check opened the file (one of `namen`), which the check's caller names itself.
QString befundVon(const Fehler& fehler, const QStringList& namen) {
    for (const QString& datei : namen) {
        const QString name = QDir::toNativeSeparators(datei) + QStringLiteral(": ");
        if (fehler.beschreibung().startsWith(name)) return fehler.beschreibung().mid(name.size());
    }
    return fehler.beschreibung();
}

// The finding of a check that met an error: damage where the engine found the file's format
// wrong, else "not checked" with the error (another program's lock, no permission, a disk
// error), so that no caller takes a file it could not read for a damaged one.
QString befundBeimLesen(const Fehler& fehler, const QString& datei, const QStringList& namen) {
    if (fehler.art() == Fehlerart::format) return befundVon(fehler, namen);
    // A lock is another program's, on this file: named as such, not as a table's.
    return QString::fromLatin1(nichtGeprueft)
        .arg(QString::number(fehler.nummer()),
             fehler.gesperrt() ? ursachen::beschreibung(ursachen::dateiGesperrt,
                                                        {QDir::toNativeSeparators(datei)})
                               : befundVon(fehler, namen));
}

// A connection of its own to the file, which reads a consistent state even while the program's
// connection holds the file open; closed when it goes.
class Verbindung {
public:
    Verbindung(const QString& datei, int art) : m_datei(datei) {
        const int code =
            sqlite3_open_v2(QFile::encodeName(datei).constData(), &m_verbindung, art, nullptr);
        // The engine makes the connection also where it cannot open the file, and no destructor
        // runs for a constructor that throws: closed here then.
        try {
            // Another connection may be setting up the file's shared memory at the same time.
            sqlite3_busy_timeout(m_verbindung, 2000);
            pruefen(code);
            // The indexes over texts are ordered by the program's NOCASE, umlauts included:
            // judged by the engine's own, a sound index over "Müller" would read as damaged.
            pruefen(textvergleich::registrieren(m_verbindung));
        } catch (...) {
            sqlite3_close(m_verbindung);
            throw;
        }
    }
    ~Verbindung() { sqlite3_close(m_verbindung); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    sqlite3* handle() const { return m_verbindung; }
    void pruefen(int code) const {
        if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
            throw enginefehler(m_verbindung, code, m_datei);
    }
    // The file's bytes are read only through the engine's own open file of it. The engine's file
    // layer shares one open file of a file among all connections of the process and closes it
    // only once none of them holds a lock on the file. A file opened and closed beside the engine
    // would drop every lock the process holds on it, the program's connections' included: another
    // process could then write into the file or take its log away under them.
    qint64 laenge() const {
        sqlite3_int64 laenge = 0;
        pruefen(datei()->pMethods->xFileSize(datei(), &laenge));
        return laenge;
    }
    // `anzahl` bytes from `stelle` into `ziel`; the bytes beyond the file's end are left out.
    // Returns how many were read.
    qint64 lesen(char* ziel, qint64 anzahl, qint64 stelle) const {
        anzahl = std::max<qint64>(0, std::min(anzahl, laenge() - stelle));
        if (anzahl > 0) pruefen(datei()->pMethods->xRead(datei(), ziel, int(anzahl), stelle));
        return anzahl;
    }
    // Whether another connection holds the file for itself (a writer in the rollback mode, any
    // connection in the exclusive locking mode): a read lock is taken and let go at once, waited
    // for as the engine waits for a lock; that connection's lock raises its error. A read that
    // takes no lock (of a file read as one that nothing changes) asks this first.
    void sperreAbwarten() const {
        sqlite3_file* datei = this->datei();
        int code = SQLITE_BUSY;
        for (int versuch = 0; versuch < 200 && code == SQLITE_BUSY; ++versuch) {
            if (versuch > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            code = datei->pMethods->xLock(datei, SQLITE_LOCK_SHARED);
        }
        if (code == SQLITE_OK) datei->pMethods->xUnlock(datei, SQLITE_LOCK_NONE);
        pruefen(code);
    }
    // The first column of the statement's first row.
    qint64 zahl(const char* sql) const {
        sqlite3_stmt* anweisung = nullptr;
        int code = sqlite3_prepare_v2(m_verbindung, sql, -1, &anweisung, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(anweisung);
        const qint64 wert = code == SQLITE_ROW ? sqlite3_column_int64(anweisung, 0) : 0;
        sqlite3_finalize(anweisung);
        pruefen(code);
        return wert;
    }
    // The first column of the statement's first row as text.
    QString text(const char* sql) const {
        sqlite3_stmt* anweisung = nullptr;
        int code = sqlite3_prepare_v2(m_verbindung, sql, -1, &anweisung, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(anweisung);
        const QString wert = code == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(
                                                      sqlite3_column_text(anweisung, 0)))
                                                : QString();
        sqlite3_finalize(anweisung);
        pruefen(code);
        return wert;
    }
    void ausfuehren(const char* sql) const {
        pruefen(sqlite3_exec(m_verbindung, sql, nullptr, nullptr, nullptr));
    }
    // Runs a statement with one text parameter to its end.
    void ausfuehren(const char* sql, const QByteArray& parameter) const {
        sqlite3_stmt* anweisung = nullptr;
        int code = sqlite3_prepare_v2(m_verbindung, sql, -1, &anweisung, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_bind_text(anweisung, 1, parameter.constData(), int(parameter.size()),
                              SQLITE_TRANSIENT);
            code = sqlite3_step(anweisung);
        }
        sqlite3_finalize(anweisung);
        pruefen(code);
    }

private:
    sqlite3_file* datei() const {
        sqlite3_file* datei = nullptr;
        pruefen(sqlite3_file_control(m_verbindung, "main", SQLITE_FCNTL_FILE_POINTER, &datei));
        if (datei == nullptr || datei->pMethods == nullptr)
            throw enginefehler(m_verbindung, SQLITE_CANTOPEN, m_datei);
        return datei;
    }

    QString m_datei;
    sqlite3* m_verbindung = nullptr;
};

// A connection that only reads `quelle`. A file in write-ahead mode gets its log and index files
// from the first connection that opens it, and only a connection that may write removes them
// when it closes last: the file is opened for writing where that is allowed.
std::unique_ptr<Verbindung> quellverbindung(const QString& quelle) {
    try {
        return std::make_unique<Verbindung>(quelle, SQLITE_OPEN_READWRITE);
    } catch (const Fehler&) {
        return std::make_unique<Verbindung>(quelle, SQLITE_OPEN_READONLY);
    }
}

// Copies the first `laenge` bytes of the database `von` into the open file `nach`, read through
// the engine's own file of it; the system is told to start writing each piece to the disk, so that
// making the copy durable afterwards waits for little more than the last piece.
void bytesKopieren(const Verbindung& von, int nach, qint64 laenge, const QString& quelle,
                   const QString& neu) {
    constexpr qint64 stueck = qint64(1) << 20;
    QByteArray puffer(stueck, Qt::Uninitialized);
    for (qint64 stelle = 0; stelle < laenge;) {
        const qint64 gelesen = von.lesen(puffer.data(), std::min(stueck, laenge - stelle), stelle);
        if (gelesen == 0)
            throw Fehler(fehlernummer::unbekanntesFormat,
                         QStringLiteral("%1: %2").arg(
                             QDir::toNativeSeparators(quelle),
                             QString::fromLatin1(laengeSeiten).arg(stelle).arg(laenge)));
        for (qint64 geschrieben = 0; geschrieben < gelesen;) {
            const ssize_t teil =
                ::write(nach, puffer.constData() + geschrieben, size_t(gelesen - geschrieben));
            if (teil < 0 && errno != EINTR) throw Fehler::ausSystem(errno, neu);
            if (teil > 0) geschrieben += teil;
        }
        stelle += gelesen;
        if (stelle % (qint64(64) << 20) == 0 || stelle == laenge)
            ::sync_file_range(nach, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
}

// Whether the write-ahead log beside `quelle` holds no frame: a connection that begins to read
// then reads the file alone, and while it reads, the engine writes nothing into the file. A log
// once written does not shrink back to nothing while that connection reads.
bool ohneLog(const QString& quelle) {
    return QFileInfo(quelle + QLatin1String("-wal")).size() == 0;
}

// Every page of `quelle` as it is, into the new file `neu`. The source is read in one read
// transaction, so that its pages are of one state. A file that holds all its pages (in the
// rollback mode, or in the write-ahead mode once its log is copied back, which needs the only
// connection to it) is copied byte for byte, read through the engine's own file of it, while that
// transaction keeps every writer out of it; otherwise the engine's online backup copies it page
// for page. The copy has no journal and no syncs of its own. True when the copy is the file's
// bytes and ganzPruefen() found the source sound in the state copied, checked while it was
// copied, or before it by the check beside the program that found it sound in `geprueft`: that
// check then stands for the copy's. Otherwise the copy is still to be checked.
bool seitenKopieren(const QString& quelle, const QString& neu,
                    const std::optional<dateipruefung::Dateistand>& geprueft = {}) {
    const auto quellanschluss = quellverbindung(quelle);
    const Verbindung& von = *quellanschluss;
    bool ganz = true;
    if (von.text("PRAGMA journal_mode") == QLatin1String("wal")) {
        sqlite3_stmt* anweisung = nullptr;
        ganz = sqlite3_prepare_v2(von.handle(), "PRAGMA wal_checkpoint(TRUNCATE)", -1, &anweisung,
                                  nullptr) == SQLITE_OK &&
               sqlite3_step(anweisung) == SQLITE_ROW && sqlite3_column_int(anweisung, 0) == 0;
        sqlite3_finalize(anweisung);
    }
    haltepunkt(QStringLiteral("lesen"));
    von.ausfuehren("BEGIN; SELECT count(*) FROM sqlite_schema");
    // A writer that came between the log's copy back and the transaction left its pages in the
    // log.
    ganz = ganz && ohneLog(quelle);
    // No commit and no copy of the log into the file since the check beside began: the state
    // copied is the one it found sound.
    bool quelleGeprueft = ganz && geprueft && *geprueft == dateipruefung::dateistand(quelle);
    if (ganz) {
        // The check reads the pages that are copied, and mostly from the system's memory.
        std::future<QString> quellbefund;
        if (!quelleGeprueft)
            quellbefund = std::async(std::launch::async, [&quelle] { return ganzPruefen(quelle); });
        const qint64 laenge = von.zahl("PRAGMA page_count") * von.zahl("PRAGMA page_size");
        const int datei =
            ::open(QFile::encodeName(neu).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (datei < 0) throw Fehler::ausSystem(errno, neu);
        const auto schliessen = qScopeGuard([datei] { ::close(datei); });
        bytesKopieren(von, datei, laenge, quelle, neu);
        // A finding, or a log that a writer began meanwhile (the check's connections read it
        // too), leaves the verdict to the check of the copy.
        if (quellbefund.valid()) quelleGeprueft = quellbefund.get().isEmpty() && ohneLog(quelle);
    }
    const Verbindung nach(neu, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    nach.ausfuehren("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
    int code = ganz ? SQLITE_DONE : SQLITE_OK;
    if (!ganz) {
        const int datei = ::open(QFile::encodeName(neu).constData(), O_RDONLY);
        sqlite3_backup* sicherung =
            sqlite3_backup_init(nach.handle(), "main", von.handle(), "main");
        if (!sicherung) nach.pruefen(sqlite3_errcode(nach.handle()));
        while (code == SQLITE_OK) {
            code = sqlite3_backup_step(sicherung, 16384);
            if (datei >= 0) ::sync_file_range(datei, 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        sqlite3_backup_finish(sicherung);
        if (datei >= 0) ::close(datei);
    }
    // A source in write-ahead mode gives its mode to the copy; the copy is left in the rollback
    // mode, so that reading it (the check, a restore) leaves no log files beside it.
    if (code == SQLITE_DONE) {
        nach.ausfuehren("PRAGMA journal_mode = DELETE");
        return quelleGeprueft;
    }
    // A page that cannot be read is the source's fault; one that cannot be written the copy's.
    if (sqlite3_errcode(von.handle()) != SQLITE_OK) von.pruefen(code);
    nach.pruefen(code);
    return false;
}

// The engine's auto-vacuum mode of a file: 0 none, 2 the incremental mode, in which the file
// records where each page hangs, so that the engine can move its last pages into the free ones
// and cut the file short.
qint64 autovacuum(const Verbindung& verbindung) {
    return verbindung.zahl("PRAGMA auto_vacuum");
}
constexpr qint64 ohneAutovacuum = 0;
constexpr qint64 inkrementell = 2;

// The engine's compaction: the rows of every table and index of `quelle` written anew, a file in
// no auto-vacuum mode into the incremental one.
void zeilenKopieren(const QString& quelle, const QString& neu) {
    const Verbindung von(quelle, SQLITE_OPEN_READONLY);
    // The mode is taken by the next compaction of this connection. Asked for the mode the file
    // already has, the engine would write it into the file, which this connection cannot.
    if (autovacuum(von) == ohneAutovacuum) von.ausfuehren("PRAGMA auto_vacuum = INCREMENTAL");
    von.ausfuehren("VACUUM INTO ?", QFile::encodeName(neu));
}

// Gives the free pages of the page copy `neu` of a file in the incremental mode back to the
// system: the commit of the switch to the full mode, in which every commit does so, moves the
// last pages into the free ones and cuts the file short; the switch back keeps the file in the
// incremental mode. (The engine's incremental_vacuum searches the free list for each page it
// moves: 28 s instead of 2 s with half of a 2 GB file free.) The copy is not the database until
// it is checked and renamed, so it has no journal. False when the engine finds the copy damaged.
bool freieSeitenAbgeben(const QString& neu) {
    const Verbindung nach(neu, SQLITE_OPEN_READWRITE);
    const int code = sqlite3_exec(nach.handle(),
                                  "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                                  "PRAGMA auto_vacuum = FULL; PRAGMA auto_vacuum = INCREMENTAL",
                                  nullptr, nullptr, nullptr);
    if ((code & 0xff) == SQLITE_CORRUPT) return false;
    nach.pruefen(code);
    return true;
}

// The whole check of the new copy `neu`, while the system writes it to the disk: the
// finding, empty when it is sound and on the disk.
QString befundBeimSchreiben(const QString& neu) {
    // The check reads what the system still holds from writing the copy.
    std::future<void> platte = std::async(std::launch::async, [&neu] { aufDiePlatte(neu); });
    const QString befund = ganzPruefen(neu);
    if (befund.isEmpty()) platte.get();
    return befund;
}

// A finding in the copy of `quelle` names the source, where the damage came from.
void kopiePruefen(const QString& quelle, const QString& befund) {
    if (!befund.isEmpty()) throw befundfehler(quelle, befund);
}

void neuUeber(const QString& neu, const QString& ziel,
              const std::function<void(const QString&)>& schreiben) {
    QFile::remove(neu);
    try {
        schreiben(neu);
        haltepunkt(QStringLiteral("geschrieben"));
        aufDiePlatte(neu);
        ersetzen(neu, ziel);
    } catch (...) {
        QFile::remove(neu);
        throw;
    }
}

// What the file's header says of its length, against the length it has; both read through the
// engine, which reads no more of the file before a statement asks it to.
QString kopfPruefen(const Verbindung& inhalt) {
    // The engine takes a file of 0 bytes for an empty database: it holds nothing, not even a
    // table.
    if (inhalt.laenge() == 0) return QString::fromLatin1(nullBytes);
    QByteArray kopf(100, '\0');
    if (inhalt.lesen(kopf.data(), kopf.size(), 0) < kopf.size() ||
        !kopf.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QString::fromLatin1(keineDatenbank);
    const auto zahl = [&](int stelle) {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(kopf.constData()) + stelle);
    };
    const quint32 groesse =
        qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(kopf.constData()) + 16);
    const qint64 seitengroesse = groesse == 1 ? 65536 : groesse;
    if (seitengroesse < 512 || (seitengroesse & (seitengroesse - 1)) != 0)
        return QString::fromLatin1(seitengroesseFalsch).arg(seitengroesse);
    const qint64 laenge = inhalt.laenge();
    if (laenge % seitengroesse != 0)
        return QString::fromLatin1(laengeKeinVielfaches).arg(laenge).arg(seitengroesse);
    // The page count is valid when the header's two change counters agree.
    if (zahl(24) == zahl(92) && qint64(zahl(28)) * seitengroesse != laenge)
        return QString::fromLatin1(laengeNichtKopf).arg(laenge / seitengroesse).arg(zahl(28));
    return {};
}

// A file the engine cannot open raises its error, which the caller judges.
QString kopfPruefen(const QString& datei) {
    return kopfPruefen(Verbindung(datei, SQLITE_OPEN_READONLY));
}

} // namespace

void aufDiePlatte(const QString& pfad) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd < 0) throw Fehler::ausSystem(errno, pfad);
    const int ergebnis = ::fsync(fd);
    const int fehler = errno;
    ::close(fd);
    if (ergebnis != 0) throw Fehler::ausSystem(fehler, pfad);
}

bool kopieren(const QString& quelle, const QString& ziel, Art art) {
    // The finding of a check of the source beside the program refuses the copy at once; one
    // that still runs is stopped, as its reading would keep the log from being copied back into
    // the file. Where it could not read the file, the copy's own check judges it as it is now.
    std::optional<dateipruefung::Dateistand> geprueft;
    if (const std::optional<dateipruefung::Ergebnis> beiseite = dateipruefung::uebernehmen(quelle);
        beiseite && befundart(beiseite->befund).art != Befundart::nichtGeprueft) {
        kopiePruefen(quelle, beiseite->befund);
        geprueft = beiseite->stand;
    }
    bool quelleGeprueft = false;
    try {
        neuUeber(zwischenname(ziel), ziel, [&](const QString& neu) {
            if (art == Art::kompakt &&
                autovacuum(Verbindung(quelle, SQLITE_OPEN_READONLY)) == inkrementell) {
                // The engine moves the pages of a file found sound as it does in every commit.
                quelleGeprueft = seitenKopieren(quelle, neu, geprueft);
                if (freieSeitenAbgeben(neu) &&
                    (quelleGeprueft || befundBeimSchreiben(neu).isEmpty()))
                    return;
                quelleGeprueft = false;
                // Damage of the source's pages, which a page copy carries, is left behind with
                // them when the rows are written anew, as for a file not yet in the mode.
                QFile::remove(neu);
            }
            if (art == Art::seiten) {
                if ((quelleGeprueft = seitenKopieren(quelle, neu, geprueft))) return;
                kopiePruefen(quelle, befundBeimSchreiben(neu));
                return;
            }
            // The source is judged while the engine writes its rows anew, reading the same
            // pages: the copy, written anew, does not show all of its damage.
            std::future<QString> quellbefund =
                std::async(std::launch::async, [&quelle] { return ganzPruefen(quelle); });
            zeilenKopieren(quelle, neu);
            const QString befund = befundBeimSchreiben(neu);
            quelleGeprueft = quellbefund.get().isEmpty();
            kopiePruefen(quelle, befund);
        });
        return quelleGeprueft;
    } catch (const Fehler& fehler) {
        // The engine refuses a source damaged in its header or first pages without saying why:
        // the judge names the damage.
        if (fehler.art() != Fehlerart::format) throw;
        const QString befund = ganzPruefen(quelle);
        if (befund.isEmpty() || fehler.beschreibung().endsWith(befund)) throw;
        kopiePruefen(quelle, befund);
        throw;
    }
}

void dateiKopieren(const QString& quelle, const QString& ziel) {
    neuUeber(zwischenname(ziel), ziel, [&](const QString& neu) {
        QFile von(quelle);
        if (!von.open(QIODevice::ReadOnly)) throw Fehler::ausSystem(errno, quelle);
        QFile nach(neu);
        if (!nach.open(QIODevice::WriteOnly)) throw Fehler::ausSystem(errno, neu);
        while (!von.atEnd()) {
            const QByteArray block = von.read(1 << 20);
            if (block.isEmpty() && von.error() != QFileDevice::NoError)
                throw Fehler::ausSystem(errno, quelle);
            if (nach.write(block) != block.size() || !nach.flush())
                throw Fehler::ausSystem(errno, neu);
        }
        // A picture is chosen for a backup by its file's date: the copy keeps it.
        if (!nach.setFileTime(von.fileTime(QFileDevice::FileModificationTime),
                              QFileDevice::FileModificationTime))
            throw Fehler::ausSystem(errno, neu);
    });
}

void rohKopieren(const QString& quelle, const QString& ziel) {
    neuUeber(zwischenname(ziel), ziel, [&](const QString& neu) {
        const Verbindung von(quelle, SQLITE_OPEN_READONLY);
        const int datei =
            ::open(QFile::encodeName(neu).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (datei < 0) throw Fehler::ausSystem(errno, neu);
        const auto schliessen = qScopeGuard([datei] { ::close(datei); });
        bytesKopieren(von, datei, von.laenge(), quelle, neu);
    });
}

bool unversehrt(const QString& datei) {
    return ganzPruefen(datei).isEmpty();
}

QString vorDemOeffnenPruefen(const QString& datei) {
    const QString unveraendert =
        QUrl::fromLocalFile(datei).toString(QUrl::FullyEncoded) + QLatin1String("?immutable=1");
    try {
        if (QFileInfo(datei + QLatin1String("-wal")).size() > 0) {
            const Verbindung verbindung(datei, SQLITE_OPEN_READWRITE);
            verbindung.ausfuehren("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        // A file without a log is read as one that nothing changes, so that reading it leaves
        // no log files beside it. Such a read, and the look at the header, take no lock: they
        // would read what another program is writing, so its lock is waited for first. (A log
        // that a reader kept holds pages the header does not count yet.)
        const bool ohneLog = QFileInfo(datei + QLatin1String("-wal")).size() == 0;
        if (ohneLog) {
            const Verbindung kopf(datei, SQLITE_OPEN_READONLY);
            kopf.sperreAbwarten();
            if (QString befund = kopfPruefen(kopf); !befund.isEmpty()) return befund;
        }
        const Verbindung verbindung(ohneLog ? unveraendert : datei,
                                    SQLITE_OPEN_READONLY | (ohneLog ? SQLITE_OPEN_URI : 0));
        verbindung.zahl("SELECT count(*) FROM sqlite_schema");
        return {};
    } catch (const Fehler& fehler) {
        return befundBeimLesen(fehler, datei, {unveraendert, datei});
    }
}

void Anhalter::anhalten() {
    const std::lock_guard gesperrt(m_sperre);
    m_angehalten = true;
    if (m_verbindung) sqlite3_interrupt(m_verbindung);
}

bool Anhalter::angehalten() const {
    const std::lock_guard gesperrt(m_sperre);
    return m_angehalten;
}

bool Anhalter::verbinden(sqlite3* verbindung) {
    const std::lock_guard gesperrt(m_sperre);
    m_verbindung = verbindung;
    return !m_angehalten;
}

void Anhalter::trennen() {
    const std::lock_guard gesperrt(m_sperre);
    m_verbindung = nullptr;
}

QString ganzPruefen(const QString& datei, const QStringList& tabellen, Anhalter* anhalter) {
    if (!QFileInfo(datei).isFile()) return QString::fromLatin1(dateiFehlt);
    if (QFileInfo(datei).size() == 0 && QFileInfo(datei + QLatin1String("-wal")).size() == 0)
        return QString::fromLatin1(nullBytes);
    // A reader of a file in the log mode makes its log files beside it and leaves them: those
    // that were not there go again once the check has closed the file. Not so for a check beside
    // the program's work (one that can be stopped): the program's connections, opened meanwhile,
    // share those files, and one removed under them would take their writes out of sight.
    const auto neben = [&](const char* endung) { return datei + QLatin1String(endung); };
    const bool walVorher = QFileInfo::exists(neben("-wal"));
    const bool shmVorher = QFileInfo::exists(neben("-shm"));
    auto aufraeumen = qScopeGuard([&] {
        if (!walVorher && QFileInfo(neben("-wal")).size() == 0) QFile::remove(neben("-wal"));
        if (!shmVorher) QFile::remove(neben("-shm"));
    });
    if (anhalter) aufraeumen.dismiss();
    try {
        // A log that a reader kept holds pages the header does not count yet. A check beside the
        // program's work leaves the header's count of pages to the start's look: the program's
        // commits change the file while the check reads it.
        if (!anhalter && QFileInfo(datei + QLatin1String("-wal")).size() == 0)
            if (QString befund = kopfPruefen(datei); !befund.isEmpty()) return befund;
        const Verbindung verbindung(datei, SQLITE_OPEN_READONLY);
        // The check reads each page many times (every row of a table looks itself up in each of
        // its indexes). Read through the engine's small cache, each time is a system call for one
        // page; mapped, the pages are read where the system holds them: at 1,000,000 weighings
        // 56 s in place of 237 s, with no cache of the program's own.
        verbindung.ausfuehren("PRAGMA mmap_size = 4000000000");
        // The engine unmaps the file when it closes it, under its lock over every open file of
        // the process: each connection of the program that opens a file or reads its log waits
        // meanwhile, the window's too, for as long as the system takes to unmap the file.
        // Unmapped here, on this thread, no lock is held; the engine unmaps only once no page of
        // the mapping is in use, which a read transaction keeps of the first page.
        const auto entkoppeln = qScopeGuard([&] {
            sqlite3_progress_handler(verbindung.handle(), 0, nullptr, nullptr);
            if (!sqlite3_get_autocommit(verbindung.handle()))
                sqlite3_exec(verbindung.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            abbildungAbgeben(verbindung.handle());
            sqlite3_exec(verbindung.handle(), "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
        });
        // A stop reaches the check only while its connection is open.
        const std::unique_ptr<Anhalter, void (*)(Anhalter*)> offen(
            anhalter, [](Anhalter* a) { a->trennen(); });
        if (anhalter) {
            if (!anhalter->verbinden(verbindung.handle())) return QStringLiteral("interrupted");
            // The length against the page size, which no commit changes.
            if (QFileInfo(datei + QLatin1String("-wal")).size() == 0) {
                const qint64 seitengroesse = verbindung.zahl("PRAGMA page_size");
                const qint64 laenge = QFileInfo(datei).size();
                if (seitengroesse > 0 && laenge % seitengroesse != 0)
                    return QString::fromLatin1(laengeKeinVielfaches).arg(laenge).arg(seitengroesse);
            }
            // The engine forgets an interruption that comes between two statements.
            sqlite3_progress_handler(
                verbindung.handle(), 1000,
                [](void* a) { return int(static_cast<Anhalter*>(a)->angehalten()); }, anhalter);
            // The state to check is taken now, while the program goes on writing; a file the
            // engine cannot read fails the check below with the same finding as without a stop.
            sqlite3_exec(verbindung.handle(), "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr,
                         nullptr, nullptr);
            haltepunkt(QStringLiteral("pruefen"));
        }
        haltepunkt(QStringLiteral("ganzpruefen"));
        sqlite3_stmt* anweisung = nullptr;
        int code = sqlite3_prepare_v2(verbindung.handle(), "PRAGMA integrity_check(3)", -1,
                                      &anweisung, nullptr);
        QStringList befunde;
        if (code == SQLITE_OK) {
            while ((code = sqlite3_step(anweisung)) == SQLITE_ROW)
                befunde << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 0)));
        }
        sqlite3_finalize(anweisung);
        if (code != SQLITE_DONE) {
            // A file the engine could not read (another program's lock, no permission, a disk
            // error) gives no finding about the file: the error is said as what it is.
            const Fehlerart art = Fehler::ausSqlite(code, {}).art();
            if (art == Fehlerart::sperre || art == Fehlerart::datei ||
                art == Fehlerart::datentraeger || art == Fehlerart::speicherVoll)
                verbindung.pruefen(code);
            befunde << QString::fromUtf8(sqlite3_errmsg(verbindung.handle()));
        }
        if (befunde != QStringList{QStringLiteral("ok")})
            return befunde.isEmpty() ? QStringLiteral("no answer")
                                     : befunde.join(QStringLiteral("; "));
        for (const QString& tabelle : tabellen)
            if (verbindung.zahl(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = "
                                               "'table' AND name = '%1' COLLATE NOCASE")
                                    .arg(tabelle)
                                    .toUtf8()
                                    .constData()) == 0)
                return QString::fromLatin1(tabelleFehlt).arg(tabelle);
        return {};
    } catch (const Fehler& fehler) {
        return befundBeimLesen(fehler, datei, {datei});
    }
}

void abbildungAbgeben(sqlite3* verbindung) {
    sqlite3_file* datei = nullptr;
    if (sqlite3_file_control(verbindung, "main", SQLITE_FCNTL_FILE_POINTER, &datei) != SQLITE_OK ||
        !datei || !datei->pMethods || datei->pMethods->iVersion < 3)
        return;
    const sqlite3_io_methods& methoden = *datei->pMethods;
    sqlite3_int64 laenge = 0;
    if (methoden.xFileSize(datei, &laenge) != SQLITE_OK) return;
    // The engine maps the file from its start up to its limit, which it holds below the size asked
    // for (2 GB less 64 kB where it was built so): a larger file is read beyond it.
    laenge = std::min(laenge, pragmaZahl(verbindung, "PRAGMA mmap_size"));
    if (laenge <= 0) return;
    // The engine hands out the mapping's address for a range it maps: its first and its last
    // byte lie in the one mapping of the file from its start.
    void* anfang = nullptr;
    void* ende = nullptr;
    methoden.xFetch(datei, 0, 1, &anfang);
    methoden.xFetch(datei, laenge - 1, 1, &ende);
    if (anfang && ende) {
        constexpr sqlite3_int64 anteil = sqlite3_int64(64) << 20;
        auto* seiten = static_cast<char*>(anfang);
        for (sqlite3_int64 stelle = 0; stelle < laenge; stelle += anteil)
            ::madvise(seiten + stelle, size_t(std::min(anteil, laenge - stelle)), MADV_DONTNEED);
    }
    if (ende) methoden.xUnfetch(datei, laenge - 1, ende);
    if (anfang) methoden.xUnfetch(datei, 0, anfang);
}

void ersetzen(const QString& neu, const QString& ziel) {
    haltepunkt(QStringLiteral("ersetzen"));
    for (const char* beiname : {"-journal", "-wal", "-shm"})
        QFile::remove(ziel + QLatin1String(beiname));
    if (::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) != 0)
        throw Fehler::ausSystem(errno, ziel);
    aufDiePlatte(QFileInfo(ziel).absolutePath());
}

void setSchritthaken(std::function<void(const QString&)> haken) {
    schritthaken() = std::move(haken);
}

void haltepunkt(const QString& schritt) {
    if (schritthaken()) schritthaken()(schritt);
}

Befundart befundart(const QString& befund) {
    const auto anfang = [&](const char* muster) {
        return befund.startsWith(QString::fromLatin1(muster).section(u'%', 0, 0));
    };
    if (befund == QLatin1String(dateiFehlt)) return {Befundart::fehlt, befund};
    if (befund == QLatin1String(nullBytes)) return {Befundart::leer, befund};
    if (befund == QLatin1String(keineDatenbank)) return {Befundart::keineDatenbank, befund};
    if (anfang(seitengroesseFalsch) || anfang(laengeKeinVielfaches) || anfang(laengeNichtKopf) ||
        anfang(laengeSeiten))
        return {Befundart::abgeschnitten, befund};
    static const QRegularExpression ungeprueft(
        QStringLiteral("^not checked: error (-?\\d+): (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    if (const auto treffer = ungeprueft.match(befund); treffer.hasMatch())
        return {Befundart::nichtGeprueft, treffer.captured(2), treffer.captured(1).toInt()};
    static const QRegularExpression tabelle(QStringLiteral("^table '(.*)' missing$"));
    if (const auto treffer = tabelle.match(befund); treffer.hasMatch())
        return {Befundart::tabelleFehlt, treffer.captured(1)};
    // The engine's whole check names a page, a tree's cell or the list of free pages where the
    // file's structure is broken, and an index only where its entries disagree with the table;
    // a file it cannot read at all it calls malformed (3343 where the engine's words are gone).
    static const QRegularExpression seite(QStringLiteral("\\b(page|Page|Freelist|malformed)\\b"));
    static const QRegularExpression index(
        QStringLiteral("(missing from index|entries in index|entry in UNIQUE index) "));
    if (seite.match(befund).hasMatch() ||
        befund.endsWith(Fehler::standardbeschreibung(fehlernummer::unbekanntesFormat)))
        return {Befundart::seitenBeschaedigt, befund};
    if (index.match(befund).hasMatch()) return {Befundart::indexBeschaedigt, befund};
    return {Befundart::beschaedigt, befund};
}

Fehler befundfehler(const QString& datei, const QString& befund) {
    const Befundart art = befundart(befund);
    return Fehler(art.art == Befundart::nichtGeprueft ? art.nummer
                                                      : fehlernummer::unbekanntesFormat,
                  QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(datei), befund));
}

} // namespace datenbankdatei
