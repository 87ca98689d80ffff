/*
 * Drives the language window through its list and buttons and reads the outcome from the shared
 * object sprache, which outlives each window. List rows count from 0 and sprachnummer from 1, so a
 * confirmed row is stored as row + 1. Tests that expect the number to stay put set it to 1 first,
 * then select a row with a different number.
 */
#include "frame/globale.h"
#include "support/dialogwege.h"
#include "support/testumgebung.h"
#include "widgets/spracheneu.h"

#include <QListWidget>
#include <QPushButton>

using SpracheneuTest = KelonTest;

TEST_F(SpracheneuTest, ListetDieNeunSprachenUndOkOhneWahlGibtDeutsch) {
    sprache.sprachnummer = 1;
    Spracheneu fenster;
    // Stops the test on a wrong count, since item(i) returns null past the end and the loop below
    // dereferences it.
    ASSERT_EQ(fenster.lstsprachen->count(), 9);
    const QStringList erwartet = {"Deutsch", "English", "Français", "Italiano", "Magyar",
                                  "Cesky",   "Eesti",   "Latviesu", "Lietuvos"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(fenster.lstsprachen->item(i)->text(), erwartet[i]);
    fenster.show();
    fenster.cmdok->click();
    EXPECT_EQ(sprache.sprachnummer, 1);
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
}

TEST_F(SpracheneuTest, DieLetzteSpracheIstNeun) {
    Spracheneu fenster;
    fenster.show();
    fenster.lstsprachen->setCurrentRow(8);
    fenster.cmdok->click();
    EXPECT_EQ(sprache.sprachnummer, 9);
}

TEST_F(SpracheneuTest, SchliessenOhneOkLaesstDieSprache) {
    sprache.sprachnummer = 1;
    Spracheneu fenster;
    fenster.show();
    fenster.lstsprachen->setCurrentRow(4);
    fenster.close();
    EXPECT_EQ(sprache.sprachnummer, 1);
}

// Enter confirms only while Enter is not the key that moves to the next field.
TEST_F(SpracheneuTest, OkIstStandardknopfNurOhneEntertaste) {
    for (const short entertaste : {short(0), short(1)}) {
        // Set before the window is built, so each pass checks a new window under its own setting.
        sprache.entertaste = entertaste;
        Spracheneu fenster;
        fenster.show();
        EXPECT_EQ(fenster.cmdok->isDefault(), entertaste == 0) << entertaste;
        // A widget has focus only in an active window, so an inactive one is let through.
        EXPECT_TRUE(fenster.lstsprachen->hasFocus() || !fenster.isActiveWindow());
    }
}

class SpracheneuSchliessen : public KelonTest, public ::testing::WithParamInterface<Schliessweg> {};

// OK, Esc and the close box each take the window away; only OK takes the language chosen.
TEST_P(SpracheneuSchliessen, JederWegSchliesst) {
    sprache.sprachnummer = 1;
    Spracheneu fenster;
    fenster.show();
    fenster.lstsprachen->setCurrentRow(4);
    // The suite leaves out Schliessweg::Abbrechen, so no cancel button is passed.
    schliessen(fenster, GetParam(), fenster.cmdok, nullptr);
    EXPECT_TRUE(fenster.isHidden());
    EXPECT_EQ(sprache.sprachnummer, GetParam() == Schliessweg::Ok ? 5 : 1);
}

INSTANTIATE_TEST_SUITE_P(Wege, SpracheneuSchliessen,
                         ::testing::Values(Schliessweg::Ok, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in parameter names.
                             return wegname(info.param).remove(u' ').toStdString();
                         });
