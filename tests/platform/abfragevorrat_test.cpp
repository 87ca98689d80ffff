#include "datenbankfixture.h"
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "support/fremdesprogramm.h"

#include <QSqlQuery>
#include <sqlite3.h>
#include <stdexcept>

using db::ausfuehren;

namespace {

const QString nachSchluessel = QStringLiteral("SELECT v FROM t WHERE k = ?");
const QString anzahl = QStringLiteral("SELECT count(*) FROM t");

class AbfragevorratTest : public DatenbankTest {
protected:
    void SetUp() override {
        datei = neueDatenbank();
        ausfuehren(datei, "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)");
        ausfuehren(datei, "INSERT INTO t (k, v) VALUES (1, 'eins'), (2, 'zwei'), (3, 'drei')");
    }

    // How often the connection's statement that begins so has run; -1 when it holds none. (The
    // driver names the statement's parameters in the text it prepares.)
    int laeufe(const QString& anfang) const {
        sqlite3* verbindung = db::handle(datei);
        for (sqlite3_stmt* s = sqlite3_next_stmt(verbindung, nullptr); s;
             s = sqlite3_next_stmt(verbindung, s))
            if (QString::fromUtf8(sqlite3_sql(s)).startsWith(anfang))
                return sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
        return -1;
    }

    QString datei;
};

TEST_F(AbfragevorratTest, JedeParameterreiheLaeuftAufDerEinenAnweisung) {
    db::Abfragevorrat vorrat(datei);
    EXPECT_EQ(vorrat.wert(nachSchluessel, {2}).toString(), QStringLiteral("zwei"));
    EXPECT_EQ(vorrat.wert(nachSchluessel, {3}).toString(), QStringLiteral("drei"));
    EXPECT_TRUE(vorrat.wert(nachSchluessel, {4}).isNull());
    EXPECT_EQ(laeufe(QStringLiteral("SELECT v FROM t WHERE k =")), 3);
}

// A read that took a row and stopped, or ended in an error of its reader, holds no state of the
// file: the next read sees what another program committed since.
TEST_F(AbfragevorratTest, KeinLesenBleibtOffen) {
    db::Abfragevorrat vorrat(datei);
    const QString alle = QStringLiteral("SELECT v FROM t ORDER BY k");
    vorrat.lesen(alle, {}, [](QSqlQuery& abfrage) { ASSERT_TRUE(abfrage.next()); });
    fremdAusfuehren(datei, QStringLiteral("INSERT INTO t (k, v) VALUES (4, 'vier')"));
    EXPECT_EQ(db::sqliteWert(datei, anzahl).toInt(), 4);
    EXPECT_THROW(vorrat.lesen(alle, {},
                              [](QSqlQuery& abfrage) {
                                  abfrage.next();
                                  throw std::runtime_error("Leser");
                              }),
                 std::runtime_error);
    fremdAusfuehren(datei, QStringLiteral("INSERT INTO t (k, v) VALUES (5, 'fuenf')"));
    EXPECT_EQ(vorrat.wert(anzahl).toInt(), 5);
}

// A connection closed and opened again has none of the statements: they are prepared on the new
// one. A statement the engine refuses raises its error and leaves the others usable.
TEST_F(AbfragevorratTest, NachDemSchliessenUndNachEinemFehler) {
    db::Abfragevorrat vorrat(datei);
    EXPECT_EQ(vorrat.wert(nachSchluessel, {1}).toString(), QStringLiteral("eins"));
    db::schliessen(datei);
    EXPECT_EQ(vorrat.wert(nachSchluessel, {2}).toString(), QStringLiteral("zwei"));
    EXPECT_NE(fehlernummerVon([&] { vorrat.wert(QStringLiteral("SELECT x FROM fehlt")); }), 0);
    EXPECT_EQ(vorrat.wert(nachSchluessel, {3}).toString(), QStringLiteral("drei"));
    EXPECT_EQ(laeufe(QStringLiteral("SELECT v FROM t WHERE k =")), 2);
}

} // namespace
