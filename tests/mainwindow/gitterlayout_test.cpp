/*
 * Checks that column widths and order survive a trip through a layout file, and that a sort order
 * is stored under a key. Saving and loading take the name as a variable and may append .grx to it,
 * so the tests check the name as well as the grid.
 */
#include "frame/globale.h"
#include "mainwindow/gitterlayout.h"
#include "mainwindow/sortierung.h"
#include "support/testumgebung.h"
#include "widgets/datengitter.h"

#include <QFile>
#include <QHeaderView>

class GitterlayoutTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        // Set before any save or load, since the layout file is expected in the program folder.
        programm.programmpfad = ordner();
        for (const char* feld : {"a", "b", "c"})
            gitter.spalteHinzufuegen({feld, feld, 50, {}, {}});
    }

    Datengitter gitter;
};

TEST_F(GitterlayoutTest, GespeichertesLayoutKommtWieder) {
    gitter.horizontalHeader()->resizeSection(1, 222);
    gitter.horizontalHeader()->moveSection(2, 0);
    QString name = "haupt";
    gridlayoutspeichern(name, &gitter);
    EXPECT_EQ(name, "haupt.grx");
    EXPECT_TRUE(QFile::exists(datei("haupt.grx")));

    // A fresh grid with the same three columns at width 50: a width of 222 can only come from the
    // file.
    Datengitter neu;
    for (const char* feld : {"a", "b", "c"})
        neu.spalteHinzufuegen({feld, feld, 50, {}, {}});
    QString laden = "haupt";
    gridlayoutladen(laden, &neu);
    EXPECT_EQ(laden, "haupt.grx");
    EXPECT_EQ(neu.horizontalHeader()->sectionSize(1), 222);
    // Sections are addressed by logical index: column c moved to the front, giving c, a, b, while
    // b keeps index 1.
    EXPECT_EQ(neu.horizontalHeader()->visualIndex(2), 0);
}

TEST_F(GitterlayoutTest, OhnePassendeDateiBleibtDasGitterWieEntworfen) {
    QString name = "haupt";
    gridlayoutladen(name, &gitter);
    EXPECT_EQ(name, "haupt") << "no layout file: nothing happens";

    // A file whose name merely contains the name makes the load try haupt.grx, which is missing.
    dateiSchreiben("XHAUPT1.GRX", "");
    // The name is still "haupt" from the first call; this time it gains its ending although the
    // grid stays as designed.
    gridlayoutladen(name, &gitter);
    EXPECT_EQ(name, "haupt.grx");
    EXPECT_EQ(gitter.horizontalHeader()->sectionSize(0), 50);
    EXPECT_EQ(gitter.horizontalHeader()->visualIndex(2), 2);
}

TEST_F(GitterlayoutTest, SortierungOhneGespeichertenWertIstDieVorgabe) {
    EXPECT_EQ(sortierungladen("gitter", "Datum,Zeit"), "Datum,Zeit");
    sortierungspeichern("gitter", "Nummer");
    EXPECT_EQ(sortierungladen("gitter", "Datum,Zeit"), "Nummer");
}
