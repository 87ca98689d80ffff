#include "einstellungsfenster.h"

#include "lookup/nachschlagesteuerung.h"
#include "platform/uhr.h"
#include "support/dialogwege.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// The window shown and active, on the settings row of a weighbridge with every device.
class Felder : public Einstellungsfenster {
protected:
    Frmeinst& zeigen() {
        Frmeinst& fenster = ausgestattetZeigen("/bilder");
        meldung::skriptStarten();
        return fenster;
    }

    // Lets the deferred focus return run.
    static void ereignisse() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    template <class T = QWidget> T* fokus() const {
        return qobject_cast<T*>(QApplication::focusWidget());
    }
};

// 1 and 9999 pass; 0 and 10000 give the field's message on page "Lichtschranken", and the focus
// comes back with the value as typed.
TEST_F(Felder, AbstandPruefungAufSeiteUndFokusZurueck) {
    Frmeinst& fenster = zeigen();
    auto* abstand = c<Zahlenfeld>("txtabstand");
    for (const char* gut : {"1", "9.999"}) {
        fenster.tab1->setCurrentIndex(2);
        abstand->setFocus();
        abstand->setText(gut);
        c<QCheckBox>("chklichtschranken")->setFocus();
        ereignisse();
        EXPECT_TRUE(meldungen().isEmpty()) << gut;
    }
    for (const char* schlecht : {"0", "10000"}) {
        meldung::skriptStarten();
        abstand->setFocus();
        abstand->setText(schlecht);
        fenster.tab1->setCurrentIndex(0);
        fenster.txtname->setFocus();
        ereignisse();
        ASSERT_EQ(meldungen().size(), 1) << schlecht;
        EXPECT_EQ(meldungen()[0], text("txtabstand", "1") + "\n\n" + text("txtabstand", "2"));
        EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
        EXPECT_EQ(meldung::aufgezeichnet()[0].titel, sprache.titeleingabefehler);
        EXPECT_EQ(fenster.tab1->currentIndex(), 2);
        EXPECT_EQ(fokus(), abstand);
        EXPECT_EQ(abstand->text(), schlecht);
    }
}

// Leaving a failed field into another checked field with a bad value shows one message; the
// second field's check runs again when it is left next.
TEST_F(Felder, NurEineMeldungBeimWechselInEinGeprueftesFeld) {
    Frmeinst& fenster = zeigen();
    fenster.tab1->setCurrentIndex(1);
    auto* schwelle = c<Zahlenfeld>("txtschwellenwert");
    auto* abweichung = c<Zahlenfeld>("txtabweichung");
    abweichung->setText("0,01");
    schwelle->setFocus();
    schwelle->setText("5");
    abweichung->setFocus();
    ereignisse();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(text("txtschwellenwert", "1")));
    EXPECT_EQ(fokus(), schwelle);

    schwelle->setText("200");
    abweichung->setFocus();
    ereignisse();
    EXPECT_EQ(meldungen().size(), 1);
    c<Zahlenfeld>("txtfahrzeugende")->setFocus();
    ereignisse();
    ASSERT_EQ(meldungen().size(), 2);
    EXPECT_TRUE(meldungen()[1].startsWith(text("txtabweichung", "1")));
    EXPECT_EQ(fokus(), abweichung);
}

// A name of blanks is refused on page "Allgemein"; a folder that does not exist is taken; the
// second line of the averaging fields uses the first one's texts.
TEST_F(Felder, TextfelderUndGemeinsameTexte) {
    Frmeinst& fenster = zeigen();
    fenster.txtname->setFocus();
    fenster.txtname->setText("   ");
    fenster.tab1->setCurrentIndex(7);
    c<Zahlenfeld>("txtq1")->setFocus();
    ereignisse();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], text("txtname", "1") + "\n\n" + text("txtname", "2"));
    EXPECT_EQ(fenster.tab1->currentIndex(), 0);
    EXPECT_EQ(fokus(), fenster.txtname);

    meldung::skriptStarten();
    fenster.txtname->setText("Hof");
    fenster.tab1->setCurrentIndex(5);
    c<QLineEdit>("txtbildordner")->setFocus();
    c<QLineEdit>("txtbildordner")->setText("/gibt/es/nicht");
    c<QCheckBox>("chkbildachse")->setFocus();
    fenster.tab1->setCurrentIndex(1);
    c<Zahlenfeld>("txtmittelna")->setFocus();
    c<Zahlenfeld>("txtmittelna")->setText("101");
    c<Zahlenfeld>("txtmitteln")->setFocus();
    ereignisse();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], text("txtmitteln", "1") + "\n\n" + text("txtmitteln", "2"));
}

// Enter moves along the table, conditions included, and is dropped.
TEST_F(Felder, EnterReihenfolge) {
    Frmeinst& fenster = zeigen();
    const auto enter = [&](QWidget* von) {
        von->setFocus();
        QTest::keyClick(von, Qt::Key_Return);
        ereignisse();
        return fokus();
    };
    EXPECT_EQ(enter(fenster.cbodrucker2), fenster.cbolinks);
    EXPECT_EQ(enter(c("txtzusatz3")), fenster.cbowaage);
    fenster.tab1->setCurrentIndex(1);
    EXPECT_EQ(enter(fenster.cboportwaage), fenster.cboportwaage);
    fenster.cbomessverfahren->setCurrentIndex(19);
    EXPECT_EQ(enter(fenster.cbomessverfahren), c("txtschwellenwertt"));
    fenster.cbomessverfahren->setCurrentIndex(20);
    EXPECT_EQ(enter(fenster.cbomessverfahren), fenster.cboAltMessverfahren);
    fenster.tab1->setCurrentIndex(3);
    fenster.cboanzeige->setCurrentIndex(2);
    EXPECT_EQ(enter(fenster.cbobaudanzeige), fenster.cmdok);
    fenster.tab1->setCurrentIndex(8);
    // No assignment chosen: the focus stays.
    for (const char* option : {"optZuordnung1", "optZuordnung2", "optZuordnung3"}) {
        auto* knopf = c<QRadioButton>(option);
        knopf->setAutoExclusive(false);
        knopf->setChecked(false);
        knopf->setAutoExclusive(true);
    }
    EXPECT_EQ(enter(fenster.cboFCom), fenster.cboFCom);
    c<QRadioButton>("optZuordnung3")->setChecked(true);
    EXPECT_EQ(enter(fenster.cboFCom), c("optZuordnung3"));
    fenster.tab1->setCurrentIndex(9);
    EXPECT_EQ(enter(c("txtfunkablauf")), c("optfunkmodus2"));
    fenster.tab1->setCurrentIndex(6);
    fenster.cboComNadeldrucker[1]->setEnabled(true);
    EXPECT_EQ(enter(c("cboComNadeldrucker1")), c("cboComNadeldrucker1"));

    sprache.entertaste = 0;
    fenster.tab1->setCurrentIndex(0);
    EXPECT_EQ(enter(fenster.cbodrucker2), fenster.cbodrucker2);
}

// The device lists switch their pages; the VTEC display with traffic light clears the traffic
// light; the moisture meter switches the main window's calibration; the directions stay
// opposite; the text printers' ports follow their boxes.
TEST_F(Felder, Geraetewahl) {
    Frmeinst& fenster = zeigen();
    fenster.cboanzeige->setCurrentIndex(3);
    EXPECT_EQ(fenster.cboAmpel->currentIndex(), 0);
    EXPECT_FALSE(fenster.tab1->isTabEnabled(4));
    EXPECT_TRUE(fenster.txtintervall->isHidden());
    fenster.cboAmpel->setCurrentIndex(1);
    fenster.cboanzeige->setCurrentIndex(2);
    EXPECT_EQ(fenster.cboAmpel->currentIndex(), 1);
    fenster.cboanzeige->setCurrentIndex(0);
    EXPECT_FALSE(fenster.tab1->isTabEnabled(3));
    EXPECT_TRUE(fenster.txtintervall->isHidden());

    fenster.cboFeuchteMessg->setCurrentIndex(0);
    EXPECT_FALSE(fenster.tab1->isTabEnabled(8));
    EXPECT_FALSE(h->tabwiegungen()->isTabEnabled(2));
    fenster.cboFeuchteMessg->setCurrentIndex(1);
    EXPECT_TRUE(h->tabwiegungen()->isTabEnabled(2));

    fenster.cbolinks->setCurrentIndex(1);
    EXPECT_EQ(fenster.cborechts->currentIndex(), 0);
    fenster.cborechts->setCurrentIndex(1);
    EXPECT_EQ(fenster.cbolinks->currentIndex(), 0);

    fenster.cbomessverfahren->setCurrentIndex(20);
    fenster.cboAltMessverfahren->setCurrentIndex(4);
    fenster.cbomessverfahren->setCurrentIndex(19);
    EXPECT_FALSE(fenster.cboAltMessverfahren->isEnabled());
    EXPECT_EQ(fenster.cboAltMessverfahren->currentIndex(), 4);

    fenster.optIndividuell[0]->setChecked(true);
    fenster.chkNadeldrucker[0]->setChecked(true);
    EXPECT_TRUE(fenster.cboComNadeldrucker[0]->isEnabled());
    EXPECT_FALSE(fenster.cboComNadeldrucker[1]->isEnabled());
    fenster.optStandard[0]->setChecked(true);
    EXPECT_FALSE(fenster.chkNadeldrucker[0]->isChecked());
    EXPECT_FALSE(fenster.chkNadeldrucker[0]->isEnabled());
    EXPECT_FALSE(fenster.cboComNadeldrucker[0]->isEnabled());
    EXPECT_TRUE(fenster.cmdLL[0]->isHidden());
    EXPECT_FALSE(fenster.cboLLFilter[0]->isEnabled());
}

// The curve combo: a number with a text after it takes that curve, four digits read three, an
// unknown text is refused; the typed name goes into LIKE as a literal.
TEST_F(Felder, KalibrierungWahl) {
    for (const auto& [nummer, name] : {std::pair{12, "Mais"}, std::pair{123, "Weizen"}})
        db::ausfuehren(mdb(),
                       "INSERT INTO Kalibrierung (Status, Aktiv, Nummer, Bezeichnung) "
                       "VALUES (0, 1, ?, ?)",
                       {nummer, name});
    const int mais = wert("SELECT lnummer FROM Kalibrierung WHERE Nummer = 12").toInt();
    const int weizen = wert("SELECT lnummer FROM Kalibrierung WHERE Nummer = 123").toInt();
    Frmeinst& fenster = zeigen();
    fenster.tab1->setCurrentIndex(8);
    Nachschlagefeld* kombi = fenster.cboKalibrierung;
    const auto verlassen = [&](const QString& eingabe) {
        kombi->setFocus();
        kombi->setText(eingabe);
        fenster.cboFahrtrichtung->setFocus();
        ereignisse();
    };
    verlassen("12 xyz");
    EXPECT_EQ(kombi->tag(), QString::number(mais));
    EXPECT_EQ(kombi->text(), " 12 Mais");
    verlassen("1234");
    EXPECT_EQ(kombi->tag(), QString::number(weizen));
    EXPECT_TRUE(meldungen().isEmpty());
    verlassen("Roggen");
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], text("cboKalibrierung", "1") + "\n\n" + text("cboKalibrierung", "2"));
    EXPECT_EQ(kombi->tag(), QString::number(weizen));

    // Typed text with a quote or a wildcard lists nothing and raises nothing.
    meldung::skriptStarten();
    kombi->setFocus();
    QTest::keyClicks(kombi, "Mais'");
    EXPECT_EQ(fenster.datKalibrierung->recordset().recordCount(), 0);
    kombi->setText("");
    QTest::keyClicks(kombi, "M%");
    EXPECT_EQ(fenster.datKalibrierung->recordset().recordCount(), 0);
    EXPECT_TRUE(meldungen().isEmpty() || !meldungen()[0].contains("Laufzeitfehler"));
}

// The Part's own ranges decide, once: 20,004 reads as 20,00 and passes although the field's
// format allows no more than 20; 0,099 reads as 0,09 and is refused.
TEST_F(Felder, AbweichungNachDerLeseregel) {
    Frmeinst& fenster = zeigen();
    fenster.tab1->setCurrentIndex(1);
    auto* abweichung = c<Zahlenfeld>("txtabweichung");
    QTest::mouseClick(abweichung, Qt::LeftButton);
    ASSERT_EQ(fokus(), abweichung);
    EXPECT_EQ(abweichung->selectedText(), abweichung->text());
    QTest::keyClicks(abweichung, "20,004");
    QTest::keyClick(abweichung, Qt::Key_Tab);
    ereignisse();
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
    EXPECT_NE(fokus(), abweichung);

    QTest::keyClick(fokus(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(fokus(), abweichung);
    QTest::keyClicks(abweichung, "0,099");
    QTest::keyClick(abweichung, Qt::Key_Tab);
    ereignisse();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(text("txtabweichung", "1")));
    EXPECT_EQ(fokus(), abweichung);
    EXPECT_EQ(abweichung->text(), "0,099");
}

// A bad value left by a click on another tab: one message, the tab bar and the page back on the
// field's page together, the focus in the field; neither Return nor OK saves the value.
TEST_F(Felder, FeldVerlassenDurchKlickAufEinenReiter) {
    Frmeinst& fenster = zeigen();
    QTabBar* reiter = fenster.tab1->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(2).center());
    ASSERT_EQ(fenster.tab1->currentIndex(), 2);
    auto* abstand = c<Zahlenfeld>("txtabstand");
    QTest::mouseClick(abstand, Qt::LeftButton);
    ASSERT_EQ(fokus(), abstand);
    QTest::keyClick(abstand, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(abstand, "10000");
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(0).center());
    ereignisse();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(text("txtabstand", "1")));
    EXPECT_EQ(reiter->currentIndex(), 2);
    EXPECT_EQ(fenster.tab1->currentWidget(), fenster.tab1->widget(2));
    EXPECT_TRUE(abstand->isVisible());
    EXPECT_EQ(fokus(), abstand);

    for (const int entertaste : {1, 0}) {
        sprache.entertaste = entertaste;
        QTest::keyClick(fokus(), Qt::Key_Return);
        ereignisse();
        EXPECT_TRUE(fenster.isVisible()) << entertaste;
        EXPECT_EQ(fokus(), abstand) << entertaste;
    }
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    ereignisse();
    EXPECT_EQ(spalte("Abstand").toInt(), 1000);
    EXPECT_EQ(fokus(), abstand);
}

class FelderAbbrechen : public Felder, public ::testing::WithParamInterface<Schliessweg> {};

// A cancel checks no field: with a bad value typed into a field that has the focus, Abbrechen,
// Esc and the close box take the window away without the field's message, and nothing is saved.
TEST_P(FelderAbbrechen, PrueftKeinFeld) {
    Frmeinst& fenster = zeigen();
    QTabBar* reiter = fenster.tab1->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(2).center());
    auto* abstand = c<Zahlenfeld>("txtabstand");
    QTest::mouseClick(abstand, Qt::LeftButton);
    ASSERT_EQ(fokus(), abstand);
    QTest::keyClick(abstand, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(abstand, "10000");
    schliessen(fenster, GetParam(), fenster.cmdok, fenster.cmdabbrechen);
    ereignisse();
    EXPECT_TRUE(fenster.isHidden());
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
    EXPECT_EQ(spalte("Abstand").toInt(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Wege, FelderAbbrechen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             return wegname(info.param).remove(u' ').toStdString();
                         });
