// The command row alone, without the main window: every printout and the exit pass the gate it
// is given, by click and by Alt+letter, and the buttons of other windows wait for their actions.
#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "mainwindow/befehlsleiste.h"
#include "simulatoren/testanzeige.h"
#include "support/echtzeit.h"
#include "support/testumgebung.h"
#include "widgets/kuerzelklick.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

namespace befehlsleiste_test {

class BefehlsleisteTest : public KelonTest {
protected:
    // The row at the foot of a window whose Alt+letter shortcuts act as clicks, as the main
    // window's do; the calibration button on a page of its own above it.
    void SetUp() override {
        KelonTest::SetUp();
        auto* spalte = new QVBoxLayout(&fenster);
        auto* seite = new QWidget;
        leiste->cmdKalibrierung()->setParent(seite);
        spalte->addWidget(seite, 1);
        spalte->addWidget(leiste);
        kuerzelWieKlick(&fenster);
        fenster.resize(1024, 200);
        fenster.show();
        ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
        QApplication::setActiveWindow(&fenster);
    }

    void klicken(QPushButton* knopf) {
        QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
    }
    void kuerzel(Qt::Key taste) { QTest::keyClick(&fenster, taste, Qt::AltModifier); }

    Testanzeige anzeige;
    Wiegeablauf ablauf{anzeige};
    // The gate: whether it lets a way pass, how often it was asked, and the way it holds.
    bool frei = false;
    int gefragt = 0;
    std::function<void()> gehalten;
    int beendet = 0;
    QWidget fenster;
    Befehlsleiste* const leiste =
        new Befehlsleiste(datenbestand(), ablauf,
                          {[this](std::function<void()> danach) {
                               ++gefragt;
                               if (!frei) gehalten = std::move(danach);
                               return frei;
                           },
                           [] { return QList<qint32>(); }, [] { return Betriebsart::bearbeiten; },
                           [this] { ++beendet; }},
                          &fenster);
};

// A gate that refuses holds every printout and the exit, by click and by Alt+letter alike, and
// prints or ends nothing; the way it holds ends the program once the gate lets it through, and a
// gate that lets it pass ends it at once.
TEST_F(BefehlsleisteTest, AbgelehntesTorHaeltKlickUndKuerzel) {
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"Ende geklickt", [&] { klicken(leiste->cmdende()); }},
        {"Alt+E", [&] { kuerzel(Qt::Key_E); }},
        {"Wiegeschein geklickt", [&] { klicken(leiste->cmdwiegeschein()); }},
        {"Alt+W", [&] { kuerzel(Qt::Key_W); }},
        {"Vorschau geklickt", [&] { klicken(leiste->cmdwiegescheinb()); }},
        {"Liste gedruckt", [&] { klicken(leiste->cmdlisted()); }},
        {"Alt+L", [&] { kuerzel(Qt::Key_L); }},
        {"Protokoll geklickt", [&] { klicken(leiste->cmdProtokoll()); }},
    };
    for (const auto& [name, weg] : wege) {
        const int vorher = gefragt;
        gehalten = {};
        weg();
        EXPECT_EQ(gefragt, vorher + 1) << name;
        EXPECT_TRUE(gehalten) << name;
        EXPECT_EQ(beendet, 0) << name;
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << name;
    }
    kuerzel(Qt::Key_E);
    frei = true;
    gehalten();
    EXPECT_EQ(beendet, 1) << "the held exit, once the gate let it through";
    kuerzel(Qt::Key_E);
    EXPECT_EQ(beendet, 2);
}

// The buttons of other windows stay disabled until their actions are handed in; each action
// handed in keeps the others, and opens its window under the hourglass. The calibration button
// also needs a moisture meter; a weighing mode disables every button but the protocol's.
TEST_F(BefehlsleisteTest, FensterknoepfeWartenAufIhreBefehle) {
    verknuepfung.datenbank = 1; // linked: no master data, no calibration
    leiste->bearbeitungszustandSetzen(true);
    for (QPushButton* knopf : {leiste->cmdlöschen(), leiste->cmdeinstellungen(),
                               leiste->cmdstammdaten(), leiste->cmdKalibrierung()})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
    EXPECT_TRUE(leiste->cmdende()->isEnabled());
    EXPECT_TRUE(leiste->cmdliste()->isEnabled());

    QStringList geoeffnet;
    std::optional<Qt::CursorShape> zeiger;
    leiste->befehleSetzen({.einstellungen = [&] {
        geoeffnet << "Einstellungen";
        zeiger = QGuiApplication::overrideCursor()->shape();
    }});
    leiste->befehleSetzen({.loeschen = [&] { geoeffnet << "Loeschen"; },
                           .kalibrierung = [&] { geoeffnet << "Kalibrierung"; }});
    leiste->bearbeitungszustandSetzen(true);
    EXPECT_TRUE(leiste->cmdeinstellungen()->isEnabled()) << "kept by the later actions";
    EXPECT_TRUE(leiste->cmdlöschen()->isEnabled());
    EXPECT_FALSE(leiste->cmdstammdaten()->isEnabled()) << "not with the linked database";
    EXPECT_FALSE(leiste->cmdKalibrierung()->isEnabled());
    klicken(leiste->cmdeinstellungen());
    klicken(leiste->cmdlöschen());
    EXPECT_EQ(geoeffnet, (QStringList{"Einstellungen", "Loeschen"}));
    EXPECT_EQ(zeiger, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    leiste->kalibrierungFreigeben(true);
    ASSERT_TRUE(leiste->cmdKalibrierung()->isEnabled());
    klicken(leiste->cmdKalibrierung());
    EXPECT_EQ(geoeffnet.last(), "Kalibrierung");
    leiste->kalibrierungFreigeben(false);
    EXPECT_FALSE(leiste->cmdKalibrierung()->isEnabled());

    leiste->bearbeitungszustandSetzen(false);
    for (QPushButton* knopf : leiste->findChildren<QPushButton*>())
        EXPECT_EQ(knopf->isEnabled(), knopf == leiste->cmdProtokoll())
            << knopf->objectName().toStdString();
    EXPECT_EQ(gefragt, 0) << "no button of another window asks the gate";
}

} // namespace befehlsleiste_test
