/*
 * Checks how a moisture reading becomes dry matter and how that dry matter gets into the
 * weighings. neuberechnen evaluates a stored curve at a reading; trockenmasseSchreiben takes a dry
 * matter and a list of weighing keys and updates those rows. The fixture inserts weighings and
 * reads single columns back.
 */
#include "frame/globale.h"
#include "moisture/feuchteeditor.h"
#include "moisture/kalibrierungen.h"
#include "platform/werte.h"
#include "support/programmordner.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"

using namespace feuchteeditor;

class FeuchteeditorTest : public Programmordner {
protected:
    // FTM and NettoTM are filled beforehand with values that no check expects, so a row left
    // unwritten is noticed. Returns the key Lnummer, which trockenmasseSchreiben takes, not the
    // number.
    int wiegung(int nummer, QVariant netto) {
        rahmendaten::zeileEinfuegen(
            mdb(), QStringLiteral("Wiegungen"),
            rahmendaten::mitNettogewicht({{QStringLiteral("nummer"), nummer},
                                          {QStringLiteral("FTM"), 77},
                                          {QStringLiteral("NettoTM"), 7777}},
                                         netto));
        return wert(QStringLiteral("select Lnummer from Wiegungen where nummer = ?"), {nummer})
            .toInt();
    }
    Currency spalte(const char* name, int nummer) {
        // A column name cannot be bound as a parameter, so it goes into the SQL text; the number
        // is bound.
        return CCur(wert(
            QStringLiteral("SELECT %1 FROM Wiegungen WHERE nummer = ?").arg(QLatin1String(name)),
            {nummer}));
    }
};

TEST_F(FeuchteeditorTest, TrockenmasseHundertMinusFeuchteOderNull) {
    // The line rises by 2 per unit: reading 15 gives 10 + 5 * 2 = 20, reading 1 gives 10 - 9 * 2 =
    // -8.
    const int kurve =
        kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()},
                                  {{Currency::ausGanzzahl(10), Currency::ausGanzzahl(10)},
                                   {Currency::ausGanzzahl(20), Currency::ausGanzzahl(30)}},
                                  {});
    const Neuwerte zwanzig = neuberechnen(kurve, Currency::ausGanzzahl(15));
    EXPECT_EQ(zwanzig.feuchte, Currency::ausGanzzahl(20));
    EXPECT_EQ(zwanzig.trockenmasse, Currency::ausGanzzahl(80));
    EXPECT_FALSE(zwanzig.ohnePunkte);
    // Below the curve the line gives a negative moisture: no dry matter.
    EXPECT_EQ(neuberechnen(kurve, Currency::ausGanzzahl(1)).trockenmasse, Currency());

    const int leer = kalibrierungen::speichern({1, 6, QStringLiteral("Mais"), QString()}, {}, {});
    const Neuwerte ohne = neuberechnen(leer, Currency::ausGanzzahl(15));
    EXPECT_TRUE(ohne.ohnePunkte);
    EXPECT_EQ(ohne.trockenmasse, Currency());
}

TEST_F(FeuchteeditorTest, TrockenmasseInDieWiegungenMitIhremNettogewicht) {
    const int a = wiegung(1, 12340);
    const int b = wiegung(2, 1000);
    const int ohneNetto = wiegung(3, QVariant());
    // No weighing has the key 999: it is passed over and not counted. 35 % of 12340 is 4319, of
    // 1000 it is 350.
    EXPECT_EQ(trockenmasseSchreiben({a, 999, b, ohneNetto}, Currency::ausGanzzahl(35)), 3);
    EXPECT_EQ(spalte("NettoTM", 1), Currency::ausGanzzahl(4319));
    EXPECT_EQ(spalte("NettoTM", 2), Currency::ausGanzzahl(350));
    EXPECT_EQ(spalte("FTM", 3), Currency::ausGanzzahl(35));
    // Without a net weight there is no dry-matter net: the write brings the row in line.
    EXPECT_TRUE(wert(QStringLiteral("SELECT NettoTM FROM Wiegungen WHERE nummer = 3")).isNull());
}
