// The axle pane alone, without the main window: the window around it is a fake that hands the
// list's weighing and the file's writes to the pane and keeps what the pane puts into its
// information line.
#include "frame/texte.h"
#include "mainwindow/achsbereich.h"
#include "platform/uhr.h"
#include "platform/zeilenspeicher.h"
#include "support/achsdaten.h"
#include "support/echtzeit.h"
#include "support/fremdesprogramm.h"
#include "support/meldungsantworten.h"
#include "widgets/datengitter.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <memory>

namespace achsbereich_test {

// Weighing 17 with axle 1, measured, and axle 2, whose points are chosen by hand: three of 6,000
// kg used and three of 12,000 kg not. The list stands on the weighing.
class AchsbereichTest : public Achsdaten {
protected:
    void SetUp() override {
        Achsdaten::SetUp();
        const int wiegung = wiegungAnlegen(17);
        gemessen = achseAnlegen(wiegung, 1, 1);
        punkteAnlegen(gemessen, {{1000, 1}, {1200, 1}, {1100, 0}, {900, 0}});
        vonHand = achseAnlegen(wiegung, 2, 0);
        punkteAnlegen(vonHand, gleichePunkte(3, 6000, 1) + gleichePunkte(3, 12000, 0));
        bereich = std::make_unique<Achsbereich>(
            datenbestand(),
            Achsbereich::Umgebung{[this](const QString& text) { infozeile << text; },
                                  [] { return true; }, sicherunglaeuft});
        bereich->resize(540, 600);
        bereich->show();
        ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(bereich.get()));
        datenbestand().datwiegungen->setRecordSource(
            QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(wiegung));
        datenbestand().datwiegungen->refresh();
        bereich->anzeigegewichte();
    }
    void TearDown() override {
        bereich.reset();
        Achsdaten::TearDown();
    }

    static QModelIndex zelle(Datengitter* gitter, int zeile, int spalte) {
        return gitter->model()->index(zeile, spalte);
    }
    // The operator clicks a row of a grid, or the check box in its first column.
    static void zeileKlicken(Datengitter* gitter, int zeile) {
        QTableView* tabelle = gitter->tabelle();
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                          tabelle->visualRect(zelle(gitter, zeile, 0)).center());
    }
    static void kaestchenKlicken(Datengitter* gitter, int zeile) {
        QTableView* tabelle = gitter->tabelle();
        QStyleOptionViewItem option;
        option.initFrom(tabelle->viewport());
        option.rect = tabelle->visualRect(zelle(gitter, zeile, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        QTest::mouseClick(
            tabelle->viewport(), Qt::LeftButton, {},
            tabelle->style()
                ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tabelle)
                .center());
    }
    int aktuelleAchse() const {
        return datenbestand().datgewichte->recordset().field("Lnummer").toInt();
    }

    int gemessen = 0;
    int vonHand = 0;
    QStringList infozeile;
    const bool sicherunglaeuft = false;
    std::unique_ptr<Achsbereich> bereich;
};

// A click on an axle shows its points; those of an axle chosen by hand take ticks, and a tick
// recomputes the axle, which its row shows.
TEST_F(AchsbereichTest, AchsklickZeigtIhrePunkteUndEinHakenRechnetSie) {
    Datengitter* achsen = bereich->grdgewichte();
    Datengitter* punkte = bereich->grdmesswerte();
    ASSERT_EQ(achsen->model()->rowCount(), 2);
    EXPECT_EQ(punkte->model()->rowCount(), 4);
    EXPECT_TRUE(punkte->nurLesen());

    zeileKlicken(achsen, 1);
    ASSERT_EQ(aktuelleAchse(), vonHand);
    ASSERT_EQ(punkte->model()->rowCount(), 6);
    EXPECT_EQ(datenbestand().datmesswerte->recordset().field("Gewicht").toInt(), vonHand);
    EXPECT_FALSE(punkte->nurLesen());

    kaestchenKlicken(punkte, 3);
    ereignisseAbarbeiten();
    EXPECT_EQ(statusListe(vonHand), (QVector<short>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(achsfeld(vonHand, "Gewicht").toDouble(), 7500);
    EXPECT_EQ(zelle(achsen, 1, 1).data().toString(), "7.500");

    zeileKlicken(achsen, 0);
    EXPECT_EQ(aktuelleAchse(), gemessen);
    EXPECT_TRUE(punkte->nurLesen());
    EXPECT_TRUE(infozeile.isEmpty());
}

// Another program deletes the axle shown: the pane goes on to the one before with its points, and
// the window's information line names the axle gone.
TEST_F(AchsbereichTest, FremdGeloeschteAchseStehtInDerInfozeileDesFensters) {
    // The window hands each write to the file on to the pane.
    QObject::connect(&Zeilenspeicher::fuer(hauptdatei()), &Zeilenspeicher::geaendert, bereich.get(),
                     [this](const QString& tabelle) {
                         bereich->achseGeschrieben(tabelle);
                         bereich->punkteGeschrieben(tabelle);
                     });
    zeileKlicken(bereich->grdgewichte(), 1);
    ASSERT_EQ(aktuelleAchse(), vonHand);

    fremdAusfuehren(hauptdatei(),
                    QStringLiteral("DELETE FROM Gewichte WHERE Lnummer = %1").arg(vonHand));
    // The program looks for other programs' commits a second later.
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();

    EXPECT_EQ(aktuelleAchse(), gemessen);
    EXPECT_EQ(datenbestand().datmesswerte->recordset().field("Gewicht").toInt(), gemessen);
    EXPECT_EQ(infozeile, QStringList{u' ' + textladen("haupt", "achseGeloescht", "info").arg(2)});
}

} // namespace achsbereich_test
