#include "platform/teilzaehlung.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/hintergrundabfrage.h"
#include "platform/prozesszustand.h"
#include "platform/sqlitebindung.h"
#include "platform/textvergleich.h"

#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace teilzaehlung {

namespace {

// Below some 50,000 rows a walk takes a few milliseconds, about what beginning the connections'
// reads and the threads takes.
constexpr qint64 lohnendAb = 50000;

struct Einstellung {
    std::function<void(int)> beiVerbindung;
    std::function<void(int)> beimVorbereiten;
    std::optional<qint64> lohntAb; // a test's, on any number of cores
};
Einstellung& einstellung() {
    static Einstellung e;
    return e;
}
const bool einstellungZuruecksetzbar = prozesszustand::anmelden([] { einstellung() = {}; });

const std::function<void(int)>& beiVerbindung() {
    return einstellung().beiVerbindung;
}

struct Schliessen {
    void operator()(sqlite3* verbindung) const { sqlite3_close(verbindung); }
};
using Verbindung = std::unique_ptr<sqlite3, Schliessen>;

// The engine's error under the program's number, its description naming the file and the
// engine's message: the number's own description would not say which file failed.
Fehler dateifehler(int code, const QString& datei, const QString& meldung) {
    return Fehler(Fehler::ausSqlite(code, meldung).nummer(),
                  datei + QStringLiteral(": ") + meldung);
}

// The statement's single value; its message when it fails.
qint64 wert(sqlite3* verbindung, const ordnungsbereich::Anweisung& anweisung, QString& fehler) {
    const QByteArray sql = anweisung.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(verbindung, sql.constData(), int(sql.size()), &stmt, nullptr);
    if (code == SQLITE_OK) code = werteBinden(stmt, anweisung.werte);
    if (code == SQLITE_OK) code = sqlite3_step(stmt);
    const qint64 ergebnis = code == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    if (code != SQLITE_ROW) fehler = QString::fromUtf8(sqlite3_errmsg(verbindung));
    sqlite3_finalize(stmt);
    return ergebnis;
}

// A read connection with the program's text comparison. Its first statement reads the schema,
// some 10 ms for the weighings file: the connections open ahead and stay open for the next count.
Verbindung oeffnen(const QString& datei) {
    sqlite3* roh = nullptr;
    const int code =
        sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh, SQLITE_OPEN_READONLY, nullptr);
    Verbindung verbindung(roh);
    QString fehler = code == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errstr(code));
    if (fehler.isEmpty()) {
        sqlite3_busy_timeout(roh, 2000);
        // A count walks each page once: a few pages of cache serve it as well as the default 2 MB,
        // whose fresh memory the first count after the start would fault in page by page.
        sqlite3_exec(roh, "PRAGMA cache_size = 16", nullptr, nullptr, nullptr);
        if (textvergleich::registrieren(roh) != SQLITE_OK)
            fehler = QString::fromUtf8(sqlite3_errmsg(roh));
    }
    if (!fehler.isEmpty()) throw dateifehler(SQLITE_CANTOPEN, datei, fehler);
    return verbindung;
}

// A file's connections: those open, and those opening, each on a thread of its own, whose
// results (a connection or its error) only the future hands over to the calling thread.
struct Vorrat {
    std::vector<Verbindung> offen;
    std::vector<std::future<Verbindung>> oeffnend;
};

// The connections kept, by the name of the program's connection to the file; closed with it.
// Ending a future of std::async waits for its thread: a reset ends those still opening too.
std::map<QString, Vorrat>& vorraete() {
    static std::map<QString, Vorrat> vorraete;
    return vorraete;
}
const bool vorraeteZuruecksetzbar = prozesszustand::anmelden([] { vorraete().clear(); });

// Takes in the connections still opening, waiting for them; raises the first error among them
// once all are done.
void abwarten(Vorrat& vorrat, const QString& datei) {
    std::optional<Fehler> fehler;
    for (std::future<Verbindung>& oeffnung : vorrat.oeffnend) {
        try {
            vorrat.offen.push_back(oeffnung.get());
        } catch (const Fehler& f) {
            if (!fehler) fehler = f;
        } catch (const std::exception& f) {
            if (!fehler) fehler = dateifehler(SQLITE_CANTOPEN, datei, QString::fromUtf8(f.what()));
        }
    }
    vorrat.oeffnend.clear();
    if (fehler) throw *fehler;
}

void protokollieren(const Fehler& fehler) {
    fehlerProtokollieren(QStringLiteral("Lesende Verbindung nicht geöffnet: Fehler %1 (%2)")
                             .arg(fehler.nummer())
                             .arg(fehler.beschreibung()));
}

// A read of the schema: a connection's first loads it; inside a transaction, it fixes the state
// of the file the transaction sees.
void schemaLesen(sqlite3* verbindung, const QString& datei) {
    QString fehler;
    wert(verbindung, {QStringLiteral("SELECT count(*) FROM sqlite_schema"), {}}, fehler);
    if (!fehler.isEmpty()) throw dateifehler(SQLITE_ERROR, datei, fehler);
}

// Begins a read transaction whose first read fixes the state of the file it sees.
void lesenBeginnen(sqlite3* verbindung, const QString& datei) {
    if (sqlite3_exec(verbindung, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw dateifehler(SQLITE_ERROR, datei, QString::fromUtf8(sqlite3_errmsg(verbindung)));
    schemaLesen(verbindung, datei);
}

void lesenBeenden(const std::vector<sqlite3*>& verbindungen) {
    for (sqlite3* verbindung : verbindungen)
        if (sqlite3_get_autocommit(verbindung) == 0)
            sqlite3_exec(verbindung, "COMMIT", nullptr, nullptr, nullptr);
}

// The connection's data version, which another connection's commit changes: read outside a
// transaction, the file's newest state; inside, the state the transaction reads.
qint64 datenversion(sqlite3* verbindung, const QString& datei) {
    QString fehler;
    const qint64 version = wert(verbindung, {QStringLiteral("PRAGMA data_version"), {}}, fehler);
    if (!fehler.isEmpty()) throw dateifehler(SQLITE_ERROR, datei, fehler);
    return version;
}

// Begins the connections' reads in one state of the file, the newest: the first connection's data
// version before the others begin and once it has begun last tells that no commit came between.
// False when commits came at every try.
bool gleichBeginnen(const QString& datei, const std::vector<sqlite3*>& verbindungen) {
    constexpr int versuche = 3;
    for (int versuch = 0; versuch < versuche; ++versuch) {
        const qint64 vorher = datenversion(verbindungen.front(), datei);
        for (std::size_t i = 1; i <= verbindungen.size(); ++i) {
            lesenBeginnen(verbindungen[i % verbindungen.size()], datei);
            if (beiVerbindung()) beiVerbindung()(int(i % verbindungen.size()));
        }
        if (datenversion(verbindungen.front(), datei) == vorher) return true;
        lesenBeenden(verbindungen);
    }
    return false;
}

} // namespace

std::optional<qint64> zaehlen(const QString& datei, const QList<ordnungsbereich::Anweisung>& teile,
                              int verbindungen) {
    if (!Hintergrundabfrage::siehtAlles(datei)) return std::nullopt;
    const QString name = db::verbindungsname(datei);
    Vorrat& vorrat = vorraete()[name];
    // One that failed to open ahead (a lock held past the wait, a passing error) is logged and
    // opened here again: only an error of the count's own opening reaches the operator.
    try {
        abwarten(vorrat, name);
    } catch (const Fehler& fehler) {
        protokollieren(fehler);
    }
    std::vector<Verbindung>& offen = vorrat.offen;
    const std::size_t anzahl =
        std::clamp<qsizetype>(verbindungen, 1, std::max<qsizetype>(teile.size(), 1));
    while (offen.size() < anzahl)
        offen.push_back(oeffnen(name));
    std::vector<sqlite3*> genutzt;
    for (std::size_t i = 0; i < anzahl; ++i)
        genutzt.push_back(offen[i].get());
    // Ends the read transactions however the count ends, so that no connection holds an old
    // state of the file that the log could not be brought back from.
    const auto beenden = qScopeGuard([&] { lesenBeenden(genutzt); });
    if (!gleichBeginnen(name, genutzt)) return std::nullopt;
    // The parts go to whichever connection is free next, so that one long part and several
    // short ones end together.
    std::atomic<int> naechster = 0;
    std::atomic<qint64> summe = 0;
    std::mutex sperre;
    QString fehler;
    const auto arbeiten = [&](sqlite3* verbindung) {
        for (int i = naechster++; i < teile.size(); i = naechster++) {
            QString meldung;
            summe += wert(verbindung, teile.at(i), meldung);
            if (meldung.isEmpty()) continue;
            const std::lock_guard<std::mutex> gesperrt(sperre);
            if (fehler.isEmpty()) fehler = meldung;
            naechster = int(teile.size());
        }
    };
    std::vector<std::future<void>> laeufe;
    for (std::size_t i = 1; i < genutzt.size(); ++i)
        laeufe.push_back(std::async(std::launch::async, arbeiten, genutzt[i]));
    arbeiten(genutzt.front());
    for (std::future<void>& lauf : laeufe)
        lauf.wait();
    if (!fehler.isEmpty()) throw dateifehler(SQLITE_ERROR, name, fehler);
    return summe.load();
}

int verbindungen() {
    return std::clamp(QThread::idealThreadCount(), 2, 4);
}

void vorbereiten(const QString& datei) {
    const QString name = db::verbindungsname(datei);
    if (!db::istOffen(name)) return;
    Vorrat& vorrat = vorraete()[name];
    if (!vorrat.offen.empty() || !vorrat.oeffnend.empty()) return;
    const std::function<void(int)> vorher = einstellung().beimVorbereiten;
    try {
        for (int i = 0; i < verbindungen(); ++i)
            vorrat.oeffnend.push_back(std::async(std::launch::async, [name, vorher, i] {
                if (vorher) vorher(i);
                Verbindung verbindung = oeffnen(name);
                schemaLesen(verbindung.get(), name);
                return verbindung;
            }));
    } catch (const std::system_error& fehler) {
        // Without a thread the count opens the rest itself, as it did before.
        fehlerProtokollieren(QStringLiteral("Lesende Verbindungen nicht vorbereitet: %1 (%2)")
                                 .arg(name, QString::fromUtf8(fehler.what())));
    }
}

void getrennt(const QString& name) {
    const auto vorrat = vorraete().find(name);
    if (vorrat == vorraete().end()) return;
    try {
        abwarten(vorrat->second, name);
    } catch (const Fehler& fehler) {
        protokollieren(fehler);
    }
    vorraete().erase(vorrat);
}

bool lohnt(qint64 zeilen) {
    if (const std::optional<qint64> ab = einstellung().lohntAb) return zeilen >= *ab;
    return zeilen >= lohnendAb && QThread::idealThreadCount() > 1;
}

void lohntAbSetzen(std::optional<qint64> zeilen) {
    einstellung().lohntAb = zeilen;
}

void beiVerbindungSetzen(std::function<void(int)> aufruf) {
    einstellung().beiVerbindung = std::move(aufruf);
}

void beimVorbereitenSetzen(std::function<void(int)> aufruf) {
    einstellung().beimVorbereiten = std::move(aufruf);
}

} // namespace teilzaehlung
