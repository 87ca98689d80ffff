#include "support/echtzeit.h"
#include "support/malzaehler.h"
#include "widgets/registerkarten.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void ereignisse() {
    for (int runde = 0; runde < 10; ++runde)
        QCoreApplication::processEvents();
}

} // namespace

// A caption that changes on a page, as a row change of the weighings list changes the number in
// a frame's caption, repaints the caption and leaves the rest of the tab widget as it is; a page
// that needs more room than it has is still laid out anew and gets it.
TEST(RegisterkartenTest, MaltNurWasSichAendertUndGibtNeuenPlatz) {
    QWidget fenster;
    auto* rahmen = new QVBoxLayout(&fenster);
    auto* reiter = new Registerkarten;
    rahmen->addWidget(reiter);
    auto* seite = new QWidget;
    auto* raster = new QVBoxLayout(seite);
    auto* zuordnung = new QGroupBox(QStringLiteral("Zuordnung 1"));
    auto* daneben = new QLabel(QStringLiteral("daneben"));
    raster->addWidget(zuordnung);
    raster->addWidget(daneben);
    reiter->addTab(seite, QStringLiteral("Wiegung"));
    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    ereignisse();

    const Malzaehler nachbar(daneben);
    for (int nummer = 2; nummer <= 9; ++nummer) {
        zuordnung->setTitle(QStringLiteral("Zuordnung %1").arg(nummer));
        ereignisse();
    }
    EXPECT_EQ(nachbar.gemalt, 0);

    const int breiter = fenster.width() + 120;
    daneben->setMinimumWidth(breiter);
    ereignisse();
    EXPECT_GE(daneben->width(), breiter);
    EXPECT_GE(seite->width(), breiter);
}
