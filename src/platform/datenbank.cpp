#include "platform/datenbank.h"

#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/dateipruefung.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/schemastand.h"
#include "platform/sqltext.h"
#include "platform/teilzaehlung.h"
#include "platform/textvergleich.h"
#include "platform/uhr.h"
#include "platform/ursachen.h"
#include "platform/zeilenspeicher.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <sqlite3.h>
#include <unordered_map>
#include <utility>

namespace db {

QString verbindungsname(const QString& datei) {
    // Asked at every read of a view: an absolute path needs no look at the working folder.
    const QFileInfo info(datei);
    return QDir::cleanPath(info.isAbsolute() ? datei : info.absoluteFilePath());
}

Fehler gesperrt(const QString& datei, int nummer) {
    return Fehler(nummer,
                  ursachen::beschreibung(ursachen::dateiGesperrt,
                                         {QDir::toNativeSeparators(verbindungsname(datei))}));
}

namespace {

// Pages of the write-ahead log after which a commit copies it back into the file, as SQLite's
// own automatic copy does; while held back, the copy only becomes due.
constexpr int rueckschreibenAb = 1000;

struct Logzustand {
    bool aufgeschoben = false;
    bool faellig = false;
    int dauerhaft = 0;               // Dauerhaft objects alive
    std::shared_future<void> platte; // the last sync of aufDiePlatte
};

// Per open file with a write-ahead log; a node's address stays while the connection lives.
std::unordered_map<QString, std::unique_ptr<Logzustand>>& logzustaende() {
    static std::unordered_map<QString, std::unique_ptr<Logzustand>> zustaende;
    return zustaende;
}

// The templates, by connection name (see nurLesen).
QSet<QString>& vorlagen() {
    static QSet<QString> namen;
    return namen;
}
const bool vorlagenZuruecksetzbar = prozesszustand::anmelden([] { vorlagen().clear(); });

int logGeschrieben(void* kontext, sqlite3* h, const char* datenbank, int seiten) {
    if (seiten < rueckschreibenAb) return SQLITE_OK;
    auto* zustand = static_cast<Logzustand*>(kontext);
    if (zustand->aufgeschoben)
        zustand->faellig = true;
    else
        sqlite3_wal_checkpoint_v2(h, datenbank, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

sqlite3* handleVon(const QSqlDatabase& db) {
    QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3**>(h.data());
}

// How long a statement waits for another program's lock before it gives the lock error.
constexpr int sperrwarteMs = 2000;

// SperreImEigenenFaden objects alive on this thread.
thread_local int sperrenImEigenenFaden = 0;

// The wait for another program's lock, in SQLite's own steps, on the program's clock like every
// other wait: a test on the virtual clock sees the time it holds the window's thread.
int sperreAbwarten(void*, int versuch) {
    static constexpr int schritte[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int letzter = int(std::size(schritte)) - 1;
    int gewartet = 0;
    for (int i = 0; i < std::min(versuch, letzter); ++i)
        gewartet += schritte[i];
    if (versuch > letzter) gewartet += (versuch - letzter) * schritte[letzter];
    if (gewartet >= sperrwarteMs) return 0;
    const int schritt = std::min(schritte[std::min(versuch, letzter)], sperrwarteMs - gewartet);
    if (sperrenImEigenenFaden > 0)
        uhr::aussichtslosePause(schritt);
    else
        uhr::pause(schritt);
    return 1;
}

// OhneWarten objects alive, by connection name.
QHash<QString, int>& ohneWarten() {
    static QHash<QString, int> tiefen;
    return tiefen;
}

void wartenSetzen(sqlite3* h, bool warten) {
    sqlite3_busy_handler(h, warten ? &sperreAbwarten : nullptr, nullptr);
}

// Commits wait for the disk unless held back without a Dauerhaft. The engine takes the level only
// outside a transaction; inside one it is set when that ends (see Transaktion).
void syncstufeSetzen(const QString& name, const Logzustand& zustand) {
    sqlite3* h = handleVon(QSqlDatabase::database(name, false));
    if (h == nullptr || sqlite3_get_autocommit(h) == 0) return;
    sqliteAbfrage(name, zustand.aufgeschoben && zustand.dauerhaft == 0
                            ? QStringLiteral("PRAGMA synchronous = NORMAL")
                            : QStringLiteral("PRAGMA synchronous = FULL"));
}

void syncstufeSetzen(const QString& name) {
    const auto zustand = logzustaende().find(name);
    if (zustand != logzustaende().end()) syncstufeSetzen(name, *zustand->second);
}

void verwerfen(const QString& name) {
    // A sync beside the window still works on the connection's log.
    if (const auto zustand = logzustaende().find(name);
        zustand != logzustaende().end() && zustand->second->platte.valid())
        zustand->second->platte.wait();
    Zeilenspeicher::getrennt(name);
    teilzaehlung::getrennt(name);
    schemastand::getrennt(name);
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    logzustaende().erase(name);
}

// The error of a file that cannot be opened, its description naming the file and the cause, so
// that the operator knows which file to look after.
Fehler oeffnungsfehler(const QString& name, const Fehler& fehler) {
    const QFileInfo datei(name);
    using namespace ursachen;
    Art ursache = dateiFehlt;
    if (datei.exists()) {
        switch (fehler.art()) {
        case Fehlerart::format:
            ursache = dateiBeschaedigt;
            break;
        case Fehlerart::sperre:
            return gesperrt(name, fehler.nummer());
        case Fehlerart::datentraeger:
            ursache = dateiDatentraeger;
            break;
        case Fehlerart::datei:
            ursache = !datei.isReadable()   ? dateiNichtLesbar
                      : !datei.isWritable() ? dateiSchreibgeschuetzt
                                            : dateiImGeschuetztenOrdner;
            break;
        default:
            return fehler;
        }
    }
    return Fehler(fehler.nummer(), beschreibung(ursache, {QDir::toNativeSeparators(name)}));
}

// Opens the file through an SQLite URI, so that mode "rw" never creates it and "rwc" does.
QSqlDatabase oeffnen(const QString& name, const QString& modus) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QUrl uri = QUrl::fromLocalFile(name);
        uri.setQuery(QStringLiteral("mode=") + modus);
        if (vorlagen().contains(name)) uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!db.open()) {
            const Fehler fehler = Fehler::ausSqlFehler(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw oeffnungsfehler(name, fehler);
        }
    }
    try {
        sqlite3* h = handleVon(QSqlDatabase::database(name, false));
        wartenSetzen(h, ohneWarten().value(name) == 0);
        if (const int rc = textvergleich::registrieren(h); rc != SQLITE_OK)
            throw Fehler::ausSqlite(rc, QString::fromUtf8(sqlite3_errmsg(h)));
        if (vorlagen().contains(name)) {
            // The first statement reads the file's header: a damaged file fails here, named.
            sqliteAbfrage(name, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
            Zeilenspeicher::verbinden(name, h);
            return QSqlDatabase::database(name, false);
        }
        // SQLite opens a write-protected file for reading only; the program needs to write, and
        // its rollback journal needs a folder it can write in.
        if (sqlite3_db_readonly(h, "main") == 1 ||
            !QFileInfo(QFileInfo(name).absolutePath()).isWritable())
            throw Fehler::ausSqlite(SQLITE_READONLY,
                                    QStringLiteral("attempt to write a readonly database"));
        // The first statement reads the file's header: a damaged file fails here.
        // The program's own files lie on its local disk: a write-ahead log keeps a power cut from
        // damaging the file, lets the scale tick's commits skip the wait for the disk while a
        // weighing is recorded (see rueckschreibenAufschieben) and goes when the file is closed,
        // leaving one file; every other commit is on the disk when it returns. A file
        // elsewhere (the linked database on a share, where the log's shared memory does not
        // work) keeps a rollback journal with every commit on the disk.
        if (QFileInfo(name).absolutePath() ==
            QFileInfo(anwendung::programmordner()).absoluteFilePath()) {
            sqliteAbfrage(name, QStringLiteral("PRAGMA journal_mode = WAL"));
            sqliteAbfrage(name, QStringLiteral("PRAGMA synchronous = FULL"));
            auto& zustand = logzustaende()[name];
            zustand = std::make_unique<Logzustand>();
            sqlite3_wal_hook(h, &logGeschrieben, zustand.get());
        } else {
            sqliteAbfrage(name, QStringLiteral("PRAGMA journal_mode = DELETE"));
            sqliteAbfrage(name, QStringLiteral("PRAGMA synchronous = FULL"));
        }
        sqliteAbfrage(name, QStringLiteral("PRAGMA foreign_keys = ON"));
        Zeilenspeicher::verbinden(name, h);
    } catch (const Fehler& fehler) {
        verwerfen(name);
        throw oeffnungsfehler(name, fehler);
    } catch (...) {
        verwerfen(name);
        throw;
    }
    return QSqlDatabase::database(name, false);
}

bool fremdschluesselAn(const QString& datei) {
    QSqlQuery abfrage = sqliteAbfrage(datei, QStringLiteral("PRAGMA foreign_keys"));
    return abfrage.next() && abfrage.value(0).toInt() == 1;
}

void fremdschluesselPruefen(const QString& datei) {
    QSqlQuery abfrage = sqliteAbfrage(datei, QStringLiteral("PRAGMA foreign_key_check"));
    if (!abfrage.next()) return;
    throw Fehler(fehlernummer::verwandterDatensatzNoetig);
}

} // namespace

bool schreibbar(const QString& datei) {
    const OhneWarten ohneWarten(datei);
    sqlite3* h = handle(datei);
    const bool frei = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (frei) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    return frei;
}

OhneWarten::OhneWarten(const QString& datei) : m_datei(verbindungsname(datei)) {
    sqlite3* h = handle(m_datei);
    if (ohneWarten()[m_datei]++ == 0) wartenSetzen(h, false);
}

OhneWarten::~OhneWarten() {
    const auto tiefe = ohneWarten().find(m_datei);
    if (tiefe == ohneWarten().end() || --*tiefe > 0) return;
    ohneWarten().erase(tiefe);
    // A connection closed meanwhile is opened again with its wait.
    if (QSqlDatabase::contains(m_datei))
        wartenSetzen(handleVon(QSqlDatabase::database(m_datei, false)), true);
}

SperreImEigenenFaden::SperreImEigenenFaden() {
    ++sperrenImEigenenFaden;
}

SperreImEigenenFaden::~SperreImEigenenFaden() {
    --sperrenImEigenenFaden;
}

QSqlDatabase verbindung(const QString& datei) {
    // A view without a database (a report view in the linked mode) names no file; SQLite would
    // take the bare query of the URI for a file name and create it in the working folder.
    if (datei.trimmed().isEmpty()) throw Fehler(fehlernummer::dateiNichtOeffenbar);
    const QString name = verbindungsname(datei);
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name, false);
    return oeffnen(name, QStringLiteral("rw"));
}

void nurLesen(const QString& datei) {
    vorlagen().insert(verbindungsname(datei));
}

sqlite3* handle(const QString& datei) {
    return handleVon(verbindung(datei));
}

bool istOffen(const QString& datei) {
    return QSqlDatabase::contains(verbindungsname(datei));
}

void rueckschreibenAufschieben(const QString& datei, bool aufschieben) {
    if (datei.trimmed().isEmpty()) return;
    const auto zustand = logzustaende().find(verbindungsname(datei));
    if (zustand == logzustaende().end() || zustand->second->aufgeschoben == aufschieben) return;
    Logzustand& z = *zustand->second;
    z.aufgeschoben = aufschieben;
    syncstufeSetzen(zustand->first, z);
    if (aufschieben || !std::exchange(z.faellig, false)) return;
    // A reader that still needs part of the log only makes this copy stop short; the next
    // commit's copy goes on.
    sqlite3_wal_checkpoint_v2(handle(datei), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool rueckschreibenAufgeschoben(const QString& datei) {
    if (datei.trimmed().isEmpty()) return false;
    const auto zustand = logzustaende().find(verbindungsname(datei));
    return zustand != logzustaende().end() && zustand->second->aufgeschoben;
}

void aufDiePlatte(const QStringList& dateien, QObject* kontext,
                  std::function<void(std::optional<Fehler>)> fertig) {
    // The logs as the engine keeps them open, synced through its file layer as a commit syncs,
    // and the files whose log is due to be copied back.
    QList<sqlite3_file*> logs;
    QStringList rueckschreiben;
    auto fertigMeldung = std::make_shared<std::promise<void>>();
    const std::shared_future<void> platte = fertigMeldung->get_future().share();
    for (const QString& datei : dateien) {
        const auto zustand = logzustaende().find(verbindungsname(datei));
        if (zustand == logzustaende().end()) continue;
        Logzustand& z = *zustand->second;
        sqlite3_file* log = nullptr;
        sqlite3_file_control(handle(datei), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
        if (log != nullptr && log->pMethods != nullptr && !logs.contains(log)) logs << log;
        z.platte = platte;
        // Let go: the next commits wait for the disk again, on their own.
        z.aufgeschoben = false;
        syncstufeSetzen(zustand->first, z);
        if (std::exchange(z.faellig, false) && !rueckschreiben.contains(zustand->first))
            rueckschreiben << zustand->first;
    }
    auto ergebnis = std::make_shared<int>(SQLITE_OK);
    uhr::nebenher(
        kontext,
        [logs, rueckschreiben, ergebnis, fertigMeldung] {
            for (sqlite3_file* log : logs)
                if (*ergebnis == SQLITE_OK)
                    *ergebnis = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
            // The copy back through a connection of this thread; a reader that still needs part
            // of the log only makes it stop short, and a later copy goes on. A new connection
            // takes up the log only with its first read: before it, the engine takes the file
            // for one without a log and copies nothing.
            for (const QString& datei : rueckschreiben) {
                sqlite3* h = nullptr;
                if (sqlite3_open_v2(datei.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE,
                                    nullptr) == SQLITE_OK &&
                    sqlite3_exec(h, "PRAGMA schema_version", nullptr, nullptr, nullptr) ==
                        SQLITE_OK)
                    sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                              nullptr);
                sqlite3_close(h);
            }
            fertigMeldung->set_value();
        },
        [ergebnis, fertig = std::move(fertig)] {
            if (*ergebnis == SQLITE_OK)
                fertig(std::nullopt);
            else
                fertig(Fehler::ausSqlite(*ergebnis, QStringLiteral("disk I/O error")));
        });
}

Dauerhaft::Dauerhaft(const QString& datei) : m_datei(verbindungsname(datei)) {
    const auto zustand = logzustaende().find(m_datei);
    if (zustand == logzustaende().end()) return;
    ++zustand->second->dauerhaft;
    syncstufeSetzen(m_datei, *zustand->second);
}

Dauerhaft::~Dauerhaft() {
    const auto zustand = logzustaende().find(m_datei);
    if (zustand == logzustaende().end() || zustand->second->dauerhaft == 0) return;
    --zustand->second->dauerhaft;
    // The connection is unusable: its next use reports the cause too.
    schritt([&] { syncstufeSetzen(m_datei, *zustand->second); });
}

EigeneVerbindung::EigeneVerbindung(const QString& datei) {
    static std::atomic<int> laufend{0};
    m_name = QStringLiteral("eigen%1:").arg(++laufend) + verbindungsname(datei);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    QUrl uri = QUrl::fromLocalFile(verbindungsname(datei));
    uri.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
    try {
        if (!db.open())
            throw oeffnungsfehler(verbindungsname(datei), Fehler::ausSqlFehler(db.lastError()));
        sqlite3* h = handleVon(db);
        if (const int rc = textvergleich::registrieren(h); rc != SQLITE_OK)
            throw Fehler::ausSqlite(rc, QString::fromUtf8(sqlite3_errmsg(h)));
        for (const char* pragma : {"PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"}) {
            QSqlQuery abfrage(db);
            if (!abfrage.exec(QString::fromLatin1(pragma)))
                throw Fehler::ausSqlFehler(abfrage.lastError());
        }
    } catch (...) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

EigeneVerbindung::~EigeneVerbindung() {
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase EigeneVerbindung::datenbank() const {
    return QSqlDatabase::database(m_name, false);
}

sqlite3* EigeneVerbindung::handle() const {
    return handleVon(datenbank());
}

void schliessen(const QString& datei) {
    const QString name = verbindungsname(datei);
    // A check beside the program holds a connection of its own, which would keep the file's log.
    dateipruefung::anhalten(name);
    verbindungSchliessen(name);
}

void verbindungSchliessen(const QString& datei) {
    const QString name = verbindungsname(datei);
    if (QSqlDatabase::contains(name)) verwerfen(name);
}

void alleSchliessen() {
    dateipruefung::alleAnhalten();
    for (const QString& name : QSqlDatabase::connectionNames())
        verwerfen(name);
}

void neueDatei(const QString& datei) {
    const QString name = verbindungsname(datei);
    if (QFileInfo::exists(name)) throw Fehler(fehlernummer::datenbankVorhanden);
    schliessen(name);
    oeffnen(name, QStringLiteral("rwc"));
    // An empty database is only written on its first change; write its header now.
    sqliteAbfrage(name, QStringLiteral("VACUUM"));
}

void ausfuehren(const QString& datei, const QString& sql, const QVariantList& parameter) {
    sqliteAbfrage(datei, jetNachSqlite(sql), parameter);
}

QVariant wert(const QString& datei, const QString& sql, const QVariantList& parameter) {
    return sqliteWert(datei, jetNachSqlite(sql), parameter);
}

Transaktion::Transaktion(const QString& datei, bool ohneFremdschluessel)
    : m_datei(verbindungsname(datei)), m_ohneFremdschluessel(ohneFremdschluessel) {
    static int sicherungspunkte = 0;
    if (sqlite3* h = handle(m_datei); h != nullptr && sqlite3_get_autocommit(h) == 0) {
        if (ohneFremdschluessel && fremdschluesselAn(m_datei)) {
            throw Fehler(fehlernummer::datenbankAllgemein,
                         QStringLiteral("Die Prüfung der Beziehungen lässt sich nur vor dem Beginn "
                                        "der äußeren Transaktion abschalten."));
        }
        m_sicherungspunkt = QStringLiteral("kelon_%1").arg(++sicherungspunkte);
        sqliteAbfrage(m_datei, QStringLiteral("SAVEPOINT ") + m_sicherungspunkt);
        return;
    }
    if (ohneFremdschluessel) sqliteAbfrage(m_datei, QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        sqliteAbfrage(m_datei, QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        if (ohneFremdschluessel) sqliteAbfrage(m_datei, QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
}

Transaktion::~Transaktion() {
    if (!m_offen || !istOffen(m_datei)) return;
    // After some failures (a full disk, an I/O error) the engine has rolled the transaction back
    // itself; a rollback that fails beyond that is logged.
    if (sqlite3* h = handle(m_datei); h != nullptr && sqlite3_get_autocommit(h) == 0) {
        schritt([&] {
            if (m_sicherungspunkt.isEmpty()) {
                sqliteAbfrage(m_datei, QStringLiteral("ROLLBACK"));
            } else {
                sqliteAbfrage(m_datei, QStringLiteral("ROLLBACK TO ") + m_sicherungspunkt);
                sqliteAbfrage(m_datei, QStringLiteral("RELEASE ") + m_sicherungspunkt);
            }
        });
    }
    // A destructor may not throw while the failure that left the transaction is on its way: a
    // connection that refuses its settings back is broken, and its next use reports the cause.
    schritt([&] {
        fremdschluesselWiederAn();
        if (m_sicherungspunkt.isEmpty()) syncstufeSetzen(m_datei);
    });
}

void Transaktion::commit() {
    if (!m_offen) return;
    if (m_ohneFremdschluessel) fremdschluesselPruefen(m_datei);
    sqliteAbfrage(m_datei, m_sicherungspunkt.isEmpty()
                               ? QStringLiteral("COMMIT")
                               : QStringLiteral("RELEASE ") + m_sicherungspunkt);
    m_offen = false;
    fremdschluesselWiederAn();
    if (m_sicherungspunkt.isEmpty()) syncstufeSetzen(m_datei);
}

void Transaktion::fremdschluesselWiederAn() {
    if (m_sicherungspunkt.isEmpty() && m_ohneFremdschluessel)
        sqliteAbfrage(m_datei, QStringLiteral("PRAGMA foreign_keys = ON"));
}

} // namespace db
