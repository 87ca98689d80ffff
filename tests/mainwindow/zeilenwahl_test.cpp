#include "mainwindow/befehlsleiste.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/wiegebereich.h"
#include "zeilenwahl.h"

#include "betriebsartwahl.h"
#include "widgets/drucker.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>

namespace {

// At a few hundred weighings and at a hundred thousand, far more than the grid fetches at once.
class HervorgehobeneZeileTest : public ZeilenwahlTest, public ::testing::WithParamInterface<int> {
protected:
    void kopfKlicken(const char* feld) const {
        QHeaderView* kopf = h->liste().grdwiegungen()->horizontalHeader();
        const int spalte = spalteVon(feld);
        h->liste().grdwiegungen()->tabelle()->scrollTo(
            h->liste().grdwiegungen()->model()->index(0, spalte));
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          {kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                           kopf->height() / 2});
    }
    // The grid highlights the editor's weighing alone, and stands on it.
    void editorzeileHervorgehoben(const char* wann) {
        gitterAnkommenLassen();
        EXPECT_EQ(hervorgehoben(), QList<int>{editornummer()}) << wann;
        const int zeile = h->liste().grdwiegungen()->currentIndex().row();
        EXPECT_EQ(zeile < 0 ? 0 : nummerIn(zeile), editornummer()) << wann;
        EXPECT_EQ(h->wiegescheinauswahl(), QList<qint32>{lnummer(editornummer())}) << wann;
    }
};

} // namespace

// After a weighing, a header click, a delete and the mode switches the grid highlights the row
// the editor shows, and the ticket takes that weighing alone: the operator marked nothing. The
// old first row uses the vehicles' tare, so a ticket that paired it with the new weighing would
// be refused.
TEST_P(HervorgehobeneZeileTest, IstImmerDieDesEditors) {
    const int alte = GetParam();
    alteWiegungen(alte);
    db::ausfuehren(mdb(), "UPDATE Wiegungen SET leergewichtverwenden = 1 WHERE nummer = 1");
    h->liste().anzeigewiegungen();
    Meldungsantworten meldungen;
    betriebsartWaehlen(h->wiege().optwiegen());
    achse(6000, 5);
    achse(6000, 5);
    abwarten();
    const int neue = alte + 1;
    ASSERT_TRUE(gibt(neue));
    EXPECT_EQ(editornummer(), neue);
    editorzeileHervorgehoben("after a weighing");

    betriebsartWaehlen(h->wiege().optbearbeiten());
    editorzeileHervorgehoben("in edit mode");
    drucker::keineDruckerSetzen();
    einstellungen.druckername1 = QStringLiteral("-");
    QTest::mouseClick(h->picker().chkleergewicht(), Qt::LeftButton);
    QTest::mouseClick(h->befehlsleiste().cmdwiegescheind(), Qt::LeftButton);
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
    EXPECT_TRUE(QDir(QDir(ordner()).filePath("Exporte"))
                    .exists(QStringLiteral("Wiegeschein_%1.pdf").arg(neue)));

    // By direction the new weighing (left) stands among the old ones, far from the first row.
    kopfKlicken("Richtung");
    EXPECT_EQ(editornummer(), neue) << "the header click keeps the weighing";
    editorzeileHervorgehoben("after a header click");

    // Deleted, it leaves the list on the next weighing in that order.
    const int richtung =
        db::wert(mdb(), "SELECT Richtung FROM Wiegungen WHERE nummer = ?", {neue}).toInt();
    const int naechste =
        db::wert(mdb(),
                 "SELECT coalesce((SELECT nummer FROM Wiegungen WHERE (Richtung, nummer) > (?, ?) "
                 "ORDER BY Richtung, nummer LIMIT 1), (SELECT nummer FROM Wiegungen WHERE "
                 "(Richtung, nummer) < (?, ?) ORDER BY Richtung DESC, nummer DESC LIMIT 1))",
                 {richtung, neue, richtung, neue})
            .toInt();
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->befehlsleiste().cmdlöschen(), Qt::LeftButton);
    ereignisseAbarbeiten();
    ASSERT_FALSE(gibt(neue));
    EXPECT_EQ(editornummer(), naechste);
    editorzeileHervorgehoben("after a delete");
    const int danach = editornummer();

    betriebsartWaehlen(h->wiege().optwiegen());
    EXPECT_EQ(editornummer(), danach);
    editorzeileHervorgehoben("in dynamic mode");
    betriebsartWaehlen(h->wiege().optbearbeiten());
    editorzeileHervorgehoben("back in edit mode");
    EXPECT_EQ(meldungen.unerwartet(), 0);
}

INSTANTIATE_TEST_SUITE_P(Wiegungen, HervorgehobeneZeileTest, ::testing::Values(200, 100000));

// Every key that moves the list of edit mode to another weighing highlights that row alone, the
// one the editor shows, as a click does: with Ctrl held too, where the table would only move.
TEST_F(ZeilenwahlTest, JedeTasteHebtDieNeueZeileHervor) {
    alteWiegungen(300);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    zeileKlicken(zeileVon(1));
    gitterAnkommenLassen();
    ASSERT_EQ(editornummer(), 1);
    const struct {
        const char* name;
        Qt::Key taste;
        Qt::KeyboardModifiers umschalt;
        int nummer; // the weighing it goes to; 0 another than before
    } tasten[] = {
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 300},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1},
        {"PgDown", Qt::Key_PageDown, {}, 0},
        {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier, 0},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, 0},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, 0},
        {"PgUp", Qt::Key_PageUp, {}, 0},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, 0},
        {"Down", Qt::Key_Down, {}, 0},
        {"End", Qt::Key_End, {}, 0},
        {"Home", Qt::Key_Home, {}, 0},
        {"Up", Qt::Key_Up, {}, 0},
    };
    for (const auto& t : tasten) {
        const int vorher = editornummer();
        QTest::keyClick(h->liste().grdwiegungen()->tabelle(), t.taste, t.umschalt);
        ereignisseAbarbeiten();
        gitterAnkommenLassen();
        if (t.nummer != 0) {
            EXPECT_EQ(editornummer(), t.nummer) << t.name;
        }
        const int zeile = h->liste().grdwiegungen()->currentIndex().row();
        ASSERT_GE(zeile, 0) << t.name;
        EXPECT_EQ(nummerIn(zeile), editornummer()) << t.name << " from " << vorher;
        EXPECT_EQ(hervorgehoben(), QList<int>{editornummer()}) << t.name << " from " << vorher;
    }
}
