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
    const QString weit = QStringLiteral("+datum >= '20250101' and +datum <= '20261231'");
    const QString eng = QStringLiteral("datum >= '20260101' and datum <= '20261231'");
    for (const QString& sortierung : {QStringLiteral("Nummer"), QStringLiteral("Gesamtgewicht")}) {
        EXPECT_EQ(bedingung(QStringLiteral("20250101"), sortierung), weit);
        EXPECT_EQ(bedingung(QStringLiteral("20260101"), sortierung), eng);
    }
    EXPECT_EQ(bedingung(QStringLiteral("20250101"), QStringLiteral("Datum, Nummer")),
              QStringLiteral("datum >= '20250101' and datum <= '20261231'"));
    wiegungen(2, QStringLiteral("20260601"));
    EXPECT_EQ(bedingung(QStringLiteral("20260101"), QStringLiteral("Nummer")),
              QStringLiteral("+datum >= '20260101' and +datum <= '20261231'"));
}
