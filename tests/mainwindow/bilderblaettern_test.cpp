/*
 * Browses the stored pictures of one weighing in the main window and opens them enlarged in the
 * preview. Each picture has a single colour, so the pixel in its middle tells which file is shown,
 * without comparing whole images. The fixture stores the files and the weighing first and then
 * picks edit mode, which loads them. The tests then move the scroll bar or click the picture, and
 * a modal handler receives the preview and examines it in place of the operator.
 */
#include "betriebsartwahl.h"
#include "kamerafixture.h"
#include "mainwindow/frmvorschau.h"
#include "mainwindow/wiegebereich.h"
#include "support/dialogwege.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Weighing 42 with three stored pictures of three colours, loaded in edit mode.
class BilderblaetternTest : public KameraTest {
protected:
    void SetUp() override {
        KameraTest::SetUp();
        // The files get the running numbers 2, 3 and 4 for the colours 0, 1 and 2. farbeBei
        // subtracts the same 2, so the two places must change together.
        for (int i = 0; i < 3; ++i)
            bitmapSpeichern(einfarbig(farben[i]), bilddatei(42, short(i + 2)));
        alteWiegung(42);
        datenbestand().datwiegungen->setRecordSource(QStringLiteral("Select * from Wiegungen"));
        datenbestand().datwiegungen->refresh();
        betriebsartWaehlen(h->wiege().optbearbeiten());
    }

    // The colour that the main window's picture shows, or an invalid colour when it is empty.
    static QColor farbe(const QImage& bild) {
        return bild.isNull() ? QColor() : bild.pixelColor(bild.width() / 2, bild.height() / 2);
    }
    // Finds the expected colour from the file's name instead of the position, so the tests don't
    // depend on the order of the list. The name holds five digits for the weighing and three for
    // the running number: 00042003 gives "003", that is 3, and 3 - 2 = 1 picks green.
    QColor farbeBei(int position) const {
        return farben[h->bilder().bilddateiname(position).mid(5, 3).toInt() - 2];
    }

    // Clicks the picture; the preview, when it opens, goes to the handler.
    int vorschauOeffnen(const std::function<void(Frmvorschau&)>& handler = {}) {
        // Counts the dialogs that reach the handler during the click, so 0 means that no preview
        // came up and 1 that it came up once. The handler must be installed before the click,
        // because the preview opens while the click is being handled.
        int geoeffnet = 0;
        meldung::setModalHandler([&](QDialog* fenster) {
            ++geoeffnet;
            if (handler) handler(*qobject_cast<Frmvorschau*>(fenster));
            return 0;
        });
        QTest::mouseClick(h->bilder().picbilder(), Qt::LeftButton);
        return geoeffnet;
    }

    const QColor farben[3] = {Qt::red, Qt::green, Qt::blue};
};

} // namespace

// In edit mode the pictures lie in their own band under the pickers: no picker, tare field or
// check box lies under them, at the window's smallest size and a larger one.
TEST_F(BilderblaetternTest, BilderLiegenUnterDenPickern) {
    h->show();
    for (const QSize groesse : {QSize(1024, 736), QSize(1366, 1000)}) {
        h->resize(groesse);
        QApplication::processEvents();
        const QRect bilder =
            h->bilder().picbilder()->geometry().united(h->bilder().hsb1()->geometry());
        EXPECT_GT(h->bilder().picbilder()->height(), 80) << groesse.height();
        for (QWidget* feld : h->bilder().picbilder()->parentWidget()->findChildren<QWidget*>()) {
            // Left out are hidden widgets, the picture and the bar themselves with their children,
            // and whatever takes no focus by a click, such as plain labels. What remains are the
            // controls an operator would click into.
            if (!feld->isVisible() || feld == h->bilder().picbilder() ||
                feld == h->bilder().hsb1() || h->bilder().picbilder()->isAncestorOf(feld) ||
                h->bilder().hsb1()->isAncestorOf(feld) || !(feld->focusPolicy() & Qt::ClickFocus))
                continue;
            // A control may sit in a nested container, where its own geometry counts from that
            // container. Mapping it to the picture's parent puts both rectangles into the same
            // coordinates.
            const QRect lage(feld->mapTo(h->bilder().picbilder()->parentWidget(), QPoint()),
                             feld->size());
            EXPECT_FALSE(lage.intersects(bilder))
                << feld->objectName().toStdString() << " at " << groesse.height();
        }
    }
}

TEST_F(BilderblaetternTest, LaufleisteFolgtDerBilderliste) {
    ASSERT_EQ(h->bilder().bilderanzahl(), 3);
    EXPECT_EQ(h->bilder().hsb1()->minimum(), 1);
    EXPECT_EQ(h->bilder().hsb1()->maximum(), 3);
    EXPECT_EQ(h->bilder().hsb1()->value(), 1);
    EXPECT_EQ(farbe(h->bilder().picbilder()->bild()), farbeBei(1));
    EXPECT_TRUE(h->bilder().picbilder()->hasScaledContents());

    // Dragging the thumb shows each position it passes.
    QList<QColor> gezeigt;
    // Qt calls slots in the order of their connection. This one is connected after the pane has
    // been built, so it reads the picture once the pane has reacted to the new value.
    QObject::connect(h->bilder().hsb1(), &QScrollBar::valueChanged, h,
                     [&] { gezeigt << farbe(h->bilder().picbilder()->bild()); });
    // While the slider is held down, a new position becomes the value at once only if the bar has
    // tracking switched on. Without it the release alone would change the value, and the list
    // would hold one colour instead of two.
    h->bilder().hsb1()->setSliderDown(true);
    h->bilder().hsb1()->setSliderPosition(2);
    h->bilder().hsb1()->setSliderPosition(3);
    h->bilder().hsb1()->setSliderDown(false);
    EXPECT_EQ(gezeigt, (QList<QColor>{farbeBei(2), farbeBei(3)}));

    // The arrow steps back one picture.
    h->bilder().hsb1()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(farbe(h->bilder().picbilder()->bild()), farbeBei(2));
}

// Moving the bar while the picture is hidden loads nothing: the bar stands on 3 and the picture
// still holds the first one.
TEST_F(BilderblaetternTest, VerborgenesBildBleibtUnveraendert) {
    h->bilder().picbilder()->hide();
    h->bilder().hsb1()->setValue(3);
    EXPECT_EQ(farbe(h->bilder().picbilder()->bild()), farbeBei(1));
}

// The list in memory still has three entries when the files are gone. A failed load keeps the
// picture shown before, and neither the bar nor the click raises a message.
TEST_F(BilderblaetternTest, WeggeraeumterOrdnerLaesstDasBildStehen) {
    ASSERT_TRUE(QDir(einstellungen.bildpfad).removeRecursively());
    h->bilder().hsb1()->setValue(2);
    EXPECT_EQ(farbe(h->bilder().picbilder()->bild()), farbeBei(1));
    EXPECT_EQ(vorschauOeffnen(), 0) << "the preview closes before it is shown";
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(BilderblaetternTest, VorschauZeigtDasBildDerLaufleisteZentriert) {
    h->bilder().hsb1()->setValue(2);
    const int geoeffnet = vorschauOeffnen([&](Frmvorschau& vorschau) {
        EXPECT_EQ(farbe(vorschau.img1()->bild()), farbeBei(2));
        EXPECT_TRUE(vorschau.img1()->hasScaledContents());
        EXPECT_EQ(vorschau.windowTitle(), QStringLiteral("Bild"));
        EXPECT_EQ(vorschau.cmdschliessen()->text(), QStringLiteral("&Schließen"));
        // Over the main window, and on the screen.
        const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
        // The preview is centred on the main window if that is visible, otherwise on the free area
        // of the screen. The test compares the vertical centre and requires the whole frame to fit
        // on the screen.
        const QRect mitte = h->isVisible() ? h->frameGeometry() : bildschirm;
        EXPECT_EQ(vorschau.frameGeometry().center().y(), mitte.center().y());
        EXPECT_TRUE(bildschirm.contains(vorschau.frameGeometry()));
    });
    EXPECT_EQ(geoeffnet, 1);
}

// A click on the picture, Schließen, Esc and the close box each take the preview away.
TEST_F(BilderblaetternTest, KlickAufBildOderKnopfSchliesstDieVorschau) {
    const int geoeffnet = vorschauOeffnen([&](Frmvorschau& vorschau) {
        // Shown first, so that isHidden afterwards proves that the click closed it; a dialog never
        // shown would count as hidden too.
        vorschau.show();
        QTest::mouseClick(vorschau.img1(), Qt::LeftButton);
        EXPECT_TRUE(vorschau.isHidden());
    });
    EXPECT_EQ(geoeffnet, 1);
    for (const Schliessweg weg :
         {Schliessweg::Abbrechen, Schliessweg::Esc, Schliessweg::Schliessfeld}) {
        vorschauOeffnen([&](Frmvorschau& vorschau) {
            schliessen(vorschau, weg, nullptr, vorschau.cmdschliessen());
            EXPECT_TRUE(vorschau.isHidden()) << wegname(weg).toStdString();
        });
    }
}

// The condition 0 = 1 matches no row, so there is no weighing to take pictures from. The bar then
// rests on the range 1 to 1 rather than 0, the picture is emptied, and a click on it has nothing
// to enlarge.
TEST_F(BilderblaetternTest, WiegungOhneBilderOeffnetKeineVorschau) {
    datenbestand().datwiegungen->setRecordSource(
        QStringLiteral("Select * from Wiegungen where 0 = 1"));
    datenbestand().datwiegungen->refresh();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_EQ(h->bilder().bilderanzahl(), 0);
    EXPECT_EQ(h->bilder().hsb1()->maximum(), 1);
    EXPECT_EQ(h->bilder().hsb1()->value(), 1);
    EXPECT_TRUE(h->bilder().picbilder()->bild().isNull());
    EXPECT_EQ(vorschauOeffnen(), 0);
}
