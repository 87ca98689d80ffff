#include "platform/datenbank.h"

#include "platform/abfrage.h"
#include "platform/fehler.h"
#include "platform/sqltext.h"
#include "platform/textvergleich.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <sqlite3.h>

namespace db {

namespace {

QString verbindungsname(const QString& datei) {
    return QDir::cleanPath(QFileInfo(datei).absoluteFilePath());
}

sqlite3* handleVon(const QSqlDatabase& db) {
    QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3**>(h.data());
}

void verwerfen(const QString& name) {
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// Opens the file through an SQLite URI, so that mode "rw" never creates it and "rwc" does.
QSqlDatabase oeffnen(const QString& name, const QString& modus) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QUrl uri = QUrl::fromLocalFile(name);
        uri.setQuery(QStringLiteral("mode=") + modus);
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            const Fehler fehler = Fehler::ausSqlFehler(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw fehler;
        }
    }
    try {
        sqlite3* h = handleVon(QSqlDatabase::database(name, false));
        if (const int rc = textvergleich::registrieren(h); rc != SQLITE_OK)
            throw Fehler::ausSqlite(rc, QString::fromUtf8(sqlite3_errmsg(h)));
        // SQLite opens a write-protected file for reading only; the program needs to write.
        if (sqlite3_db_readonly(h, "main") == 1)
            throw Fehler::ausSqlite(SQLITE_READONLY,
                                    QStringLiteral("attempt to write a readonly database"));
        sqliteAbfrage(name, QStringLiteral("PRAGMA journal_mode = DELETE"));
        sqliteAbfrage(name, QStringLiteral("PRAGMA foreign_keys = ON"));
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

QSqlDatabase verbindung(const QString& datei) {
    // A view without a database (a report view in the linked mode) names no file; SQLite would
    // take the bare query of the URI for a file name and create it in the working folder.
    if (datei.trimmed().isEmpty()) throw Fehler(fehlernummer::dateiNichtOeffenbar);
    const QString name = verbindungsname(datei);
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name, false);
    return oeffnen(name, QStringLiteral("rw"));
}

sqlite3* handle(const QString& datei) {
    return handleVon(verbindung(datei));
}

bool istOffen(const QString& datei) {
    return QSqlDatabase::contains(verbindungsname(datei));
}

void schliessen(const QString& datei) {
    const QString name = verbindungsname(datei);
    if (QSqlDatabase::contains(name)) verwerfen(name);
}

void alleSchliessen() {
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
    if (sqlite3_get_autocommit(handle(m_datei)) == 0) {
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
    try {
        if (m_sicherungspunkt.isEmpty()) {
            sqliteAbfrage(m_datei, QStringLiteral("ROLLBACK"));
        } else {
            sqliteAbfrage(m_datei, QStringLiteral("ROLLBACK TO ") + m_sicherungspunkt);
            sqliteAbfrage(m_datei, QStringLiteral("RELEASE ") + m_sicherungspunkt);
        }
    } catch (const Fehler&) {
        // After some failures the engine has rolled the transaction back itself.
    }
    try {
        fremdschluesselWiederAn();
    } catch (const Fehler&) {
        // The connection is unusable; its next use reports the cause.
    }
}

void Transaktion::commit() {
    if (!m_offen) return;
    if (m_ohneFremdschluessel) fremdschluesselPruefen(m_datei);
    sqliteAbfrage(m_datei, m_sicherungspunkt.isEmpty()
                               ? QStringLiteral("COMMIT")
                               : QStringLiteral("RELEASE ") + m_sicherungspunkt);
    m_offen = false;
    fremdschluesselWiederAn();
}

void Transaktion::fremdschluesselWiederAn() {
    if (m_sicherungspunkt.isEmpty() && m_ohneFremdschluessel)
        sqliteAbfrage(m_datei, QStringLiteral("PRAGMA foreign_keys = ON"));
}

} // namespace db
