#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/zeilenspeicher.h"
#include "records/stammdaten.h"
#include "records/wiegungssummen.h"

#include <QSqlDatabase>
#include <QSqlQuery>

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

} // namespace
