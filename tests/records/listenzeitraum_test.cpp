#include "platform/abfrage.h"
#include "records/listenzeitraum.h"
#include "records/stammdaten.h"

namespace {

class ListenzeitraumTest : public Stammdaten {
protected:
    void wiegungen(int anzahl, const QString& datum) {
        for (int i = 0; i < anzahl; ++i)
            zeileAnlegen("Wiegungen", {{"Datum", datum}, {"Aktiv", 1}});
    }
    QString bedingung(const QString& von, const QString& sortierung) {
        return listenzeitraum(hauptdatei(), von, QStringLiteral("20261231"), sortierung);
    }
};

} // namespace

// A range of an eighth of the weighings or more is read along the order's own index, a narrower
// one along the date's; the date order always along the date's. Each header click keeps the
// choice, and a weighing written into the range is counted.
TEST_F(ListenzeitraumTest, EinWeiterZeitraumFolgtDerSortierung) {
    wiegungen(30, QStringLiteral("20250101"));
    wiegungen(3, QStringLiteral("20260601"));
    const QString weit = QStringLiteral("+datum >= '20250101' and +datum <= '20261231')");
    const QString eng = QStringLiteral("datum >= '20260101' and datum <= '20261231'");
    for (const QString& sortierung : {QStringLiteral("Nummer"), QStringLiteral("Gesamtgewicht")}) {
        EXPECT_TRUE(bedingung(QStringLiteral("20250101"), sortierung).endsWith(weit));
        EXPECT_EQ(bedingung(QStringLiteral("20260101"), sortierung), eng);
    }
    EXPECT_EQ(bedingung(QStringLiteral("20250101"), QStringLiteral("Datum, Nummer")),
              QStringLiteral("datum >= '20250101' and datum <= '20261231'"));
    wiegungen(2, QStringLiteral("20260601"));
    EXPECT_TRUE(bedingung(QStringLiteral("20260101"), QStringLiteral("Nummer"))
                    .endsWith(QStringLiteral("+datum >= '20260101' and +datum <= '20261231')")));
}

// Whatever the weighings outside the range, the condition of a wide range holds the rows that the
// range holds, and no other: also while every weighing lies within it, when no date is compared.
TEST_F(ListenzeitraumTest, EinWeiterZeitraumHaeltGenauSeineWiegungen) {
    wiegungen(20, QStringLiteral("20250301"));
    wiegungen(20, QStringLiteral("20251231"));
    struct Fall {
        const char* name;
        bool hinzu;     // a weighing added for the case
        QVariant datum; // its date
    };
    const Fall faelle[] = {{"all within", false, {}},
                           {"one more within", true, QStringLiteral("20260101")},
                           {"one before", true, QStringLiteral("20250228")},
                           {"one after", true, QStringLiteral("20270101")},
                           {"one without a date", true, QVariant()}};
    const QString schluessel = QStringLiteral("SELECT group_concat(Lnummer) FROM (SELECT Lnummer "
                                              "FROM Wiegungen WHERE %1 ORDER BY 1)");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int neu =
            fall.hinzu ? zeileAnlegen("Wiegungen", {{"Datum", fall.datum}, {"Aktiv", 1}}) : 0;
        const QString liste = bedingung(QStringLiteral("20250301"), QStringLiteral("Nummer"));
        EXPECT_TRUE(liste.contains(QStringLiteral("+datum"))) << qPrintable(liste);
        EXPECT_EQ(db::sqliteWert(hauptdatei(), schluessel.arg(liste)).toString(),
                  db::sqliteWert(hauptdatei(), schluessel.arg(QStringLiteral(
                                                   "datum >= '20250301' and datum <= '20261231'")))
                      .toString());
        if (neu)
            db::sqliteAbfrage(hauptdatei(),
                              QStringLiteral("DELETE FROM Wiegungen WHERE Lnummer = ?"), {neu});
    }
}

// A range that holds every weighing of the file is read along the order's index without counting
// it, however few weighings the file keeps of those it had.
TEST_F(ListenzeitraumTest, EinZeitraumMitAllenWiegungenFolgtDerSortierung) {
    wiegungen(40, QStringLiteral("20250601"));
    db::sqliteAbfrage(hauptdatei(), QStringLiteral("DELETE FROM Wiegungen WHERE Lnummer <= 36"));
    EXPECT_TRUE(bedingung(QStringLiteral("20250601"), QStringLiteral("Nummer"))
                    .endsWith(QStringLiteral("+datum >= '20250601' and +datum <= '20261231')")));
    EXPECT_EQ(bedingung(QStringLiteral("20250602"), QStringLiteral("Nummer")),
              QStringLiteral("datum >= '20250602' and datum <= '20261231'"));
}
