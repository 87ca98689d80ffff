#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/zeilenspeicher.h"
#include "records/stammdaten.h"
#include "records/wiegungssummen.h"
#include "support/echtzeit.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

class WiegungssummenTest : public Stammdaten {
protected:
    int wiegung(double gewicht, const QString& datum = QStringLiteral("20260101")) {
        return zeileAnlegen("Wiegungen",
                            {{"Gesamtgewicht", gewicht}, {"Datum", datum}, {"Aktiv", 1}});
    }
    // The sums as the sum line reads them, and the count of weighings they stand for.
    std::pair<double, qint64> summe(const QString& bedingung = QStringLiteral("Aktiv <> 0")) {
        const Wiegungssummen::Werte& w = summen.lesen(hauptdatei(), bedingung);
        return {w.gewicht.summe, w.gewicht.anzahl};
    }
    Wiegungssummen summen;
};

// Every way the weighings change reaches the sums: a weighing added is added by its key, one
// changed, a rollback, another connection's commit and another condition read them anew.
TEST_F(WiegungssummenTest, JedeAenderungErreichtDieSummen) {
    wiegung(1000);
    const int zweite = wiegung(2000);
    EXPECT_EQ(summe(), std::make_pair(3000.0, qint64(2)));

    wiegung(500);
    EXPECT_EQ(summe(), std::make_pair(3500.0, qint64(3)));
    wiegung(700, QStringLiteral("20250101"));
    EXPECT_EQ(summe(QStringLiteral("Aktiv <> 0 AND Datum >= '20260101'")),
              std::make_pair(3500.0, qint64(3)));
    const int ausserhalb = wiegung(900, QStringLiteral("20250101"));
    EXPECT_EQ(summe(QStringLiteral("Aktiv <> 0 AND Datum >= '20260101'")),
              std::make_pair(3500.0, qint64(3)));

    db::ausfuehren(
        hauptdatei(),
        QStringLiteral("UPDATE Wiegungen SET Gesamtgewicht = 2500 WHERE Lnummer = %1").arg(zweite));
    EXPECT_EQ(summe(), std::make_pair(5600.0, qint64(5)));
    db::ausfuehren(
        hauptdatei(),
        QStringLiteral("UPDATE Wiegungen SET Aktiv = 0 WHERE Lnummer = %1").arg(ausserhalb));
    EXPECT_EQ(summe(), std::make_pair(4700.0, qint64(4)));

    {
        QSqlDatabase fremd = QSqlDatabase::addDatabase("QSQLITE", "fremd");
        fremd.setDatabaseName(hauptdatei());
        ASSERT_TRUE(fremd.open());
        QSqlQuery(fremd).exec("UPDATE Wiegungen SET Gesamtgewicht = Gesamtgewicht + 1");
        fremd.close();
    }
    QSqlDatabase::removeDatabase("fremd");
    EXPECT_EQ(summe(), std::make_pair(4704.0, qint64(4)));
}

// A weighing changed or deleted moves the sums by its values before and after the write, with no
// read of all weighings; each step agrees with the sums read afresh. Many writes at once read
// them all again.
TEST_F(WiegungssummenTest, GeaenderteWiegungenVerschiebenDieSummen) {
    const QString bedingung = QStringLiteral("Aktiv <> 0 AND Datum >= '20260101'");
    const int erste = wiegung(1000);
    const int zweite = wiegung(2000);
    const int alte = wiegung(400, QStringLiteral("20250101"));
    wiegung(3000);
    summe(bedingung);
    const int gelesen = summen.ganzGelesen();

    const struct {
        const char* fall;
        QString sql;
    } schritte[] = {
        {"weight changed", QStringLiteral("UPDATE Wiegungen SET Gesamtgewicht = 2500 WHERE "
                                          "Lnummer = %1")
                               .arg(zweite)},
        {"changed twice", QStringLiteral("UPDATE Wiegungen SET Gesamtgewicht = 2600 WHERE "
                                         "Lnummer = %1")
                              .arg(zweite)},
        {"moved out of the range", QStringLiteral("UPDATE Wiegungen SET Datum = '20240101' "
                                                  "WHERE Lnummer = %1")
                                       .arg(erste)},
        {"moved into the range", QStringLiteral("UPDATE Wiegungen SET Datum = '20260301' WHERE "
                                                "Lnummer = %1")
                                     .arg(alte)},
        {"weight emptied", QStringLiteral("UPDATE Wiegungen SET Gesamtgewicht = NULL WHERE "
                                          "Lnummer = %1")
                               .arg(zweite)},
        {"deleted", QStringLiteral("DELETE FROM Wiegungen WHERE Lnummer = %1").arg(alte)},
        {"a gap filled", QStringLiteral("INSERT INTO Wiegungen (Lnummer, Aktiv, Datum, "
                                        "Gesamtgewicht) VALUES (%1, 1, '20260102', 50)")
                             .arg(alte)},
    };
    for (const auto& schritt : schritte) {
        SCOPED_TRACE(schritt.fall);
        db::ausfuehren(hauptdatei(), schritt.sql);
        const auto [gewicht, anzahl] = summe(bedingung);
        Wiegungssummen frisch;
        const Wiegungssummen::Werte& erwartet = frisch.lesen(hauptdatei(), bedingung);
        EXPECT_EQ(gewicht, erwartet.gewicht.summe);
        EXPECT_EQ(anzahl, erwartet.gewicht.anzahl);
        // The weighings themselves, a weight emptied among them, as the list counts them.
        const Wiegungssummen::Werte* vorhanden = summen.vorhanden(hauptdatei(), bedingung);
        ASSERT_NE(vorhanden, nullptr);
        EXPECT_EQ(vorhanden->anzahl, erwartet.anzahl);
        EXPECT_EQ(
            erwartet.anzahl,
            db::sqliteWert(hauptdatei(),
                           QStringLiteral("SELECT count(*) FROM Wiegungen WHERE ") + bedingung)
                .toLongLong());
        EXPECT_EQ(summen.ganzGelesen(), gelesen);
    }
    // Sums of another condition are not at hand; none is read for them.
    EXPECT_EQ(summen.vorhanden(hauptdatei(), QStringLiteral("Aktiv <> 0")), nullptr);
    EXPECT_EQ(summen.ganzGelesen(), gelesen);

    for (int i = 0; i < 300; ++i)
        wiegung(1, QStringLiteral("20100101"));
    summe(bedingung);
    db::ausfuehren(hauptdatei(), QStringLiteral("UPDATE Wiegungen SET Datum = '20260101', "
                                                "Gesamtgewicht = 10"));
    EXPECT_EQ(summe(bedingung), std::make_pair(304 * 10.0, qint64(304)));
    EXPECT_EQ(summen.ganzGelesen(), gelesen + 1);
}

// Over many weighings the window's sums are read on a thread: what is written meanwhile is in
// them when they come, and of two conditions asked in a row only the last one's sums come.
TEST_F(WiegungssummenTest, VieleWiegungenWerdenNebenherSummiert) {
    db::sqliteAbfrage(hauptdatei(),
                      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
                                     "n WHERE i < 60000) INSERT INTO Wiegungen (Aktiv, Datum, "
                                     "Gesamtgewicht) SELECT 1, '20260101', 1 FROM n"));
    int fertig = 0;
    summen.setFertig([&] { ++fertig; });
    const QString alle = QStringLiteral("Aktiv <> 0");
    EXPECT_EQ(summen.abrufen(hauptdatei(), alle), nullptr);
    wiegung(1000);
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("UPDATE Wiegungen SET Gesamtgewicht = 5 WHERE Lnummer = 10"));
    ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] { return fertig == 1; }));
    const Wiegungssummen::Werte* gelesen = summen.abrufen(hauptdatei(), alle);
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->gewicht.summe, 60000 + 1000 + 4);
    EXPECT_EQ(gelesen->gewicht.anzahl, 60001);
    EXPECT_EQ(summen.ganzGelesen(), 1);

    const QString schwere = QStringLiteral("Aktiv <> 0 AND Gesamtgewicht > 2");
    EXPECT_EQ(summen.abrufen(hauptdatei(), QStringLiteral("Aktiv <> 0 AND Gesamtgewicht > 1")),
              nullptr);
    EXPECT_EQ(summen.abrufen(hauptdatei(), schwere), nullptr);
    ASSERT_TRUE(echtzeit::ereignisseAbwarten([&] { return fertig == 2; }));
    gelesen = summen.abrufen(hauptdatei(), schwere);
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->gewicht.summe, 1005);
    QTest::qWait(50);
    EXPECT_EQ(fertig, 2);
}

} // namespace
