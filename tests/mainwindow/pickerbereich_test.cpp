// The pickers pane alone, without the main window: its surroundings are a fake that records what
// the pane asks of them.
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "mainwindow/pickerbereich.h"
#include "records/wiegungspeichern.h"
#include "support/echtzeit.h"
#include "support/programmordner.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <memory>

namespace pickerbereich_test {

class PickerbereichTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        sprachvariablen();
        datenbestand().datenbankenZuweisen();
        bereich = std::make_unique<Pickerbereich>(
            datenbestand(), Pickerumgebung{{{fokuspruefung, eingabefehler},
                                            [] { return nullptr; },
                                            [] { return QList<int>(); },
                                            [](const QString&, int, std::function<bool()>) {}},
                                           [this] { ++listeBetreten; },
                                           [this] { ++filteransichten; }});
        bereich->pickeransichtenZeigen();
        bereich->pickerlistenLesen();
        bereich->show();
        ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(bereich.get()));
    }

    void TearDown() override {
        bereich.reset();
        Programmordner::TearDown();
    }

    static void tippenIn(QLineEdit* feld, const QString& text) {
        feld->setFocus(Qt::TabFocusReason);
        feld->selectAll();
        QTest::keyClicks(feld, text);
    }

    short fokuspruefung = 0;
    short eingabefehler = 0;
    int listeBetreten = 0;
    int filteransichten = 0;
    std::unique_ptr<Pickerbereich> bereich;
};

// Typed tares add up in the total, which the editor's save takes with the boxes; the tare-use box
// shows or hides the tares, and Enter on it goes on to the window's list.
TEST_F(PickerbereichTest, TarenSummeUndLeergewichtskasten) {
    EXPECT_EQ(filteransichten, 1);
    tippenIn(bereich->txtfahrzeuggewicht1(), QStringLiteral("1200"));
    tippenIn(bereich->txtfahrzeuggewicht3(), QStringLiteral("300"));
    QApplication::processEvents();
    EXPECT_EQ(bereich->txtleergewichtsumme()->text(), "1.500");
    EXPECT_EQ(fokuspruefung, 1);

    Zahlenfeld* tara = bereich->txtfahrzeuggewicht1();
    const auto textfarbe = [tara] { return tara->palette().color(QPalette::Text); };
    EXPECT_EQ(textfarbe(), tara->palette().color(QPalette::Base));
    QTest::mouseClick(bereich->chkleergewicht(), Qt::LeftButton);
    EXPECT_TRUE(bereich->chkleergewicht()->isChecked());
    EXPECT_NE(textfarbe(), tara->palette().color(QPalette::Base));

    Wiegungseingaben e;
    bereich->eingaben(e);
    EXPECT_EQ(e.fahrzeuggewichte[0], "1200");
    EXPECT_EQ(e.leergewichtsumme, "1.500");
    EXPECT_TRUE(e.leergewichtverwenden);
    EXPECT_FALSE(e.ok);

    sprache.entertaste = 1;
    bereich->chkleergewicht()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bereich->chkleergewicht(), Qt::Key_Return);
    EXPECT_EQ(listeBetreten, 1);
}

// The editor without a weighing: the pane empties its fields and takes no typing until it is
// opened again.
TEST_F(PickerbereichTest, LeerenUndFreigeben) {
    tippenIn(bereich->txtfahrzeuggewicht2(), QStringLiteral("700"));
    bereich->leeren();
    bereich->freigeben(false);
    EXPECT_EQ(bereich->txtfahrzeuggewicht2()->text(), QString());
    EXPECT_EQ(bereich->txtleergewichtsumme()->text(), "0");
    tippenIn(bereich->cboartikel()->lineEdit(), QStringLiteral("5"));
    EXPECT_EQ(bereich->cboartikel()->text(), QString());
    EXPECT_FALSE(bereich->chkok()->isEnabled());
    bereich->freigeben(true);
    EXPECT_TRUE(bereich->chkok()->isEnabled());
}

} // namespace pickerbereich_test
