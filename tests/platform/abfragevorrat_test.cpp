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

// Rows read as the engine holds them: text in any script, numbers, Null, the parameters bound as
// lesen binds them (a Boolean as -1); the statement is the one lesen runs, and a read that stopped
// in its reader or failed in the engine leaves it usable, holding no state of the file.
TEST_F(AbfragevorratTest, ZeilenWieDieEngineSieHaelt) {
    ausfuehren(datei, "INSERT INTO t (k, v) VALUES (-1, NULL), (7, 'Schläge ŉ 字')");
    db::Abfragevorrat vorrat(datei);
    const QString auswahl = QStringLiteral("SELECT k, v FROM t WHERE k <> ? ORDER BY k");
    QStringList gelesen;
    const auto lesen = [&](const QVariant& ausser) {
        gelesen.clear();
        vorrat.zeilenLesen(auswahl, {ausser}, [&](const db::Rohzeile& z) {
            gelesen << QString::number(z.zahl(0)) + u'=' +
                           (z.istNull(1) ? QStringLiteral("Null") : z.text(1));
        });
        return gelesen.join(u'|');
    };
    EXPECT_EQ(lesen(2), QStringLiteral("-1=Null|1=eins|3=drei|7=Schläge ŉ 字"));
    EXPECT_EQ(lesen(true), QStringLiteral("1=eins|2=zwei|3=drei|7=Schläge ŉ 字"));
    vorrat.lesen(auswahl, {7}, [](QSqlQuery& abfrage) { ASSERT_TRUE(abfrage.next()); });
    EXPECT_EQ(laeufe(QStringLiteral("SELECT k, v FROM t WHERE k <>")), 3);

    EXPECT_THROW(vorrat.zeilenLesen(auswahl, {0},
                                    [](const db::Rohzeile&) { throw std::runtime_error("Leser"); }),
                 std::runtime_error);
    fremdAusfuehren(datei, QStringLiteral("INSERT INTO t (k, v) VALUES (8, 'acht')"));
    EXPECT_EQ(lesen(0).count(u'|'), 5);

    // The engine's error at the last row (abs of the least integer), after five rows were read.
    const QString ueberlauf =
        QStringLiteral("SELECT abs(k + 1 - 9223372036854775807 - 1) FROM t ORDER BY k DESC");
    int zeilen = 0;
    EXPECT_NE(fehlernummerVon([&] {
                  vorrat.zeilenLesen(ueberlauf, {}, [&](const db::Rohzeile&) { ++zeilen; });
              }),
              0);
    EXPECT_EQ(zeilen, 5);
    fremdAusfuehren(datei, QStringLiteral("DELETE FROM t WHERE k = 8"));
    EXPECT_EQ(lesen(0).count(u'|'), 4);
    db::schliessen(datei);
    EXPECT_EQ(lesen(0).count(u'|'), 4);
}

} // namespace
