#include "acquisition/erfassung.h"
#include "betriebsartwahl.h"
#include "listenfixture.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/diagrammbild.h"
#include "mainwindow/wiegebereich.h"
#include "platform/twips.h"
#include "widgets/bildfeld.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/formulartexte.h"
#include "widgets/grossanzeige.h"
#include "widgets/infozeile.h"
#include "widgets/textfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <optional>

using AnordnungTest = ListenTest;

// The list takes the width that the fixed-width editor leaves; the window keeps its minimum size.
TEST_F(AnordnungTest, ListeLinksEditorRechtsMitFesterBreite) {
    h->show();
    EXPECT_EQ(h->minimumSize(), QSize(1024, 736));
    EXPECT_TRUE(h->tabwiegungen()->widget(1)->isAncestorOf(h->achsen().picDiagramm()));
    EXPECT_TRUE(h->tabwiegungen()->widget(1)->isAncestorOf(h->achsen().chkeckenanzeigen()));
    EXPECT_EQ(h->tabwiegungen()->count(), 3);
    for (int breite : {1024, 1333}) {
        h->resize(breite, 800);
        QApplication::processEvents();
        const QRect liste = h->liste().grdwiegungen()->geometry();
        const QRect editor = h->tabwiegungen()->geometry();
        EXPECT_EQ(editor.width(), 541);
        EXPECT_LT(liste.right(), editor.left());
        EXPECT_EQ(liste.top(), editor.top());
        EXPECT_GT(h->liste().grdwiegungen()->mapTo(h, QPoint()).y(),
                  h->wiege().optbearbeiten()->mapTo(h, QPoint()).y());
        EXPECT_GT(h->wiege().txtgewicht()->mapTo(h, QPoint()).x(),
                  h->liste().txtdatumbis()->mapTo(h, QPoint()).x())
            << "the weight block stands right of the filter area";
    }
    const int vorher = h->liste().grdwiegungen()->width();
    h->resize(1333 + 100, 800);
    QApplication::processEvents();
    EXPECT_EQ(h->liste().grdwiegungen()->width(), vorher + 100);
}

// The live weight is read from the cab: its digits are at least 60 px tall at the window's
// smallest size and grow with the window.
TEST_F(AnordnungTest, GewichtIstAusDerKabineLesbar) {
    h->show();
    const auto ziffernhoehe = [&](int breite, int hoehe) {
        h->resize(breite, hoehe);
        QApplication::processEvents();
        h->wiege().txtgewicht()->setText(QStringLiteral("23.000"));
        const QFontMetrics schrift(h->wiege().txtgewicht()->font());
        EXPECT_LE(schrift.horizontalAdvance(h->wiege().txtgewicht()->text()),
                  h->wiege().txtgewicht()->width())
            << breite << "x" << hoehe;
        return schrift.tightBoundingRect(QStringLiteral("8")).height();
    };
    const int klein = ziffernhoehe(1024, 736);
    // A long info text moves nothing.
    const int links = h->wiege().txtgewicht()->mapTo(h, QPoint()).x();
    h->wiege().paninfo()->setText(QString(200, u'x'));
    QApplication::processEvents();
    EXPECT_EQ(h->wiege().txtgewicht()->mapTo(h, QPoint()).x(), links);
    EXPECT_GE(klein, 60);
    EXPECT_GT(ziffernhoehe(1366, 1000), klein);
    EXPECT_GE(ziffernhoehe(1024, 736), 60) << "and back";
}

// The editor's line of the weighing's own data shows each value whole, and its direction button
// stays on the tab.
TEST_F(AnordnungTest, EditorzeileZeigtJedenWertGanz) {
    h->show();
    h->resize(1024, 736);
    QApplication::processEvents();
    const std::pair<QLineEdit*, const char*> felder[] = {{h->editor().txtnummer(), "1234567"},
                                                         {h->editor().txtdatum(), "12.12.2026"},
                                                         {h->editor().txtzeit(), "23:59:58"},
                                                         {h->editor().txtgewicht1(), "1.234.567"}};
    for (const auto& [feld, text] : felder) {
        feld->setText(QString::fromLatin1(text));
        EXPECT_LE(feld->fontMetrics().horizontalAdvance(feld->text()),
                  feld->contentsRect().width() - 4)
            << feld->objectName().toStdString();
    }
    const QWidget* seite = h->tabwiegungen()->widget(0);
    EXPECT_LE(
        h->editor().cmdrichtung()->mapTo(seite, QPoint(h->editor().cmdrichtung()->width(), 0)).x(),
        seite->width());
}

// At the window's smallest size with twenty weighings, so that the list has a vertical scroll
// bar, the columns from the direction to the weight stand whole in the list in every language,
// their figures and the weight's sum line whole in them.
TEST_F(AnordnungTest, ListeZeigtBeiKleinsterGroesseDieGewichteGanz) {
    for (int i = 0; i < 20; ++i)
        wiegung(9999980 + i, "20261213", i % 2, {{"Gesamtgewicht", 1234567 + i}});
    h->liste().txtdatumvon()->setDatumszahl(20260101);
    h->show();
    h->resize(1024, 736);
    h->liste().anzeigewiegungen();
    QTableView* tabelle = h->liste().grdwiegungen()->tabelle();
    for (short sprachnummer = 1; sprachnummer <= 9; ++sprachnummer) {
        sprache.sprachnummer = sprachnummer;
        formulartexteladen(h);
        QApplication::processEvents();
        ASSERT_TRUE(tabelle->verticalScrollBar()->isVisible());
        const int gewicht = 5;
        EXPECT_LE(tabelle->columnViewportPosition(gewicht) + tabelle->columnWidth(gewicht),
                  tabelle->viewport()->width())
            << "language " << sprachnummer;
        const QFontMetrics metrik = tabelle->fontMetrics();
        for (int spalte = 1; spalte <= gewicht; ++spalte)
            EXPECT_LE(metrik.horizontalAdvance(
                          h->liste().grdwiegungen()->model()->index(0, spalte).data().toString()) +
                          5,
                      tabelle->columnWidth(spalte))
                << "language " << sprachnummer << ", column " << spalte;
        for (const QString& zeile : h->liste().grdwiegungen()->fusszeile(gewicht).split(u'\n'))
            EXPECT_LE(metrik.horizontalAdvance(zeile) + 5, tabelle->columnWidth(gewicht));
    }
    EXPECT_TRUE(h->liste().grdwiegungen()->fusszeile(5).startsWith(QStringLiteral("24.691.530\n")));
}

TEST_F(AnordnungTest, AktivierungFrischtSummenzeileAuf) {
    wiegung(1, "20160101", 0, {{"Gesamtgewicht", 2500}});
    h->liste().anzeigewiegungen();
    wiegung(2, "20160101", 0, {{"Gesamtgewicht", 1500}});
    h->erfassung().einstellungenoffen = 1;
    h->Form_Activate();
    EXPECT_EQ(h->liste().grdwiegungen()->fusszeile(5), "4.000\n2.000");
    EXPECT_EQ(h->erfassung().einstellungenoffen, 0);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// The bottom row in design order, settings, master data and exit at the right edge; the
// navigation buttons stay disabled until their windows are handed in, and closing a window
// brings the calibration curves and the sum line up to date.
TEST_F(AnordnungTest, NavigationOeffnetUebergebeneFensterUndFrischtAufBeimSchliessen) {
    // Shown after the list's first query, as the start does: activation refreshes the sum line.
    wiegung(1, "20160101", 0, {{"Gesamtgewicht", 2500}});
    h->liste().anzeigewiegungen();
    h->show();
    h->resize(1333, 800);
    QApplication::processEvents();
    const auto links = [&](QWidget* knopf) { return knopf->mapTo(h, QPoint()).x(); };
    EXPECT_LT(links(h->befehlsleiste().cmdlöschen()), links(h->befehlsleiste().cmdAusWiegungen()));
    EXPECT_LT(links(h->befehlsleiste().cmdAusWiegungen()),
              links(h->befehlsleiste().cmdeinstellungen()));
    EXPECT_LT(links(h->befehlsleiste().cmdeinstellungen()),
              links(h->befehlsleiste().cmdstammdaten()));
    EXPECT_LT(links(h->befehlsleiste().cmdstammdaten()), links(h->befehlsleiste().cmdende()));
    EXPECT_GT(links(h->befehlsleiste().cmdeinstellungen()), h->width() / 2);

    betriebsartWaehlen(h->wiege().optbearbeiten());
    // The deletion is the main window's own; the windows wait for their actions.
    EXPECT_TRUE(h->befehlsleiste().cmdlöschen()->isEnabled());
    for (QPushButton* knopf :
         {h->befehlsleiste().cmdeinstellungen(), h->befehlsleiste().cmdKalibrierung()})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
    // The master-data window is handed in by the main window itself.
    EXPECT_TRUE(h->befehlsleiste().cmdstammdaten()->isEnabled());

    int geoeffnet = 0;
    h->befehlsleiste().befehleSetzen({.einstellungen = [&] {
        ++geoeffnet;
        wiegung(2, "20160101", 0, {{"Gesamtgewicht", 1500}});
        h->Form_Activate();
    }});
    h->befehlsleiste().befehleSetzen({.stammdaten = [&] { ++geoeffnet; }});
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_TRUE(h->befehlsleiste().cmdeinstellungen()->isEnabled());
    EXPECT_TRUE(h->befehlsleiste().cmdstammdaten()->isEnabled());
    h->befehlsleiste().cmdeinstellungen()->click();
    h->befehlsleiste().cmdstammdaten()->click();
    EXPECT_EQ(geoeffnet, 2);
    EXPECT_EQ(h->liste().grdwiegungen()->fusszeile(5), "4.000\n2.000");
    EXPECT_EQ(datenbestand().datKalibrierung->recordSource(),
              "Select * from Kalibrierung order by nummer");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    // The weighing modes disable them again.
    betriebsartWaehlen(h->wiege().optwiegen());
    EXPECT_FALSE(h->befehlsleiste().cmdeinstellungen()->isEnabled());
}

// In edit mode the live camera box follows the window's height at every size it takes: taller
// than 13,000 twips it stands below the stored picture, lower it has no height.
TEST_F(AnordnungTest, KamerabildFolgtDerFensterhoeheImBearbeitungsmodus) {
    einstellungen.kameraaktiv = 1;
    h->show();
    h->resize(1024, 800);
    betriebsartWaehlen(h->wiege().optbearbeiten());
    QApplication::processEvents();
    EXPECT_EQ(h->bilder().pickamera()->height(), 0);
    for (const int hoehe : {900, 800, 900}) {
        h->resize(1024, hoehe);
        QApplication::processEvents();
        const bool mitKamera = twips::ausPixel(h->height()) > 13000;
        EXPECT_EQ(mitKamera, hoehe == 900);
        EXPECT_EQ(h->bilder().pickamera()->height(), mitKamera ? twips::pixel(3650) : 0) << hoehe;
        EXPECT_EQ(h->bilder().pickamera()->y(), twips::pixel(mitKamera ? 7350 : 150)) << hoehe;
    }
}

// The evaluation button opens its window under the hourglass; the window in use shows the arrow,
// and once it has closed the pointer is the program's own again.
TEST_F(AnordnungTest, AuswertungOeffnetUnterDerSanduhr) {
    h->show();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    // The pointer as the window is being built, and as it is shown.
    class Aufbau : public QObject {
    public:
        std::optional<Qt::CursorShape> zeiger;

    protected:
        bool eventFilter(QObject* objekt, QEvent* ereignis) override {
            if (!zeiger && ereignis->type() == QEvent::ChildAdded &&
                objekt->objectName() == QLatin1String("AusWiegungen"))
                zeiger = QGuiApplication::overrideCursor()
                             ? QGuiApplication::overrideCursor()->shape()
                             : Qt::ArrowCursor;
            return false;
        }
    } aufbau;
    qApp->installEventFilter(&aufbau);
    std::optional<Qt::CursorShape> gezeigt;
    meldung::setModalHandler([&](QDialog* fenster) {
        if (fenster->objectName() == QLatin1String("AusWiegungen") &&
            QGuiApplication::overrideCursor())
            gezeigt = QGuiApplication::overrideCursor()->shape();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(h->befehlsleiste().cmdAusWiegungen(), Qt::LeftButton);
    qApp->removeEventFilter(&aufbau);
    EXPECT_EQ(aufbau.zeiger, Qt::WaitCursor);
    EXPECT_EQ(gezeigt, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
