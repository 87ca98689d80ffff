/*
 * Plays a second user of a database file: one finished write through the SQLite C interface, or a
 * write lock held through Qt's driver.
 */
#include "support/fremdesprogramm.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

void fremdAusfuehren(const QString& datei, const QString& sql) {
    std::thread([&] {
        sqlite3* h = nullptr;
        // A failed open leaves only the lambda; the caller goes on with the failure recorded.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(datei).constData(), &h, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_busy_timeout(h, 10000);
        EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(h);
        sqlite3_close(h);
    }).join();
}

Fremdsperre::Fremdsperre(const QString& datei) : m_name(QStringLiteral("fremdsperre:") + datei) {
    QSqlDatabase verbindung = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    verbindung.setDatabaseName(datei);
    EXPECT_TRUE(verbindung.open());
    // IMMEDIATE takes the write lock now, not at the first write.
    EXPECT_TRUE(QSqlQuery(verbindung).exec(QStringLiteral("BEGIN IMMEDIATE")));
}

Fremdsperre::~Fremdsperre() {
    // Closing rolls the open transaction back, which frees the lock.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}
