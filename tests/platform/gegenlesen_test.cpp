#include "datenbankfixture.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/zeilenspeicher.h"
#include "support/anweisungsmitschrift.h"
#include "support/fremdesprogramm.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <string>
#include <vector>

using db::ausfuehren;

namespace {

constexpr int gegenzeilen = 2000;

// Rows of a query without row keys (a join) far down its order, read after it was counted: those
// at its end may be read against the order from there, and must be the rows, in the order, that
// reading from its start gives, whatever the order and the plan, also where many rows share their
// sort values or the file changed since the count.
class GegenlesenTest : public DatenbankTest {
protected:
    void SetUp() override {
        datei = neueDatenbank();
        ausfuehren(datei, "CREATE TABLE m (k INTEGER PRIMARY KEY, name TEXT)");
        ausfuehren(datei, "CREATE TABLE a (k INTEGER PRIMARY KEY, g INTEGER, h INTEGER, "
                          "t TEXT COLLATE NOCASE, m INTEGER)");
        ausfuehren(datei, "CREATE TABLE c (k INTEGER PRIMARY KEY, a INTEGER, x INTEGER)");
        ausfuehren(datei, "CREATE INDEX a_g ON a (g)");
        ausfuehren(datei, "CREATE INDEX a_t ON a (t)");
        ausfuehren(datei, "CREATE INDEX c_a ON c (a)");
        ausfuehren(datei, "WITH RECURSIVE z(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM z WHERE "
                          "i < 7) INSERT INTO m (k, name) SELECT i, 'M' || i FROM z");
        // Many rows of each sort value, a Null among them, texts that differ in case alone; the
        // keys of the rows not in the order of their values.
        ausfuehren(datei,
                   QStringLiteral(
                       "WITH RECURSIVE z(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM z WHERE i < "
                       "%1) INSERT INTO a (k, g, h, t, m) SELECT (i * 7919) % 100003, "
                       "CASE WHEN i % 97 = 0 THEN NULL ELSE i % 37 END, i % 11, "
                       "CASE WHEN i % 2 THEN 'x' ELSE 'X' END || (i % 5), 1 + i % 7 FROM z")
                       .arg(gegenzeilen));
        ausfuehren(datei, "INSERT INTO c (a, x) SELECT k, 1 FROM a");
        ausfuehren(datei, "INSERT INTO c (a, x) SELECT k, 2 FROM a WHERE g = 3");
    }

    // The rows of the query from its start, as the engine gives them in one pass.
    // As texts, which the program's values and the engine's compare as.
    QList<std::vector<std::string>> vonAnfang(const QString& sql) const {
        QList<std::vector<std::string>> alle;
        QSqlQuery abfrage = db::sqliteAbfrage(datei, sql);
        while (abfrage.next())
            alle.append({text(abfrage.value(0)), text(abfrage.value(1)), text(abfrage.value(2))});
        return alle;
    }
    static std::string text(const QVariant& wert) { return wert.toString().toStdString(); }

    QString datei;
};

} // namespace

TEST_F(GegenlesenTest, RowsAtTheEndAreThoseFromTheStart) {
    struct Fall {
        const char* name;
        const char* sql;
        bool vomEnde; // read against the order from the end
    };
    const Fall faelle[] = {
        {"an index's order, rows of equal values, a key's join",
         "SELECT a.k, a.g, m.name FROM a JOIN m ON m.k = a.m ORDER BY a.g", true},
        {"the same turned round",
         "SELECT a.k, a.g, m.name FROM a JOIN m ON m.k = a.m ORDER BY "
         "a.g DESC",
         true},
        {"Nulls placed where the index has them",
         "SELECT a.k, a.g, m.name FROM a JOIN m ON m.k = a.m ORDER BY a.g DESC NULLS LAST", true},
        {"Nulls placed against the index",
         "SELECT a.k, a.g, m.name FROM a JOIN m ON m.k = a.m ORDER BY a.g NULLS LAST", true},
        {"a collation's order", "SELECT a.k, a.t, m.name FROM a JOIN m ON m.k = a.m ORDER BY a.t",
         true},
        {"a sort of equal values",
         "SELECT a.k, a.h, m.name FROM a JOIN m ON m.k = a.m ORDER BY a.h", false},
        {"an inner loop of several rows",
         "SELECT a.k, a.g, c.x FROM a JOIN c ON c.a = a.k ORDER BY a.g", false},
        {"a limit", "SELECT a.k, a.g, m.name FROM a JOIN m ON m.k = a.m ORDER BY a.g LIMIT 1900",
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString sql = QString::fromLatin1(fall.sql);
        const QList<std::vector<std::string>> erwartet = vonAnfang(sql);
        Datensatzgruppe rs(datei, sql);
        ASSERT_EQ(rs.recordCount(), erwartet.size());
        Anweisungsmitschrift mitschrift(datei);
        // From the last row back over two pieces, then on to the end from a piece's middle.
        for (int p = int(erwartet.size()) - 1; p >= int(erwartet.size()) - 150; --p)
            for (int s = 0; s < 3; ++s)
                ASSERT_EQ(text(rs.wertAn(p, s)), erwartet.at(p).at(s)) << "row " << p;
        for (int p = int(erwartet.size()) - 300; p < erwartet.size(); ++p)
            ASSERT_EQ(text(rs.wertAn(p, 0)), erwartet.at(p).at(0)) << "row " << p;
        EXPECT_FALSE(rs.zeileVorhanden(int(erwartet.size())));
        const bool vonVorn =
            mitschrift.anweisungen().filter(QStringLiteral("LIMIT -1 OFFSET")).size() > 0;
        EXPECT_EQ(vonVorn, !fall.vomEnde) << mitschrift.anweisungen().join(u'\n').toStdString();
    }
}

// A write after the count, the program's own or another program's, leaves the count of a state
// the file is no longer in: the rows at the end are read from the start, as the file is now.
TEST_F(GegenlesenTest, AWriteAfterTheCountIsNotReadFromTheEnd) {
    db::alleSchliessen();
    anwendung::setProgrammordner(QFileInfo(datei).absolutePath());
    const QString sql =
        QStringLiteral("SELECT a.k, a.g, m.name FROM a JOIN m ON m.k = a.m ORDER BY a.g");
    for (const bool eigen : {true, false}) {
        SCOPED_TRACE(eigen ? "its own write" : "another program's");
        Datensatzgruppe rs(datei, sql);
        const int gezaehlt = rs.recordCount();
        const QString neu = QStringLiteral("INSERT INTO a (g, h, t, m) VALUES (40, 0, 'y', 1)");
        if (eigen)
            ausfuehren(datei, neu);
        else
            fremdAusfuehren(datei, neu);
        // As the program looks for other programs' commits, every second.
        Zeilenspeicher::alleFremdenPruefen();
        const QList<std::vector<std::string>> jetzt = vonAnfang(sql);
        ASSERT_EQ(jetzt.size(), gezaehlt + 1);
        for (int p = gezaehlt - 100; p < gezaehlt; ++p)
            ASSERT_EQ(text(rs.wertAn(p, 0)), jetzt.at(p).at(0)) << "row " << p;
    }
}
