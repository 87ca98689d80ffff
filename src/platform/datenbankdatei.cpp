#include "platform/datenbankdatei.h"

#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"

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

// An engine failure, a full disk as 3026.
Fehler enginefehler(sqlite3* verbindung, int code) {
    if ((code & 0xff) == SQLITE_FULL) return Fehler(fehlernummer::speicherplatzFehlt);
    return Fehler::ausSqlite(code, QString::fromUtf8(sqlite3_errmsg(verbindung)));
}

// Runs the engine's VACUUM INTO on its own connection to `quelle`, which reads a consistent
// state even while the program's connection holds the file open.
void kompaktKopieren(const QString& quelle, const QString& ziel) {
    sqlite3* verbindung = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(quelle).constData(), &verbindung,
                               SQLITE_OPEN_READONLY, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(verbindung, 2000);
        sqlite3_stmt* anweisung = nullptr;
        code = sqlite3_prepare_v2(verbindung, "VACUUM INTO ?", -1, &anweisung, nullptr);
        if (code == SQLITE_OK) {
            const QByteArray name = QFile::encodeName(ziel);
            sqlite3_bind_text(anweisung, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            code = sqlite3_step(anweisung);
            if (code == SQLITE_DONE) code = SQLITE_OK;
        }
        sqlite3_finalize(anweisung);
    }
    if (code != SQLITE_OK) {
        const Fehler fehler = enginefehler(verbindung, code);
        sqlite3_close(verbindung);
        throw fehler;
    }
    sqlite3_close(verbindung);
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

// Whether the file is a database whose pages are all there: its schema reads, and the page
// count in its header matches the file's length.
bool vollstaendig(const QString& datei) {
    sqlite3* verbindung = nullptr;
    qint64 laenge = -1;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &verbindung, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        // Another connection may be setting up the file's shared memory at the same time.
        sqlite3_busy_timeout(verbindung, 2000);
        sqlite3_stmt* anweisung = nullptr;
        if (sqlite3_prepare_v2(verbindung,
                               "SELECT (SELECT count(*) FROM sqlite_schema), page_count * "
                               "page_size FROM pragma_page_count, pragma_page_size",
                               -1, &anweisung, nullptr) == SQLITE_OK &&
            sqlite3_step(anweisung) == SQLITE_ROW && sqlite3_column_int64(anweisung, 0) > 0)
            laenge = sqlite3_column_int64(anweisung, 1);
        sqlite3_finalize(anweisung);
    }
    sqlite3_close(verbindung);
    return laenge == QFileInfo(datei).size();
}

} // namespace

void kopieren(const QString& quelle, const QString& ziel) {
    neuUeber(zwischenname(ziel), ziel, [&](const QString& neu) {
        // The engine writes the copy from what it reads of every table and index of the source;
        // the source's pages are checked beside it, on a connection of their own, so that the
        // check costs no more time than the copy. Of the copy, the check finds that it is whole.
        std::future<bool> gesund =
            std::async(std::launch::async, [&quelle] { return unversehrt(quelle); });
        kompaktKopieren(quelle, neu);
        if (!gesund.get() || !vollstaendig(neu)) throw Fehler(fehlernummer::unbekanntesFormat);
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
    if (!QFileInfo(datei).isFile()) return false;
    sqlite3* verbindung = nullptr;
    bool gut = false;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &verbindung, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        // Another connection may be setting up the file's shared memory at the same time.
        sqlite3_busy_timeout(verbindung, 2000);
        sqlite3_stmt* anweisung = nullptr;
        if (sqlite3_prepare_v2(verbindung, "PRAGMA quick_check", -1, &anweisung, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(anweisung) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 0));
            gut = text && qstrcmp(text, "ok") == 0;
        }
        sqlite3_finalize(anweisung);
    }
    sqlite3_close(verbindung);
    return gut;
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
