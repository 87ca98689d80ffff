#include "evaluation/diagrammgeometrie.h"

#include <gtest/gtest.h>

TEST(Diagrammgeometrie, BeschriftungsschrittJeGewichtsband) {
    const std::pair<double, double> faelle[] = {
        {0, 1},         {20, 1},         {20.01, 10},      {200, 10},
        {200.5, 100},   {2000, 100},     {2000.01, 1000},  {20000, 1000},
        {20001, 10000}, {200000, 10000}, {200001, 100000}, {5e7, 100000},
    };
    for (const auto& [m, schritt] : faelle)
        EXPECT_EQ(beschriftungsschritt(m), schritt) << m;
}

TEST(Diagrammgeometrie, BeschriftungBisZumObersten) {
    QVector<double> hundert;
    for (int i = 0; i <= 11; ++i)
        hundert.append(i * 100);
    EXPECT_EQ(beschriftungswerte(1000), hundert); // twelve labels 0 to 1100
    EXPECT_EQ(beschriftungswerte(20).size(), 23); // 0 to 22
    EXPECT_EQ(beschriftungswerte(20).last(), 22);
    EXPECT_EQ(beschriftungswerte(20.005), QVector<double>({0, 10, 20}));
    EXPECT_EQ(beschriftungswerte(2000.01), QVector<double>({0, 1000, 2000}));
    EXPECT_EQ(beschriftungswerte(0), QVector<double>({0})); // an empty scale
}

TEST(Diagrammgeometrie, PunkteUndHoehen) {
    const Diagrammgeometrie ohne =
        Diagrammgeometrie::berechnen(7935, 3600, 450, 100, false, 2, 1000);
    EXPECT_EQ(ohne.B, 100);
    EXPECT_EQ(ohne.PW, 7355);
    EXPECT_EQ(ohne.PH, 3400);
    EXPECT_EQ(ohne.x(0), 450);        // the first point on the value axis
    EXPECT_EQ(ohne.x(1), 450 + 7355); // the last at the end of the x axis
    EXPECT_DOUBLE_EQ(ohne.o(1100), 3400);
    EXPECT_DOUBLE_EQ(ohne.y(0), 3500);

    const Diagrammgeometrie mit = Diagrammgeometrie::berechnen(7935, 3600, 450, 100, true, 3, 0);
    EXPECT_EQ(mit.B, 600);
    EXPECT_EQ(mit.PH, 2900);
    EXPECT_DOUBLE_EQ(mit.DX, 7355.0 / 2);
    // no weight above 0: every value sits on the axis instead of dividing by zero
    EXPECT_EQ(mit.o(500), 0);
    EXPECT_EQ(mit.y(-20), 3000);
}
