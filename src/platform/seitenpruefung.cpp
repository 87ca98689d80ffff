#include "platform/seitenpruefung.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <atomic>
#include <future>
#include <sqlite3.h>
#include <vector>

namespace {

// The first column of the statement's first row, or the engine's message.
struct Antwort {
    qint64 zahl = 0;
    QString text;
    QString fehler;
};

Antwort fragen(sqlite3* verbindung, const char* sql) {
    sqlite3_stmt* anweisung = nullptr;
    int code = sqlite3_prepare_v2(verbindung, sql, -1, &anweisung, nullptr);
    Antwort antwort;
    if (code == SQLITE_OK) code = sqlite3_step(anweisung);
    if (code == SQLITE_ROW) {
        antwort.zahl = sqlite3_column_int64(anweisung, 0);
        antwort.text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 0)));
    } else {
        antwort.fehler = QString::fromUtf8(sqlite3_errmsg(verbindung));
    }
    sqlite3_finalize(anweisung);
    return antwort;
}

quint32 zahlAn(const QByteArray& seite, int stelle) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(seite.constData()) + stelle);
}

// Follows the list of free pages in the file: trunk pages, each with the next trunk, its count
// of leaves and their numbers. Returns the pages on the list, or -1 with the finding.
qint64 freieSeiten(const QString& datei, qint64 seitenzahl, QString& befund) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        befund = f.errorString();
        return -1;
    }
    const QByteArray kopf = f.read(100);
    const int groesse = qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(kopf.data()) + 16);
    const int seitengroesse = groesse == 1 ? 65536 : groesse;
    const int nutzbar = seitengroesse - uchar(kopf.at(20));
    const qint64 angegeben = zahlAn(kopf, 36);
    qint64 gezaehlt = 0;
    for (quint32 stamm = zahlAn(kopf, 32); stamm != 0; gezaehlt += 1) {
        if (stamm > seitenzahl || gezaehlt >= angegeben) {
            befund = QStringLiteral("free-page list reaches page %1").arg(stamm);
            return -1;
        }
        f.seek(qint64(stamm - 1) * seitengroesse);
        const QByteArray seite = f.read(seitengroesse);
        const quint32 blaetter = seite.size() == seitengroesse ? zahlAn(seite, 4) : ~0u;
        if (blaetter > quint32(nutzbar / 4 - 2)) {
            befund = QStringLiteral("free-page trunk %1 claims %2 leaves").arg(stamm).arg(blaetter);
            return -1;
        }
        for (quint32 i = 0; i < blaetter; ++i) {
            const quint32 blatt = zahlAn(seite, 8 + 4 * int(i));
            if (blatt < 2 || blatt > seitenzahl) {
                befund = QStringLiteral("free page %1 out of range").arg(blatt);
                return -1;
            }
        }
        gezaehlt += blaetter;
        stamm = zahlAn(seite, 0);
    }
    if (gezaehlt != angegeben) {
        befund = QStringLiteral("free-page count %1, list %2").arg(angegeben).arg(gezaehlt);
        return -1;
    }
    return gezaehlt;
}

// Reads every page of every tree (table or index) of the file and counts them: a malformed page
// ends the walk with the engine's error. The trees are walked side by side on connections of
// their own, each taking the next tree that is left.
Antwort baumseitenZaehlen(const QString& datei, sqlite3* verbindung) {
    QStringList baeume{QStringLiteral("sqlite_schema")};
    sqlite3_stmt* anweisung = nullptr;
    if (sqlite3_prepare_v2(verbindung, "SELECT name FROM sqlite_schema WHERE rootpage > 0", -1,
                           &anweisung, nullptr) == SQLITE_OK) {
        while (sqlite3_step(anweisung) == SQLITE_ROW)
            baeume << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 0)));
    }
    const int code = sqlite3_finalize(anweisung);
    if (code != SQLITE_OK) return {0, {}, QString::fromUtf8(sqlite3_errstr(code))};
    std::atomic<int> naechster = 0;
    const auto gehen = [&] {
        Antwort summe;
        sqlite3* eigene = nullptr;
        sqlite3_open_v2(QFile::encodeName(datei).constData(), &eigene, SQLITE_OPEN_READONLY,
                        nullptr);
        for (int i = naechster++; i < baeume.size() && summe.fehler.isEmpty(); i = naechster++) {
            const QByteArray sql = "SELECT count(*) FROM dbstat WHERE name = '" +
                                   baeume.at(i).toUtf8().replace('\'', "''") + '\'';
            const Antwort baum = fragen(eigene, sql.constData());
            summe.zahl += baum.zahl;
            summe.fehler = baum.fehler;
        }
        sqlite3_close(eigene);
        return summe;
    };
    std::vector<std::future<Antwort>> gaenge;
    for (int i = 0; i < 4; ++i)
        gaenge.push_back(std::async(std::launch::async, gehen));
    Antwort alle;
    for (auto& gang : gaenge) {
        const Antwort teil = gang.get();
        alle.zahl += teil.zahl;
        if (alle.fehler.isEmpty()) alle.fehler = teil.fehler;
    }
    return alle;
}

// Whether the engine was built with its page statistics (dbstat), as the system's usually is.
bool mitSeitenstatistik(sqlite3* verbindung) {
    sqlite3_stmt* anweisung = nullptr;
    const int code =
        sqlite3_prepare_v2(verbindung, "SELECT 1 FROM dbstat LIMIT 0", -1, &anweisung, nullptr);
    sqlite3_finalize(anweisung);
    return code == SQLITE_OK;
}

} // namespace

QString seitenpruefung(const QString& datei) {
    sqlite3* verbindung = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &verbindung, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        const QString fehler = QString::fromUtf8(sqlite3_errmsg(verbindung));
        sqlite3_close(verbindung);
        return fehler;
    }
    sqlite3_busy_timeout(verbindung, 2000);
    QString befund;
    const Antwort seitenzahl = fragen(verbindung, "PRAGMA page_count");
    const Antwort seitengroesse = fragen(verbindung, "PRAGMA page_size");
    const Antwort autovacuum = fragen(verbindung, "PRAGMA auto_vacuum");
    if (!seitenzahl.fehler.isEmpty() || !autovacuum.fehler.isEmpty()) {
        befund = seitenzahl.fehler + autovacuum.fehler;
    } else if (autovacuum.zahl != 0 || !mitSeitenstatistik(verbindung)) {
        const Antwort pruefung = fragen(verbindung, "PRAGMA quick_check(1)");
        if (pruefung.text != QLatin1String("ok")) befund = pruefung.text + pruefung.fehler;
    } else {
        const Antwort baumseiten = baumseitenZaehlen(datei, verbindung);
        const qint64 frei =
            baumseiten.fehler.isEmpty() ? freieSeiten(datei, seitenzahl.zahl, befund) : -1;
        // The page that holds the file's lock bytes, past the first gigabyte, is never used.
        const qint64 sperrseite = seitenzahl.zahl * seitengroesse.zahl > (qint64(1) << 30) ? 1 : 0;
        if (!baumseiten.fehler.isEmpty()) {
            befund = baumseiten.fehler;
        } else if (frei >= 0 && baumseiten.zahl + frei + sperrseite != seitenzahl.zahl) {
            befund = QStringLiteral("%1 of %2 pages in use")
                         .arg(baumseiten.zahl + frei + sperrseite)
                         .arg(seitenzahl.zahl);
        }
    }
    sqlite3_close(verbindung);
    return befund;
}
