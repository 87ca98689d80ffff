// The weighing display alone, without the main window: its buttons reach the weighing and the
// window through what they are given, and its information line keeps an output's note.
#include "frame/globale.h"
#include "mainwindow/wiegebereich.h"
#include "simulatoren/testanzeige.h"
#include "support/echtzeit.h"
#include "support/testumgebung.h"
#include "widgets/infozeile.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace wiegebereich_test {

class WiegebereichTest : public KelonTest {
protected:
    // The pane in a window that lays out its mode bar and itself as the main window does.
    void SetUp() override {
        KelonTest::SetUp();
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->addWidget(bereich->modusleiste());
        spalte->addWidget(bereich);
        fenster.show();
        ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
        QApplication::setActiveWindow(&fenster);
    }

    static void klicken(QAbstractButton* knopf) {
        QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(8, knopf->height() / 2));
    }

    Testanzeige anzeige;
    Wiegeablauf ablauf{anzeige};
    int fokusse = 0;
    int weiter = 0;
    QWidget fenster;
    Wiegebereich* const bereich =
        new Wiegebereich(ablauf, {[this] { ++fokusse; }, [this] { ++weiter; }}, &fenster);
};

// Every way to a mode asks the window for it once, so that each passes the window's checks before
// the mode changes: a click, Space on the focused button, an arrow key from its neighbour, and the
// program's own choice (the start's mode, the radio remote). The checked button is the mode the
// weighing runs, and each button's focus arms the window's input check.
TEST_F(WiegebereichTest, JederWegZuEinerBetriebsartFragtDasFensterEinmal) {
    QList<Betriebsart> geklickt;
    QObject::connect(bereich, &Wiegebereich::betriebsartGeklickt,
                     [&](Betriebsart art) { geklickt << art; });
    QRadioButton* const knoepfe[] = {bereich->optbearbeiten(), bereich->optwiegen(),
                                     bereich->optwiegens(), bereich->optmanuell()};
    const Betriebsart arten[] = {Betriebsart::bearbeiten, Betriebsart::dynamisch,
                                 Betriebsart::statisch, Betriebsart::manuell};
    enum Weg { Klick, Leertaste, Pfeiltaste, Programm };
    const char* const wege[] = {"Klick", "Leertaste", "Pfeiltaste", "Programm"};
    for (const Weg weg : {Klick, Leertaste, Pfeiltaste, Programm}) {
        // From the last mode to the first, then on to each in turn.
        for (const int i : {0, 1, 2, 3}) {
            QRadioButton* knopf = knoepfe[i];
            fenster.setFocus();
            const int vorher = fokusse;
            switch (weg) {
            case Klick:
                klicken(knopf);
                break;
            case Leertaste:
                knopf->setFocus();
                QTest::keyClick(knopf, Qt::Key_Space);
                break;
            case Pfeiltaste: {
                // The arrow moves the check on from the checked button to its neighbour.
                QRadioButton* nachbar = knoepfe[i == 0 ? 1 : i - 1];
                if (!nachbar->isChecked()) nachbar->setChecked(true);
                nachbar->setFocus();
                QTest::keyClick(nachbar, i == 0 ? Qt::Key_Left : Qt::Key_Right);
                break;
            }
            case Programm:
                bereich->betriebsartWaehlen(arten[i]);
                break;
            }
            const std::string fall = knopf->objectName().toStdString() + " " + wege[weg];
            EXPECT_EQ(geklickt, QList{arten[i]}) << fall;
            geklickt.clear();
            EXPECT_TRUE(knopf->isChecked()) << fall;
            EXPECT_EQ(ablauf.betriebsart, arten[i]) << fall;
            if (weg != Programm) {
                EXPECT_GT(fokusse, vorher) << fall;
            }
        }
    }
}

// Enter on the edit-mode button moves on to the list's start date when the setting says so.
TEST_F(WiegebereichTest, EingabetasteAufBearbeitenGehtWeiterZumStartdatum) {
    bereich->optbearbeiten()->setFocus();
    sprache.entertaste = 0;
    QTest::keyClick(bereich->optbearbeiten(), Qt::Key_Return);
    EXPECT_EQ(weiter, 0);
    sprache.entertaste = 1;
    QTest::keyClick(bereich->optbearbeiten(), Qt::Key_Return);
    EXPECT_EQ(weiter, 1);
}

// Stop and the manual buttons act on the weighing under way; the information line carries the
// note of an output to a file beside the weighing's texts until a weighing begins.
TEST_F(WiegebereichTest, KnoepfeWirkenAufDieWiegungUndDieInfozeileBehaeltDenHinweis) {
    bereich->stopFreigeben(true);
    anzeige.stop = true;
    klicken(bereich->cmdstop());
    EXPECT_FALSE(anzeige.stop) << "Stop ends the wait for further axles";

    einstellungen.schwellenwert = 500;
    anzeige.roh = QStringLiteral("800");
    bereich->manuellknoepfeZeigen(true);
    klicken(bereich->cmdmlinks());
    EXPECT_EQ(ablauf.manuelllinks, 1);
    EXPECT_EQ(ablauf.manuellrechts, 0);
    klicken(bereich->cmdmrechts());
    EXPECT_EQ(ablauf.manuellrechts, 1);

    bereich->ausgabehinweisZeigen(QStringLiteral(" Protokoll.pdf"));
    EXPECT_EQ(bereich->paninfo()->text(), QStringLiteral(" Protokoll.pdf"));
    bereich->infoSetzen(QStringLiteral(" Wiegung 7"));
    EXPECT_EQ(bereich->paninfo()->text(), QStringLiteral(" Wiegung 7 – Protokoll.pdf"));
    ablauf.wiegungoffen = 1;
    bereich->infoSetzen(QStringLiteral(" Achse 1"));
    EXPECT_EQ(bereich->paninfo()->text(), QStringLiteral(" Achse 1"));
}

} // namespace wiegebereich_test
