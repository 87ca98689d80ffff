/*
 * Checks the axes and the drawing of the calibration diagram without a window or a database. skala
 * derives the axis values from the points or gives nothing, beschriftung turns the values into
 * labels, and zeichnen returns an image whose size and pixels are looked at.
 */
#include "moisture/kalibrierdiagramm.h"

#include <gtest/gtest.h>

using namespace kalibrierdiagramm;

namespace {

QList<Kalibrierkurve::Punkt> punkte(std::initializer_list<std::pair<double, double>> liste) {
    QList<Kalibrierkurve::Punkt> p;
    for (const auto& [m, f] : liste)
        p.append({Currency::ausDouble(m), Currency::ausDouble(f)});
    return p;
}

QStringList texte(const QVector<double>& werte) {
    QStringList t;
    for (double v : werte)
        t << beschriftung(v);
    return t;
}

QStringList reihe(int von, int bis, int schritt) {
    // bis is included when a whole number of steps reaches it; schritt must be positive or the
    // loop does not end.
    QStringList t;
    for (int v = von; v <= bis; v += schritt)
        t << QString::number(v);
    return t;
}

} // namespace

TEST(Kalibrierdiagramm, BeschriftungBeiderAchsen) {
    const std::optional<Skala> breit = skala(punkte({{50, 5}, {150, 15}}));
    ASSERT_TRUE(breit);
    // The labels need not meet the points: readings 50 to 150 give 48, 98, 148 in steps of 50.
    EXPECT_EQ(texte(breit->messwerte()), (QStringList{"48", "98", "148"}));
    EXPECT_EQ(texte(breit->feuchten()), reihe(0, 15, 1));

    const std::optional<Skala> klein = skala(punkte({{10, 12}, {80, 30}}));
    ASSERT_TRUE(klein);
    EXPECT_EQ(texte(klein->messwerte()), (QStringList{"10", "35", "60"}));
    EXPECT_EQ(texte(klein->feuchten()), reihe(0, 30, 3));

    EXPECT_FALSE(skala(punkte({{10, 12}})));
    EXPECT_FALSE(skala({}));
}

TEST(Kalibrierdiagramm, Schritte) {
    struct Fall {
        double maxF;
        double schritt;
    };
    // A limit belongs to the smaller step: 20 still gives 1 and 20.01 gives 2.
    for (const Fall& f : {Fall{0, 1}, Fall{20, 1}, Fall{20.01, 2}, Fall{25, 2}, Fall{50, 3},
                          Fall{75.0, 5}, Fall{75.1, 10}, Fall{100, 10}, Fall{250, 10}})
        EXPECT_EQ(feuchteschritt(f.maxF), f.schritt) << f.maxF;
    EXPECT_EQ(messwertschritt(50, 150), 50);
    EXPECT_EQ(messwertschritt(100, 1700), 200);
    EXPECT_EQ(messwertschritt(0, 8), 1);
    EXPECT_EQ(messwertschritt(0, 100), 25);
}

// An axis without extent draws without dividing by zero; under two points the image stays white.
TEST(Kalibrierdiagramm, ZeichnetPunkteUndLeereAchsen) {
    // The size asked for is fifteen times the pixels: 4455 / 15 = 297, 5175 / 15 = 345.
    const QImage leer = zeichnen(punkte({{10, 12}}), 4455, 5175);
    EXPECT_EQ(leer.size(), QSize(297, 345));
    EXPECT_EQ(leer.pixelColor(150, 150), QColor(Qt::white));
    const QImage flach = zeichnen(punkte({{0, 0}, {0, 0}}), 4455, 5175);
    EXPECT_EQ(flach.size(), QSize(297, 345));
    const QImage kurve = zeichnen(punkte({{50, 5}, {150, 15}}), 4455, 5175);
    // One pure red pixel is enough; where it lies is not checked.
    bool rot = false;
    for (int y = 0; y < kurve.height() && !rot; ++y)
        for (int x = 0; x < kurve.width() && !rot; ++x)
            rot = kurve.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(rot);
}
