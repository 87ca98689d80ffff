#include "platform/datenbankdatei.h"

#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/seitenpruefung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sqlite3.h>
#include <unistd.h>

namespace datenbankdatei {

namespace {

std::function<void(const QString&)>& schritthaken() {
    static std::function<void(const QString&)> haken;
    return haken;
}
const bool hakenZuruecksetzbar = prozesszustand::anmelden([] { schritthaken() = nullptr; });

// A file operation's failure as the old runtime numbered it: a full disk 61, a missing path 76,
// no permission 70, anything else 75.
Fehler dateifehler(int fehlernummerDesSystems, const QString& datei) {
    const QString name = QDir::toNativeSeparators(datei);
    switch (fehlernummerDesSystems) {
    case ENOSPC:
    case EDQUOT:
        return Fehler(fehlernummer::datentraegerVoll);
    case ENOENT:
        return Fehler(fehlernummer::pfadNichtGefunden, name);
    case EACCES:
    case EPERM:
    case EROFS:
        return Fehler(fehlernummer::zugriffVerweigert, name);
    default:
        return Fehler(fehlernummer::pfadDateiZugriff, name);
    }
}

// Writes what the system holds of the file (or folder) to the disk.
void aufDiePlatte(const QString& pfad) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd < 0) throw dateifehler(errno, pfad);
    const int ergebnis = ::fsync(fd);
    const int fehler = errno;
    ::close(fd);
    if (ergebnis != 0) throw dateifehler(fehler, pfad);
}

// The temporary name beside `ziel` under which its new content is written.
QString zwischenname(const QString& ziel) {
    return ziel + QStringLiteral(".%1~").arg(QCoreApplication::applicationPid());
}

// The engine's failure on `datei`, named with the file; a full disk as 3026.
Fehler enginefehler(sqlite3* verbindung, int code, const QString& datei) {
    if ((code & 0xff) == SQLITE_FULL) return Fehler(fehlernummer::speicherplatzFehlt);
    const Fehler fehler = Fehler::ausSqlite(code, QString::fromUtf8(sqlite3_errmsg(verbindung)));
    return Fehler(fehler.nummer(), QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(datei),
                                                                fehler.beschreibung()));
}

// A connection of its own to the file, which reads a consistent state even while the program's
// connection holds the file open; closed when it goes.
class Verbindung {
public:
    Verbindung(const QString& datei, int art) : m_datei(datei) {
        const int code =
            sqlite3_open_v2(QFile::encodeName(datei).constData(), &m_verbindung, art, nullptr);
        // Another connection may be setting up the file's shared memory at the same time.
        sqlite3_busy_timeout(m_verbindung, 2000);
        pruefen(code);
    }
    ~Verbindung() { sqlite3_close(m_verbindung); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    sqlite3* handle() const { return m_verbindung; }
    void pruefen(int code) const {
        if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
            throw enginefehler(m_verbindung, code, m_datei);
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
    QString m_datei;
    sqlite3* m_verbindung = nullptr;
};

// The engine's online backup: every page of `quelle` as it is, into the new file `neu`. The
// source is read in one read transaction, so that its pages are of one state however many steps
// the copy takes. The copy has no journal and no syncs of its own; the system is told to start
// writing each step's pages to the disk, so that making the copy durable afterwards waits for
// little more than the last step.
void seitenKopieren(const QString& quelle, const QString& neu) {
    const Verbindung von(quelle, SQLITE_OPEN_READONLY);
    von.ausfuehren("BEGIN; SELECT count(*) FROM sqlite_schema");
    const Verbindung nach(neu, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    nach.ausfuehren("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
    const int datei = ::open(QFile::encodeName(neu).constData(), O_RDONLY);
    sqlite3_backup* sicherung = sqlite3_backup_init(nach.handle(), "main", von.handle(), "main");
    if (!sicherung) nach.pruefen(sqlite3_errcode(nach.handle()));
    int code = SQLITE_OK;
    while (code == SQLITE_OK) {
        code = sqlite3_backup_step(sicherung, 16384);
        if (datei >= 0) ::sync_file_range(datei, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    sqlite3_backup_finish(sicherung);
    if (datei >= 0) ::close(datei);
    // A source in write-ahead mode gives its mode to the copy; the copy is left in the rollback
    // mode, so that reading it (the check, a restore) leaves no log files beside it.
    if (code == SQLITE_DONE) {
        nach.ausfuehren("PRAGMA journal_mode = DELETE");
        return;
    }
    // A page that cannot be read is the source's fault; one that cannot be written the copy's.
    if (sqlite3_errcode(von.handle()) != SQLITE_OK) von.pruefen(code);
    nach.pruefen(code);
}

// The engine's compaction: the rows of every table and index of `quelle` written anew.
void kompaktKopieren(const QString& quelle, const QString& neu) {
    const Verbindung von(quelle, SQLITE_OPEN_READONLY);
    von.ausfuehren("VACUUM INTO ?", QFile::encodeName(neu));
}

// The structure check of the new copy `neu` of `quelle`, while the system still holds its pages
// from writing them. A failure names the source, where the damage came from, and the finding.
void kopiePruefen(const QString& quelle, const QString& neu) {
    const QString befund = seitenpruefung(neu);
    if (befund.isEmpty()) return;
    throw Fehler(fehlernummer::unbekanntesFormat,
                 QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(quelle), befund));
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

} // namespace

void kopieren(const QString& quelle, const QString& ziel, Art art) {
    neuUeber(zwischenname(ziel), ziel, [&](const QString& neu) {
        if (art == Art::kompakt) {
            kompaktKopieren(quelle, neu);
        } else {
            seitenKopieren(quelle, neu);
        }
        // The check reads what the system holds while it writes the copy to the disk.
        std::future<void> platte = std::async(std::launch::async, [&neu] { aufDiePlatte(neu); });
        kopiePruefen(quelle, neu);
        platte.get();
    });
}

void dateiKopieren(const QString& quelle, const QString& ziel) {
    neuUeber(zwischenname(ziel), ziel, [&](const QString& neu) {
        QFile von(quelle);
        if (!von.open(QIODevice::ReadOnly)) throw dateifehler(errno, quelle);
        QFile nach(neu);
        if (!nach.open(QIODevice::WriteOnly)) throw dateifehler(errno, neu);
        while (!von.atEnd()) {
            const QByteArray block = von.read(1 << 20);
            if (block.isEmpty() && von.error() != QFileDevice::NoError)
                throw dateifehler(errno, quelle);
            if (nach.write(block) != block.size() || !nach.flush()) throw dateifehler(errno, neu);
        }
    });
}

bool unversehrt(const QString& datei) {
    return QFileInfo(datei).isFile() && seitenpruefung(datei).isEmpty();
}

void ersetzen(const QString& neu, const QString& ziel) {
    haltepunkt(QStringLiteral("ersetzen"));
    for (const char* beiname : {"-journal", "-wal", "-shm"})
        QFile::remove(ziel + QLatin1String(beiname));
    if (::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) != 0)
        throw dateifehler(errno, ziel);
    aufDiePlatte(QFileInfo(ziel).absolutePath());
}

void setSchritthaken(std::function<void(const QString&)> haken) {
    schritthaken() = std::move(haken);
}

void haltepunkt(const QString& schritt) {
    if (schritthaken()) schritthaken()(schritt);
}

} // namespace datenbankdatei
