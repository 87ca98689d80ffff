/*
 * Checks the weighing list's grid through the main window: what its cells show, how a header click
 * orders the list, and how Enter and a double click lead on to the editor. Weighings are written
 * to the database first and then loaded, by a reload of the list or by the header click itself,
 * and the results are read back from the grid's model, the editor's number field, the stored
 * setting or the focused widget. Rows are addressed by position, so the dates chosen for the
 * weighings decide which row a check reads.
 */
#include "listenfixture.h"
#include "mainwindow/feuchtebereich.h"
#include "mainwindow/pickerbereich.h"
#include "platform/anwendung.h"
#include "platform/registrierung.h"
#include "support/echtzeit.h"
#include "widgets/datengitter.h"
#include "widgets/nachschlagefeld.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

class WiegungsgitterTest : public ListenTest {
protected:
    // Reads the first row only; checks on the second row go through the model directly.
    QString zelle(int spalte, int rolle = Qt::DisplayRole) const {
        return h->liste().grdwiegungen()->model()->index(0, spalte).data(rolle).toString();
    }
    // A cell without a decoration yields a null pixmap, so this tells a missing picture from a
    // present one, not which picture it is.
    bool hatBild(int zeile, int spalte) const {
        return !h->liste()
                    .grdwiegungen()
                    ->model()
                    ->index(zeile, spalte)
                    .data(Qt::DecorationRole)
                    .value<QPixmap>()
                    .isNull();
    }
};

TEST_F(WiegungsgitterTest, ZellenWieDieSpalteSieZeigt) {
    // The earlier date puts this weighing in row 0. Its two names differ only in the capital N,
    // and its zeros fall in columns that treat 0 differently: gross shows "0", tare stays blank.
    wiegung(1, "20060101", 0,
            {{"zeit", "143005"},
             {"artikelbezeichnung", "nicht zugeordnet"},
             {"adressebezeichnung", "Nicht zugeordnet"},
             {"Gesamtgewicht", 0},
             {"leergewicht", 0},
             {"Nettogewicht", 1234567},
             {"Ok", 1}});
    // Without a WHERE this reaches every row, so it has to run before the second weighing is
    // inserted; only the first then carries these values.
    db::sqliteAbfrage(mdb(), "UPDATE Wiegungen SET FTM = 31.5, NettoTM = 0");
    wiegung(2, "20060102", 1,
            {{"artikelbezeichnung", "nicht zugeordnet              "},
             {"Gesamtgewicht", 37230},
             {"leergewicht", 12000},
             {"Ok", 0}});
    h->liste().anzeigewiegungen();
    ASSERT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 2);

    EXPECT_EQ(zelle(1), "1");
    EXPECT_EQ(zelle(2), "01.01.06");
    // The stored "143005" loses its seconds.
    EXPECT_EQ(zelle(3), "14:30");
    EXPECT_EQ(zelle(4), "") << "the row \"nicht zugeordnet\" shows nothing";
    EXPECT_EQ(zelle(6), "Nicht zugeordnet") << "compared with its case";
    EXPECT_EQ(zelle(5), "0") << "the gross weight shows 0";
    EXPECT_EQ(zelle(12), "") << "a tare of 0 shows nothing";
    EXPECT_EQ(zelle(14), "1.234.567");
    EXPECT_EQ(zelle(15), "31,50");
    EXPECT_EQ(zelle(16), "");
    EXPECT_EQ(h->liste().grdwiegungen()->model()->index(1, 12).data().toString(), "12.000");
    EXPECT_EQ(h->liste().grdwiegungen()->model()->index(1, 4).data().toString(), "")
        << "nor as a new weighing keeps it, filled to the column's width";
    // The two rows differ in both direction and Ok, so each picture column is checked for both of
    // its values.
    for (int zeile : {0, 1}) {
        EXPECT_EQ(h->liste().grdwiegungen()->model()->index(zeile, 0).data().toString(), "");
        EXPECT_TRUE(hatBild(zeile, 0));
        EXPECT_TRUE(hatBild(zeile, 13));
    }
    EXPECT_EQ(h->liste().grdwiegungen()->model()->headerData(6, Qt::Horizontal), "Kunde/Lieferant");
}

// Each paint asks a cell for its picture: a picture drawn anew each time leaves a new entry in the
// style's cache of its selected forms, and the memory grows with every weighing shown.
TEST_F(WiegungsgitterTest, JedesBildIstBeiJedemZeichnenDasselbe) {
    wiegung(1, "20060101", 0, {{"Ok", 1}});
    wiegung(2, "20060102", 0, {{"Ok", 1}});
    wiegung(3, "20060103", 1, {{"Ok", 0}});
    h->liste().anzeigewiegungen();
    ASSERT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 3);
    // QPixmap's cacheKey is shared by copies of one pixmap, while two pixmaps drawn separately
    // differ even with equal pixels. Equal keys therefore prove reuse, which comparing the images
    // would not.
    const auto bild = [&](int zeile, int spalte) {
        return h->liste()
            .grdwiegungen()
            ->model()
            ->index(zeile, spalte)
            .data(Qt::DecorationRole)
            .value<QPixmap>()
            .cacheKey();
    };
    for (const int spalte : {0, 13}) {
        EXPECT_EQ(bild(0, spalte), bild(0, spalte)) << spalte;
        EXPECT_EQ(bild(0, spalte), bild(1, spalte)) << spalte;
        // Row 2 has the other direction and the other Ok value; without this check, a single
        // picture used for every row would pass.
        EXPECT_NE(bild(0, spalte), bild(2, spalte)) << spalte;
    }
}

TEST_F(WiegungsgitterTest, KopfklickSortiertUndSpeichert) {
    // Inserted out of order so that insertion order cannot pass for sorting. By date 3 comes
    // first, then 1 before 2 by number; by remark 2 and 3 share "a" and precede 1 with "b".
    wiegung(2, "20160102", 0, {{"Anmerkung", "a"}});
    wiegung(1, "20160102", 0, {{"Anmerkung", "b"}});
    wiegung(3, "20160101", 0, {{"Anmerkung", "a"}});
    const auto gespeichert = [] {
        return GetSetting(anwendung::titel, "Grd_Sortierung", "grdwiegungen").toString();
    };
    // The order of the cases matters: columns 15 and 16 keep whatever order the click before them
    // left, by date for 15 and by remark for 16. Column 2 comes twice to show that a second click
    // does not reverse the order.
    const struct {
        int spalte;
        const char* sortierung;
        QList<int> liste;
    } faelle[] = {{2, "Datum,Zeit,Nummer", {3, 1, 2}},  {2, "Datum,Zeit,Nummer", {3, 1, 2}},
                  {15, "Datum,Zeit,Nummer", {3, 1, 2}}, {17, "Anmerkung,Nummer", {2, 3, 1}},
                  {16, "Anmerkung,Nummer", {2, 3, 1}},  {1, "Nummer", {1, 2, 3}}};
    // The editor loads the weighing the list stands on once, not first the new list's first row.
    QStringList geladen;
    const QMetaObject::Connection laden =
        QObject::connect(datenbestand().datwiegungen, &Datenansicht::reposition,
                         [&] { geladen << h->editor().txtnummer()->text(); });
    // Declared after geladen, so it disconnects before the list that the lambda writes to is
    // destroyed.
    const auto trennen = qScopeGuard([&] { QObject::disconnect(laden); });
    for (const auto& fall : faelle) {
        const QString gezeigt = h->editor().txtnummer()->text();
        geladen.clear();
        h->liste().grdwiegungen_HeadClick(fall.spalte);
        EXPECT_EQ(geladen.size(), 1) << geladen.join(u',').toStdString();
        // The list is not loaded before the first click, so the editor may show no number yet, and
        // then there is no weighing to stay on.
        if (!gezeigt.isEmpty()) {
            EXPECT_EQ(h->editor().txtnummer()->text(), gezeigt);
        }
        EXPECT_EQ(h->liste().sortierung(), fall.sortierung) << fall.spalte;
        EXPECT_EQ(gespeichert(), fall.sortierung);
        EXPECT_EQ(liste(), fall.liste);
    }
}

// Enter (with the Enter key moving on) and a double click lead from the list to the editor's
// first picker: the article on the weighing tab, the calibration on the moisture tab.
TEST_F(WiegungsgitterTest, EnterUndDoppelklickFuehrenZumEditor) {
    wiegung(1, "20160101", 1);
    wiegung(2, "20160101", 1);
    h->liste().anzeigewiegungen();
    QTabWidget* tabwiegungen = h->tabwiegungen();
    h->show();
    h->activateWindow();
    // QApplication::focusWidget() is only meaningful while the window is active, and every focus
    // check below relies on it.
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    // In the viewport's coordinates, which begin below the header, so a small y hits the first
    // row.
    const QPoint ersteZeile(40, 5);
    // The focus may sit on the grid or on a widget inside it, so both are accepted, and keys are
    // sent to whichever holds it.
    const auto inDieListe = [&] {
        QTest::mouseClick(h->liste().grdwiegungen()->viewport(), Qt::LeftButton, {}, ersteZeile);
        ASSERT_TRUE(h->liste().grdwiegungen()->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == h->liste().grdwiegungen());
    };

    // Starts away from tab 0, so that a jump to the weighing tab shows as a change of index.
    tabwiegungen->setCurrentIndex(1);
    sprache.entertaste = 0;
    inDieListe();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(tabwiegungen->currentIndex(), 1) << "Enter is the grid's own";

    sprache.entertaste = 1;
    // No new click is needed: the Enter before left the focus in the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(tabwiegungen->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(h->picker().cboartikel()));

    tabwiegungen->setCurrentIndex(1);
    inDieListe();
    QTest::mouseDClick(h->liste().grdwiegungen()->viewport(), Qt::LeftButton, {}, ersteZeile);
    EXPECT_EQ(tabwiegungen->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(h->picker().cboartikel()));

    // From the moisture tab the double click must not switch tabs, since that tab has a first
    // picker of its own.
    tabwiegungen->setCurrentIndex(2);
    inDieListe();
    QTest::mouseDClick(h->liste().grdwiegungen()->viewport(), Qt::LeftButton, {}, ersteZeile);
    EXPECT_EQ(tabwiegungen->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(h->feuchte().kalibrierung()));
}
