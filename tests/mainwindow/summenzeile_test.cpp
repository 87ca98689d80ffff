/*
 * Checks the totals line beneath the weighings grid: its numbers, the room its columns give them,
 * and its place under those columns. The tests write rows to the database with wiegung() or SQL,
 * set the start date, call anzeigewiegungen() and read the footer text back by column number. A
 * footer cell holds two lines, sum over mean, and is an empty string when its column has no
 * values. Changes to the rows or the date reach the footer only with the next anzeigewiegungen(),
 * so that call has to follow them. Tests that measure widths or send mouse input also show the
 * window first.
 */
#include "listenfixture.h"
#include "support/bildschirm.h"
#include "support/echtzeit.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/nachschlagefeld.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

class SummenzeileTest : public ListenTest {
protected:
    QStringList fusszeilen() const {
        QStringList texte;
        // The expected lists in the tests follow this order: the caption in column 0, then gross,
        // tare and net weight, dry matter percentage and net dry mass.
        for (int spalte : {0, 5, 12, 14, 15, 16})
            texte << h->liste().grdwiegungen()->fusszeile(spalte);
        return texte;
    }
};

// Dry matter is weighted by net weight: 9500 / 30000 gives 31,67, where the plain mean of 35 and
// 30 would be 32,5. It has no sum, so its first line stays empty.
TEST_F(SummenzeileTest, SummenMittelwerteUndGewichteteTrockenmasse) {
    wiegung(1, "20160101", 0,
            {{"Gesamtgewicht", 12340}, {"Nettogewicht", 10000}, {"NettoTM", 3500}, {"FTM", 35}});
    wiegung(2, "20160101", 0,
            {{"Gesamtgewicht", 15020}, {"Nettogewicht", 20000}, {"NettoTM", 6000}, {"FTM", 30}});
    wiegung(3, "20160101", 0, {{"Gesamtgewicht", 9870}});
    wiegung(4, "20150101", 0, {{"Gesamtgewicht", 99999}}); // before the range
    // With NULL in every row the tare column has nothing to add up, and its footer is empty rather
    // than 0.
    db::sqliteAbfrage(mdb(), "UPDATE Wiegungen SET Leergewicht = NULL");
    // Weighing 3 now counts for the gross weight alone: 37230 / 3 = 12410, but net 30000 / 2 =
    // 15000. A NULL must not enter the divisor.
    db::sqliteAbfrage(mdb(), "UPDATE Wiegungen SET Nettogewicht = NULL, NettoTM = NULL, "
                             "FTM = NULL WHERE nummer = 3");
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    EXPECT_EQ(fusszeilen(), (QStringList{"Summe:\nMittelwert:", "37.230\n12.410", "",
                                         "30.000\n15.000", "\n31,67", "9.500\n4.750"}));
}

TEST_F(SummenzeileTest, LeereListeNullenUndFehlendeTrockenmasse) {
    h->liste().anzeigewiegungen();
    EXPECT_EQ(fusszeilen(), (QStringList{"Summe:\nMittelwert:", "", "", "", "", ""}));

    // Zeros are values, unlike NULL, and give "0" for sum and mean. Column 15 stays blank although
    // the row has an FTM of 30, because its figure comes from net dry mass and net weight.
    wiegung(1, "20160101", 0,
            {{"Gesamtgewicht", 0}, {"Leergewicht", 0}, {"Nettogewicht", 0}, {"FTM", 30}});
    db::sqliteAbfrage(mdb(), "UPDATE Wiegungen SET NettoTM = NULL");
    h->liste().anzeigewiegungen();
    EXPECT_EQ(fusszeilen(), (QStringList{"Summe:\nMittelwert:", "0\n0", "0\n0", "0\n0", "\n", ""}));

    // Net dry mass without net weight to weigh it by: no dry matter rather than a division by 0.
    db::sqliteAbfrage(mdb(), "UPDATE Wiegungen SET NettoTM = 300");
    h->liste().anzeigewiegungen();
    EXPECT_EQ(h->liste().grdwiegungen()->fusszeile(15), "\n");
}

// The text "x" with an empty tag makes the list drop its date limit, so weighing 1 from the year
// 2000 counts too: 1000 + 3000 = 4000, mean 2000. Weighing 3, with Aktiv -1, stays out even then.
TEST_F(SummenzeileTest, NachDemRueckfallSummiertSieDieGanzeListe) {
    wiegung(1, "20000101", 0, {{"Gesamtgewicht", 1000}});
    wiegung(2, "20160101", 0, {{"Gesamtgewicht", 3000}});
    wiegung(3, "20160101", 0, {{"Gesamtgewicht", 5000}, {"Aktiv", -1}});
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().cboFFahrzeug1()->setText("x");
    h->liste().cboFFahrzeug1()->setTag({});
    h->liste().anzeigewiegungen();
    EXPECT_EQ(h->liste().grdwiegungen()->fusszeile(5), "4.000\n2.000");
}

// In the shown list a seven-digit number and the sums of large weights show whole: each cell's
// text and each footer line fit their column in the list's font.
TEST_F(SummenzeileTest, GrosseNummernUndSummenPassenInIhreSpalten) {
    for (int nummer : {9999998, 9999999})
        wiegung(nummer, "20160101", 0,
                {{"Gesamtgewicht", 4999999999.0},
                 {"Leergewicht", 4999999999.0},
                 {"Nettogewicht", 4999999999.0},
                 {"NettoTM", 4999999999.0}});
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    QTableView* tabelle = h->liste().grdwiegungen()->tabelle();
    const QFontMetrics metrik = tabelle->fontMetrics();
    EXPECT_EQ(h->liste().grdwiegungen()->model()->index(0, 1).data().toString(), "9999998");
    // QTableView makes sizeHintForColumn protected, while its base class has it public. The call
    // through the base is virtual and still reaches the table's own version.
    EXPECT_LE(static_cast<QAbstractItemView*>(tabelle)->sizeHintForColumn(1),
              tabelle->columnWidth(1));
    for (int spalte : {0, 5, 12, 14, 16}) {
        const QString fuss = h->liste().grdwiegungen()->fusszeile(spalte);
        // An empty footer would fit any column, so the width check counts only once there is text
        // to measure.
        ASSERT_FALSE(fuss.trimmed().isEmpty()) << spalte;
        for (const QString& zeile : fuss.split(u'\n'))
            EXPECT_LE(metrik.horizontalAdvance(zeile) + 5, tabelle->columnWidth(spalte))
                << spalte << ": " << zeile.toStdString();
    }
}

// A sum wider than any sample of its column still shows whole: the column widens to it, also
// when the list is read again.
TEST_F(SummenzeileTest, SummeBreiterAlsIhrMusterWeitetIhreSpalte) {
    for (int nummer : {1, 2, 3})
        wiegung(nummer, "20160101", 0, {{"Gesamtgewicht", 99999999999.0}});
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    // The second reading happens with the window visible and must not set the column back to its
    // narrower width.
    h->liste().anzeigewiegungen();
    QTableView* tabelle = h->liste().grdwiegungen()->tabelle();
    ASSERT_EQ(h->liste().grdwiegungen()->fusszeile(5), "299.999.999.997\n99.999.999.999");
    EXPECT_LE(tabelle->fontMetrics().horizontalAdvance("299.999.999.997") + 5,
              tabelle->columnWidth(5));
}

// Over many weighings a new condition is summed beside the window: a click on a direction box
// shows the list at once with an empty sum line, which fills when the sums come.
TEST_F(SummenzeileTest, VieleWiegungenSummiertSieNebenher) {
    // Alternating i % 2 puts 30000 of the 60000 rows in each direction. At weight 2 the full sum
    // is 120.000 and one direction gives 60.000, with a mean of 2 both times.
    db::sqliteAbfrage(mdb(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 60000) INSERT INTO Wiegungen (nummer, Datum, zeit, "
                             "Richtung, Aktiv, Gesamtgewicht, artikel, adresse, schlag, "
                             "zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3) SELECT i, '20160101', "
                             "'100000', i % 2, 1, 2, 1, 1, 1, 1, 1, 1, 1 FROM n");
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    // The sum arrives through the event loop here, so the test has to wait for it; reading the
    // footer straight after the call would be too early.
    ASSERT_TRUE(echtzeit::ereignisseAbwarten(
        [&] { return h->liste().grdwiegungen()->fusszeile(5) == "120.000\n2"; }));
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));

    // The click lands near the left edge, on the box itself, since the widget may be wider than
    // its box and label.
    QTest::mouseClick(h->liste().chkrechts(), Qt::LeftButton, {},
                      QPoint(5, h->liste().chkrechts()->height() / 2));
    ASSERT_FALSE(h->liste().chkrechts()->isChecked());
    // This must be read before the test waits for events again, or the new sum could already be
    // there.
    EXPECT_EQ(h->liste().grdwiegungen()->fusszeile(5), "");
    EXPECT_TRUE(echtzeit::ereignisseAbwarten(
        [&] { return h->liste().grdwiegungen()->fusszeile(5) == "60.000\n2"; }));
}

// The sum line stands under the list's columns as the screen shows them: after the list is read
// again, a column is widened by a drag on its heading's edge, the list is sorted by a click on a
// heading and the columns are scrolled.
TEST_F(SummenzeileTest, StehtNachJederAenderungUnterIhrenSpalten) {
    for (int nummer = 1; nummer <= 40; ++nummer)
        wiegung(nummer, "20160101", nummer % 2, {{"Gesamtgewicht", 1000 * nummer}});
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    // The strip has no accessor, so it is found by position: the visible direct child of the grid
    // that begins below the table's bottom edge.
    QWidget* streifen = nullptr;
    for (QWidget* kind :
         h->liste().grdwiegungen()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (kind->isVisible() &&
            kind->y() > h->liste().grdwiegungen()->tabelle()->geometry().bottom())
            streifen = kind;
    ASSERT_NE(streifen, nullptr);
    QHeaderView* kopf = h->liste().grdwiegungen()->horizontalHeader();
    QWidget* koepfe = kopf->viewport();
    const int mitte = kopf->height() / 4;
    // Gives the last pixel inside a section, where a press grips its edge: a section at 100 with
    // width 50 yields 149. It reads the current geometry at each call.
    const auto kante = [&](int spalte) {
        return kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) - 1;
    };

    // A start date one day after all weighings empties the list, so the next reading fills it
    // afresh.
    h->liste().txtdatumvon()->setDatumszahl(20160102);
    h->liste().anzeigewiegungen();
    h->liste().txtdatumvon()->setDatumszahl(20160101);
    h->liste().anzeigewiegungen();
    EXPECT_TRUE(zeigtDenStand(streifen)) << "read again";

    const int breiter = kopf->sectionSize(1) + 60;
    QTest::mousePress(koepfe, Qt::LeftButton, {}, QPoint(kante(1), mitte));
    QTest::mouseMove(koepfe, QPoint(kante(1) + 30, mitte));
    QTest::mouseMove(koepfe, QPoint(kante(1) + 60, mitte));
    QTest::mouseRelease(koepfe, Qt::LeftButton, {}, QPoint(kante(1) + 60, mitte));
    // At least, not exactly, 60 wider: kante(1) is evaluated anew for each move, so a section that
    // has already followed the first move puts the second target further right.
    EXPECT_GE(kopf->sectionSize(1), breiter);
    EXPECT_TRUE(zeigtDenStand(streifen)) << "a column widened";

    // The middle of the heading is well away from its edges, where a press would start a resize
    // instead of a sort.
    QTest::mouseClick(koepfe, Qt::LeftButton, {},
                      QPoint(kopf->sectionViewportPosition(5) + kopf->sectionSize(5) / 2, mitte));
    EXPECT_TRUE(zeigtDenStand(streifen)) << "sorted by weight";

    QScrollBar* leiste = h->liste().grdwiegungen()->tabelle()->horizontalScrollBar();
    leiste->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Without a real shift the last check would only repeat the unscrolled state.
    EXPECT_GT(leiste->value(), 0);
    EXPECT_TRUE(zeigtDenStand(streifen)) << "scrolled";
}
