/*
 * Checks the point table behind a window of fifteen rows: scrolling, deleting, adding and sorting.
 * Rows and point indexes count from 0, while the scroll position and the labels start at 1. A
 * label belongs to its point and moves with it, so labels show which points survived and in what
 * order.
 */
#include "moisture/punkttabelle.h"

#include <gtest/gtest.h>

namespace {

Punkttabelle tabelle(int anzahl) {
    QList<Punkttabelle::Eintrag> punkte;
    for (int i = 1; i <= anzahl; ++i)
        punkte.append({short(i), Currency::ausGanzzahl(10 * i), Currency::ausGanzzahl(i)});
    Punkttabelle t;
    t.setPunkte(punkte);
    return t;
}

QList<short> labels(const Punkttabelle& t) {
    QList<short> l;
    for (const auto& p : t.punkte())
        l << p.pos;
    return l;
}

} // namespace

TEST(Punkttabelle, RollbereichUndZeilen) {
    EXPECT_EQ(tabelle(3).rollmaximum(), 1);
    EXPECT_EQ(tabelle(15).rollmaximum(), 1);
    // Sixteen points allow two scroll positions, so 5 is cut back to 2. Row 14 then shows index (2
    // - 1) + 14 = 15, and row 15 lies outside the window.
    Punkttabelle t = tabelle(16);
    EXPECT_EQ(t.rollmaximum(), 2);
    t.setErsterpunkt(5);
    EXPECT_EQ(t.ersterpunkt(), 2);
    EXPECT_EQ(t.punktInZeile(14), 15);
    EXPECT_EQ(t.punktInZeile(15), std::nullopt);
    EXPECT_EQ(tabelle(3).punktInZeile(3), std::nullopt);
}

TEST(Punkttabelle, LoeschenLaesstEineLueckeUndNeuBekommtDasLetzteLabelPlusEins) {
    Punkttabelle t = tabelle(5);
    // Row 2 holds label 3. The remaining labels are not renumbered, and the new point takes 5 + 1
    // = 6.
    t.zeileLoeschen(2);
    EXPECT_EQ(labels(t), (QList<short>{1, 2, 4, 5}));
    EXPECT_EQ(t.punkte()[2].messwert, Currency::ausGanzzahl(40)); // every other point kept
    EXPECT_EQ(t.neueZeile(), 4);
    EXPECT_EQ(labels(t), (QList<short>{1, 2, 4, 5, 6}));
}

// Past fifteen points the new zero point is shown in the last row and stays there until sorted.
TEST(Punkttabelle, NeuerPunktUeberFuenfzehnStehtInDerLetztenZeile) {
    Punkttabelle t = tabelle(15);
    const int zeile = t.neueZeile();
    EXPECT_EQ(t.ersterpunkt(), 2);
    EXPECT_EQ(zeile, 14);
    EXPECT_EQ(t.punktInZeile(zeile), 15);
    EXPECT_EQ(t.punkte()[15].messwert, Currency());
    // Deleting at the end keeps the scroll position in range.
    t.zeileLoeschen(14);
    EXPECT_EQ(t.ersterpunkt(), 1);
}

TEST(Punkttabelle, OrdnenNimmtDieLabelsMit) {
    Punkttabelle t;
    t.setPunkte({{1, Currency::ausGanzzahl(100), Currency::ausGanzzahl(10)},
                 {2, Currency::ausGanzzahl(50), Currency::ausGanzzahl(5)},
                 {3, Currency::ausGanzzahl(200), Currency::ausGanzzahl(8)}});
    // The result is an index into the sorted order (50,5), (100,10), (200,8). The sorting stays in
    // effect although a point is reported.
    EXPECT_EQ(t.ordnen(), 1); // (100,10) before (200,8): the moisture of (100,10) is wrong
    EXPECT_EQ(labels(t), (QList<short>{2, 1, 3}));

    // Equal readings keep their order; equal moisture passes.
    t.setPunkte({{1, Currency::ausGanzzahl(20), Currency::ausGanzzahl(3)},
                 {2, Currency::ausGanzzahl(10), Currency::ausGanzzahl(2)},
                 {3, Currency::ausGanzzahl(10), Currency::ausGanzzahl(3)},
                 {4, Currency::ausGanzzahl(30), Currency::ausGanzzahl(3)}});
    EXPECT_EQ(t.ordnen(), std::nullopt);
    EXPECT_EQ(labels(t), (QList<short>{2, 3, 1, 4}));
}
