#include "platform/hintergrundabfrage.h"

#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/sqlitebindung.h"
#include "platform/textvergleich.h"
#include "platform/weckruf.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// The first row of the statement; a statement that fails leaves its message.
Hintergrundabfrage::Zeile ersteZeile(sqlite3* verbindung, const QByteArray& sql, QString& fehler,
                                     const QVariantList& werte = {}) {
    sqlite3_stmt* anweisung = nullptr;
    int code =
        sqlite3_prepare_v2(verbindung, sql.constData(), int(sql.size()), &anweisung, nullptr);
    Hintergrundabfrage::Zeile zeile;
    if (code == SQLITE_OK) code = werteBinden(anweisung, werte);
    if (code == SQLITE_OK) code = sqlite3_step(anweisung);
    if (code == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(anweisung); ++i) {
            switch (sqlite3_column_type(anweisung, i)) {
            case SQLITE_INTEGER:
                zeile << QVariant(qint64(sqlite3_column_int64(anweisung, i)));
                break;
            case SQLITE_FLOAT:
                zeile << QVariant(sqlite3_column_double(anweisung, i));
                break;
            case SQLITE_NULL:
                zeile << QVariant();
                break;
            default:
                zeile << QVariant(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(anweisung, i))));
            }
        }
    } else if (code != SQLITE_DONE) {
        fehler = QString::fromUtf8(sqlite3_errmsg(verbindung));
    }
    sqlite3_finalize(anweisung);
    return zeile;
}

} // namespace

bool Hintergrundabfrage::siehtAlles(const QString& datei) {
    return db::istOffen(datei) && sqlite3_get_autocommit(db::handle(datei)) != 0;
}

Hintergrundabfrage::Hintergrundabfrage(const QString& datei, const QString& sofort) {
    const int code = sqlite3_open_v2(QFile::encodeName(datei).constData(), &m_verbindung,
                                     SQLITE_OPEN_READONLY, nullptr);
    QString fehler;
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(m_verbindung, 2000);
        // Text compares as on the program's connection, so that a count along a text order
        // counts the rows it orders.
        if (textvergleich::registrieren(m_verbindung) != SQLITE_OK)
            fehler = QString::fromUtf8(sqlite3_errmsg(m_verbindung));
        // One read transaction for both queries: the long one reads what the first one saw.
        if (fehler.isEmpty()) ersteZeile(m_verbindung, "BEGIN", fehler);
        if (fehler.isEmpty()) m_sofort = ersteZeile(m_verbindung, sofort.toUtf8(), fehler);
    } else {
        fehler = QString::fromUtf8(sqlite3_errstr(code));
    }
    if (!fehler.isEmpty()) {
        sqlite3_close(m_verbindung);
        throw Fehler::ausSqlite(code == SQLITE_OK ? SQLITE_ERROR : code,
                                datei + QStringLiteral(": ") + fehler);
    }
}

Hintergrundabfrage::~Hintergrundabfrage() {
    {
        const std::lock_guard<std::mutex> gesperrt(m_sperre);
        if (m_verbindung && m_lauf.valid()) sqlite3_interrupt(m_verbindung);
    }
    if (m_lauf.valid()) m_lauf.wait();
    sqlite3_close(m_verbindung);
    *m_lebt = false;
    // Not at once: the object may end inside the call that brought its result.
    if (m_weckruf) m_weckruf->deleteLater();
}

void Hintergrundabfrage::starten(const QString& sql, Fertig fertig, const QVariantList& werte) {
    struct Ergebnis {
        Zeile zeile;
        QString fehler;
    };
    // Left by the thread before it wakes the calling thread, which reads it after.
    auto ergebnis = std::make_shared<Ergebnis>();
    m_weckruf = new Weckruf([lebt = m_lebt, ergebnis, fertig = std::move(fertig)] {
        if (*lebt) fertig(ergebnis->zeile, ergebnis->fehler);
    });
    m_lauf = std::async(std::launch::async, [this, sql = sql.toUtf8(), werte, ergebnis] {
        ergebnis->zeile = ersteZeile(m_verbindung, sql, ergebnis->fehler, werte);
        QString ende;
        ersteZeile(m_verbindung, "COMMIT", ende);
        {
            const std::lock_guard<std::mutex> gesperrt(m_sperre);
            sqlite3_close(m_verbindung);
            m_verbindung = nullptr;
        }
        m_weckruf->wecken();
    });
}
