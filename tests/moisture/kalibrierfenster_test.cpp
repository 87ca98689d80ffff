/*
 * Drives the calibration window as an operator does, with keys, clicks, the wheel and the ways of
 * closing, and then compares fields, messages and stored curves. The fixture stores one curve and
 * opens the window on it; the derived fixtures add a parameter for the way taken or the failure
 * caused. Answers to message boxes are queued in Meldungsantworten before the action that raises
 * the box. Tests that edit the points of a browsed curve call laden() first, because the rows are
 * inactive after the list query. Where the window waits for time to pass, the test moves the clock
 * with uhr::vorstellen and lets the events run.
 */
#include "frame/globale.h"
#include "frame/texte.h"
#include "masterdata/stamm.h"
#include "moisture/kalibrierbild.h"
#include "moisture/kalibrierung.h"
#include "moisture/kalibrierungen.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/registrierung.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "support/dialogwege.h"
#include "support/echtzeit.h"
#include "support/eingabe.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <optional>

namespace {

Kalibrierkurve::Punkt punkt(double messwert, double feuchte) {
    return {Currency::ausDouble(messwert), Currency::ausDouble(feuchte)};
}

// The calibration window, open on a program folder whose only curve besides the built-in one
// is 5 Weizen with the points (100, 10) and (200, 19).
class Kalibrierfenster : public Programmordner {
protected:
    // The order matters: the base class provides the database that speichern writes to, the
    // message script runs before the window can raise a box, and the curve is stored before
    // Form_Load reads the list.
    void SetUp() override {
        Programmordner::SetUp();
        meldung::skriptStarten();
        weizen = kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()},
                                           {punkt(100, 10), punkt(200, 19)}, {});
        fenster = std::make_unique<Kalibrierung>();
        fenster->Form_Load();
        fenster->show();
    }
    // The window is destroyed before the base class clears up, so it does not outlive the program
    // folder and database it works on.
    void TearDown() override {
        fenster.reset();
        Programmordner::TearDown();
    }
    // Delivers the event straight to the field without moving the real focus, so the window need
    // not be active and no other field is left on the way.
    static void fokus(QWidget* feld) {
        QFocusEvent ereignis(QEvent::FocusIn);
        QApplication::sendEvent(feld, &ereignis);
    }
    // Types a point into a row, as the operator does.
    void eingeben(int zeile, const QString& messwert, const QString& feuchte) {
        // The texts are set directly, without key events. The point then stands in the fields
        // until a later step, such as a new row or Ok, takes it over into the curve.
        fokus(fenster->txtMesswert[zeile]);
        fenster->txtMesswert[zeile]->setText(messwert);
        fenster->txtFeuchtigkeit[zeile]->setText(feuchte);
    }
    // The labels, readings and moistures the active rows show.
    QStringList zeilen() const {
        // Stops at the first inactive row. A row is a place on the screen: once the table is
        // scrolled, the label in panPos tells which point it shows.
        QStringList texte;
        for (int r = 0; r < Punkttabelle::zeilen && fenster->zeileAktiv(r); ++r)
            texte << fenster->panPos[r]->text() + u' ' + fenster->txtMesswert[r]->text() + u' ' +
                         fenster->txtFeuchtigkeit[r]->text();
        return texte;
    }
    QStringList gespeichertePunkte(int kurve) const {
        // Reads the curve anew from the database and not from the window, so it shows what was
        // really stored. A point reads as reading/moisture with one decimal, such as 100/10,0.
        QStringList punkte;
        const Kalibrierkurve gespeichert = Kalibrierkurve::lesen(kurve);
        for (const Kalibrierkurve::Punkt& p : gespeichert.punkte())
            punkte << QString::number(p.messwert.alsDouble()) + u'/' +
                          Format(p.feuchtigkeit, QStringLiteral("0.0"));
        return punkte;
    }
    static QString letzteMeldung() {
        // An empty record gives an empty text, so a missing message fails the comparison instead
        // of calling last() on an empty list.
        return meldung::aufgezeichnet().isEmpty() ? QString()
                                                  : meldung::aufgezeichnet().last().text;
    }
    static QString text(const char* control, const char* property) {
        // The expected wording is loaded by control and property and not written out in the tests,
        // so they hold when a text is reworded.
        return textladen(QStringLiteral("Kalibrierung"), QString::fromUtf8(control),
                         QString::fromUtf8(property));
    }
    // The operator clicks a heading of the list, or a cell of its row.
    void kopfKlicken(int spalte) {
        // sectionViewportPosition already allows for sideways scrolling; the click lands 5 pixels
        // inside the left edge of the heading.
        QHeaderView* kopf = fenster->grd->horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
    }
    void zeileKlicken(int zeile) {
        // The row must be in view, as visualRect gives its place in the viewport, where the click
        // is sent.
        QTableView* tabelle = fenster->grd->tabelle();
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                          tabelle->visualRect(tabelle->model()->index(zeile, 1)).center());
    }
    void neueKurve(const QString& nummer, const QString& name) {
        // The click puts the window into the mode Neuanlage. The texts stay in the fields and
        // nothing is stored until Ok is clicked.
        fenster->cmdneu->click();
        fenster->txtnummer->setText(nummer);
        fenster->txtbezeichnung->setText(name);
    }

    // The key Lnummer of the curve 5 Weizen as speichern returned it, not its number 5.
    int weizen = 0;
    std::unique_ptr<Kalibrierung> fenster;
};

TEST_F(Kalibrierfenster, OeffnetMitDerErstenKurveUndInaktivenZeilen) {
    EXPECT_EQ(fenster->fenstermodus, Kalibrierung::Blaettern);
    EXPECT_EQ(fenster->txtnummer->text(), "5");
    EXPECT_EQ(fenster->txtbezeichnung->text(), "Weizen");
    EXPECT_EQ(fenster->kalibrierpunkte.punkte().size(), 2);
    // The list query greys the rows until a curve is chosen again.
    EXPECT_FALSE(fenster->zeileAktiv(0));
    EXPECT_FALSE(fenster->cmdok->isEnabled());
    EXPECT_FALSE(fenster->picDiagramm->bild().isNull());

    // Typing in a filter field narrows the list at once: "Ma" fits no description, "5" fits one
    // number. Each filter is cleared before the next step so that the two do not combine.
    QTest::keyClicks(fenster->grd->filterfeld(1), QStringLiteral("Ma"));
    EXPECT_EQ(fenster->dat->recordset().recordCount(), 0);
    fenster->grd->filterfeld(1)->clear();
    QTest::keyClicks(fenster->grd->filterfeld(0), QStringLiteral("5"));
    EXPECT_EQ(fenster->dat->recordset().recordCount(), 1);
    fenster->grd->filterfeld(0)->clear();
    fenster->cbo->setCurrentIndex(1); // inactive curves: none
    // Without a curve in the list there is nothing to edit, copy or extend, so these controls are
    // off; starting a new curve stays possible.
    EXPECT_FALSE(fenster->txtnummer->isEnabled());
    EXPECT_FALSE(fenster->cmdkopieren->isEnabled());
    EXPECT_FALSE(fenster->cmdNeueZeile->isEnabled());
    EXPECT_TRUE(fenster->cmdneu->isEnabled());
}

TEST_F(Kalibrierfenster, FallendeFeuchteWirdAbgelehntUndDieZeilenZeigenDieSortiertenPunkte) {
    neueKurve(QStringLiteral("6"), QStringLiteral("Mais"));
    EXPECT_EQ(fenster->cmdschliessen->text(), text("Allgemein", "FunktionenAbbrechen"));
    // The points are entered out of order. Sorted by reading 50, 100, 200 their moistures are 5,
    // 10, 8, and the fall from 10 to 8 makes the save refuse the curve.
    eingeben(0, QStringLiteral("100"), QStringLiteral("10"));
    fenster->cmdNeueZeile->click();
    eingeben(1, QStringLiteral("50"), QStringLiteral("5"));
    fenster->cmdNeueZeile->click();
    eingeben(2, QStringLiteral("200"), QStringLiteral("8"));
    fenster->cmdok->click();
    EXPECT_EQ(letzteMeldung(), text("txtFeuchtigkeit", "Aufsteigend1") + "\n\n" +
                                   text("txtFeuchtigkeit", "Aufsteigend2"));
    EXPECT_EQ(fenster->fenstermodus, Kalibrierung::Neuanlage);
    // The second new row followed the sorted (50, 5) labelled 1 + 1, and takes the label 2 too.
    EXPECT_EQ(zeilen(), (QStringList{"2 50 5,0", "1 100 10,0", "2 200 8,0"}));
    // The focus arrives once the queued events have run. It goes to row 1, the upper end of the
    // fall from 10,0 to 8,0.
    QApplication::processEvents();
    EXPECT_EQ(fenster->focusWidget(), fenster->txtFeuchtigkeit[1]);
    EXPECT_EQ(anzahl("Kalibrierung", QStringLiteral("nummer = 6")), 0);

    // Corrected, the curve is saved with its three points in reading order.
    fokus(fenster->txtFeuchtigkeit[2]);
    fenster->txtFeuchtigkeit[2]->setText(QStringLiteral("12"));
    fenster->cmdok->click();
    EXPECT_EQ(fenster->fenstermodus, Kalibrierung::Blaettern);
    const int mais =
        wert(QStringLiteral("select Lnummer from Kalibrierung where nummer = 6")).toInt();
    EXPECT_EQ(gespeichertePunkte(mais), (QStringList{"50/5,0", "100/10,0", "200/12,0"}));
    EXPECT_EQ(fenster->txtbezeichnung->text(), "Mais");
    // Here the rows are active, other than after opening: the curve just saved is the one shown,
    // with its three points.
    EXPECT_TRUE(fenster->zeileAktiv(2));
}

// A moisture typed with a comma, a point or none at all is read as typed: the point is typed as
// the comma, and the "0,0" shown in a field entered by Enter or a click is replaced.
TEST_F(Kalibrierfenster, FeuchteMitKommaPunktOderGanzGetippt) {
    // With this setting Enter moves to the next field; the test uses it to get from the reading to
    // the moisture and from there to Ok.
    sprache.entertaste = 1;
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    const std::pair<const char*, const char*> faelle[] = {
        {"12", "100/12,0"}, {"12.5", "100/12,5"}, {"12,5", "100/12,5"}};
    // The curves of earlier passes stay in the database, so each pass takes the next number: 6, 7
    // and 8. The query at the end of the loop moves it on.
    int nummer = 6;
    for (const auto& [getippt, gespeichert] : faelle) {
        SCOPED_TRACE(getippt);
        QTest::mouseClick(fenster->cmdneu, Qt::LeftButton);
        ASSERT_EQ(fenster->focusWidget(), fenster->txtnummer);
        QTest::keyClicks(fenster->txtnummer, QString::number(nummer));
        QTest::mouseClick(fenster->txtbezeichnung, Qt::LeftButton);
        QTest::keyClicks(fenster->txtbezeichnung, QStringLiteral("Kurve"));
        EXPECT_EQ(fenster->txtMesswert[0]->text(), "0");
        EXPECT_EQ(fenster->txtFeuchtigkeit[0]->text(), "0,0");
        QTest::mouseClick(fenster->txtMesswert[0], Qt::LeftButton);
        QTest::keyClicks(fenster->txtMesswert[0], QStringLiteral("100"));
        QTest::keyClick(fenster->txtMesswert[0], Qt::Key_Return);
        ASSERT_EQ(fenster->focusWidget(), fenster->txtFeuchtigkeit[0]);
        QTest::keyClicks(fenster->txtFeuchtigkeit[0], QString::fromLatin1(getippt));
        QTest::keyClick(fenster->txtFeuchtigkeit[0], Qt::Key_Return);
        ASSERT_EQ(fenster->focusWidget(), fenster->cmdok);
        QTest::mouseClick(fenster->cmdok, Qt::LeftButton);
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << letzteMeldung().toStdString();
        EXPECT_EQ(fenster->fenstermodus, Kalibrierung::Blaettern);
        const int kurve =
            wert(QStringLiteral("select Lnummer from Kalibrierung where nummer = ?"), {nummer++})
                .toInt();
        EXPECT_EQ(gespeichertePunkte(kurve), QStringList{QString::fromLatin1(gespeichert)});
    }
}

TEST_F(Kalibrierfenster, KopieFuegtEineKurveMitDenSelbenPunktenHinzu) {
    fenster->cmdkopieren->click();
    EXPECT_EQ(fenster->txtnummer->text(), "6");
    fenster->txtbezeichnung->setText(QStringLiteral("Weizen nass"));
    fenster->cmdok->click();
    // The built-in curve carries aktiv = -1, so the condition leaves it out and counts the source
    // curve and its copy.
    EXPECT_EQ(anzahl("Kalibrierung", QStringLiteral("aktiv > -1")), 2);
    const int kopie =
        wert(QStringLiteral("select Lnummer from Kalibrierung where nummer = 6")).toInt();
    EXPECT_EQ(gespeichertePunkte(kopie), gespeichertePunkte(weizen));
    // The new name must reach the copy alone, so the source curve is looked up by its key and must
    // still have its old name.
    EXPECT_EQ(
        wert(QStringLiteral("select bezeichnung from Kalibrierung where Lnummer = ?"), {weizen}),
        "Weizen");
}

TEST_F(Kalibrierfenster, LoeschenEditierenSpeichernBehaeltJedenPunkt) {
    // A key as the last argument overwrites that stored curve, while {} creates a new one. The
    // window knows nothing of the change until laden() reads it.
    kalibrierungen::speichern(
        {1, 5, QStringLiteral("Weizen"), QString()},
        {punkt(10, 1), punkt(20, 2), punkt(30, 3), punkt(40, 4), punkt(50, 5)}, weizen);
    fenster->laden();
    ASSERT_EQ(zeilen().size(), 5);
    eingeben(1, QStringLiteral("20"), QStringLiteral("2,5")); // edited, not yet written back
    // The focus marks the row that is deleted, here the third with the reading 30. The change just
    // typed in the row above must survive the deletion.
    fokus(fenster->txtMesswert[2]);
    Meldungsantworten boxen;
    boxen.antworten(jaTaste());
    fenster->cmdZeileLöschen->click();
    EXPECT_EQ(boxen.texte().size(), 1);
    // Labels are not renumbered after a deletion: 3 is missing from now on, and the new row below
    // gets 6, one more than the highest label, although it stands in fifth place.
    EXPECT_EQ(zeilen(), (QStringList{"1 10 1,0", "2 20 2,5", "4 40 4,0", "5 50 5,0"}));
    fenster->cmdNeueZeile->click();
    EXPECT_EQ(fenster->panPos[4]->text(), "6");
    EXPECT_EQ(fenster->focusWidget(), fenster->txtMesswert[4]);
    eingeben(4, QStringLiteral("60"), QStringLiteral("6"));
    // Row 4 is the new point and row 3 an old one changed after it. Both must reach the stored
    // curve, together with the 2,5 typed before the deletion.
    eingeben(3, QStringLiteral("50"), QStringLiteral("5,5"));
    fenster->kontrollieren();
    fenster->speichern();
    EXPECT_EQ(fenster->speicherfehler, 0);
    EXPECT_EQ(gespeichertePunkte(weizen),
              (QStringList{"10/1,0", "20/2,5", "40/4,0", "50/5,5", "60/6,0"}));
}

TEST_F(Kalibrierfenster, SechzehnPunkteRollenUndDerNeuePunktBehaeltDenFokus) {
    kalibrierungen::Punkte punkte;
    for (int i = 1; i <= 16; ++i)
        punkte << punkt(i * 10, i);
    kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()}, punkte, weizen);
    fenster->laden();
    // The scroll value is the number of the first point shown in the 15 rows: 16 points give a
    // maximum of 16 - 15 + 1 = 2, and 17 points give 3.
    EXPECT_EQ(fenster->vsb1->maximum(), 2);
    fenster->vsb1->setValue(2);
    EXPECT_EQ(fenster->panPos[0]->text(), "2");
    EXPECT_EQ(fenster->panPos[14]->text(), "16");

    // A new point scrolls the table to its end, so its empty row is the last on the screen and can
    // take the focus.
    fenster->cmdNeueZeile->click();
    EXPECT_EQ(fenster->vsb1->maximum(), 3);
    EXPECT_EQ(fenster->panPos[14]->text(), "17");
    EXPECT_EQ(fenster->txtMesswert[14]->text(), "0");
    EXPECT_EQ(fenster->focusWidget(), fenster->txtMesswert[14]);
}

TEST_F(Kalibrierfenster, SpeichernBeimBlaetternBietetDieNeuberechnungAn) {
    // Weighing 1 has a reading and must be recalculated. Weighing 2 uses the same curve but has
    // the reading 0, so its dry matter of 77 must stay.
    rahmendaten::zeileEinfuegen(
        mdb(), QStringLiteral("Wiegungen"),
        rahmendaten::mitNettogewicht({{QStringLiteral("nummer"), 1},
                                      {QStringLiteral("FKalibrierung"), weizen},
                                      {QStringLiteral("FMesswert"), 150}},
                                     10000));
    rahmendaten::zeileEinfuegen(
        mdb(), QStringLiteral("Wiegungen"),
        rahmendaten::mitNettogewicht({{QStringLiteral("nummer"), 2},
                                      {QStringLiteral("FKalibrierung"), weizen},
                                      {QStringLiteral("FMesswert"), 0},
                                      {QStringLiteral("FTM"), 77}},
                                     10000));
    int aufgefrischt = 0;
    // The callback is static and refers to a local counter, hence the reset to nullptr once the
    // click is done: a later recalculation must not reach a variable that is gone.
    Kalibrierung::nachNeuberechnung = [&] { ++aufgefrischt; };
    fenster->laden();
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    QTest::mouseClick(fenster->txtbezeichnung, Qt::LeftButton);
    QTest::keyClick(fenster->txtbezeichnung, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fenster->txtbezeichnung, QStringLiteral("Winterweizen"));
    Meldungsantworten boxen;
    // The question whether to recalculate comes up during the click, so its answer is queued
    // beforehand.
    boxen.antworten(jaTaste());
    kopfKlicken(1); // the list is read again and leaves the curve: check and save
    Kalibrierung::nachNeuberechnung = nullptr;
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(letzteMeldung(), text("speichern", "NeuBerechnen"));
    EXPECT_EQ(aufgefrischt, 1);
    // Reading 150 lies halfway between (100, 10) and (200, 19): the moisture is 10 + 50 * 9 / 100
    // = 14.5, the dry matter 85.5, and of the net weight 10000 that is 8550.
    EXPECT_EQ(CCur(wert(QStringLiteral("select FTM from Wiegungen where nummer = 1"))),
              Currency::ausDouble(85.5));
    EXPECT_EQ(CCur(wert(QStringLiteral("select NettoTM from Wiegungen where nummer = 1"))),
              Currency::ausGanzzahl(8550));
    EXPECT_EQ(CCur(wert(QStringLiteral("select FTM from Wiegungen where nummer = 2"))),
              Currency::ausGanzzahl(77));
    EXPECT_EQ(
        wert(QStringLiteral("select bezeichnung from Kalibrierung where Lnummer = ?"), {weizen}),
        "Winterweizen");
    // The list shows the new name too, so it was read again after the save and not before it.
    EXPECT_EQ(fenster->grd->model()->index(0, 1).data().toString(), "Winterweizen");
}

TEST_F(Kalibrierfenster, FeldpruefungenMeldenEinmal) {
    fenster->laden();
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    Meldungsantworten boxen;
    // The refusal sends the focus back from the field the operator moved to: that one is not
    // checked on the way, so one message comes.
    boxen.antworten(Qt::Key_Return);
    tippenUndVerlassen(fenster->txtnummer, QStringLiteral("1000"));
    ASSERT_EQ(boxen.texte().size(), 1);
    EXPECT_EQ(boxen.texte().last(),
              text("txtnummer", "fehler1") + "\n\n" + text("txtnummer", "fehler2"));
    EXPECT_EQ(QApplication::focusWidget(), fenster->txtnummer);
    // An accepted entry brings no message, so the count stays at one.
    tippenUndVerlassen(fenster->txtnummer, QStringLiteral("5"));
    EXPECT_EQ(boxen.texte().size(), 1);

    // A description is refused when it is blank or starts with a number, as 10 Weizen, 1a and -1
    // do. Below, A10 passes because its digits come later, and 000 Rest passes although it starts
    // with digits, its leading number being 0.
    for (const char* falsch : {"10 Weizen", "1a", "-1", "   "}) {
        boxen.antworten(Qt::Key_Return);
        tippenUndVerlassen(fenster->txtbezeichnung, QString::fromLatin1(falsch));
        EXPECT_EQ(fenster->pruefungfehler, 1) << falsch;
        EXPECT_EQ(QApplication::focusWidget(), fenster->txtbezeichnung) << falsch;
    }
    for (const char* richtig : {"A10", "000 Rest", "Weizen"}) {
        tippenUndVerlassen(fenster->txtbezeichnung, QString::fromLatin1(richtig));
        EXPECT_EQ(fenster->pruefungfehler, 0) << richtig;
    }
    // One message for the number and one for each of the four refused descriptions make 5; the
    // accepted ones add none.
    EXPECT_EQ(boxen.texte().size(), 5);

    ASSERT_TRUE(fenster->txtMesswert[0]->isEnabled());
    boxen.antworten(Qt::Key_Return);
    // 2001 is refused and 2000 passes below, so 2000 is the last whole reading allowed. For the
    // moisture 99,9 passes and 100 does not.
    tippenUndVerlassen(fenster->txtMesswert[0], QStringLiteral("2001"));
    EXPECT_EQ(fenster->punktfehler, 1);
    EXPECT_EQ(QApplication::focusWidget(), fenster->txtMesswert[0]);
    QTest::keyClick(fenster->txtMesswert[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fenster->txtMesswert[0], QStringLiteral("2000"));
    // Going on to the moisture field also leaves the reading, so the corrected 2000 is checked on
    // the way; punktfehler back at 0 covers both fields.
    tippenUndVerlassen(fenster->txtFeuchtigkeit[0], QStringLiteral("99,9"));
    EXPECT_EQ(fenster->punktfehler, 0);
    boxen.antworten(Qt::Key_Return);
    tippenUndVerlassen(fenster->txtFeuchtigkeit[0], QStringLiteral("100"));
    EXPECT_EQ(fenster->punktfehler, 1);
    EXPECT_EQ(boxen.texte().size(), 7);
    EXPECT_EQ(boxen.unerwartet(), 0);
}

TEST_F(Kalibrierfenster, EineVerwendeteKurveBleibt) {
    // The settings now refer to the curve, and this relation keeps the database from deleting it.
    db::ausfuehren(mdb(), QStringLiteral("UPDATE Einstellungen SET FKalibrierung = ?"), {weizen});
    Meldungsantworten boxen;
    // Two boxes come for the refused deletion: the question, answered with yes, and then the
    // message that the curve is in use, closed with Enter.
    boxen.antworten(jaTaste());
    boxen.antworten(Qt::Key_Return);
    QTest::mouseClick(fenster->cmdlöschen, Qt::LeftButton);
    EXPECT_EQ(letzteMeldung(), text("Allgemein", "FehlerLöschen"));
    EXPECT_EQ(gespeichertePunkte(weizen).size(), 2);
    EXPECT_EQ(fenster->fenstermodus, Kalibrierung::Blaettern);

    // With the settings pointing to the built-in curve nothing holds this one any more. The same
    // click now needs the answer to the question alone, which makes 2 + 1 = 3 boxes in the test.
    db::ausfuehren(mdb(), QStringLiteral("UPDATE Einstellungen SET FKalibrierung = (SELECT "
                                         "Lnummer FROM Kalibrierung WHERE aktiv = -1)"));
    boxen.antworten(jaTaste());
    QTest::mouseClick(fenster->cmdlöschen, Qt::LeftButton);
    EXPECT_EQ(anzahl("Kalibrierung", QStringLiteral("aktiv > -1")), 0);
    EXPECT_EQ(boxen.texte().size(), 3);
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_FALSE(fenster->txtnummer->isEnabled());
}

TEST_F(Kalibrierfenster, EinGescheitertesSpeichernBehaeltDieAltenPunkteUndDieKurve) {
    kalibrierungen::speichern({1, 6, QStringLiteral("Mais"), QString()}, {punkt(1, 1)}, {});
    // Anzeige() reads the list again, so that the new curve has a row to click; laden() then
    // activates the rows of the current curve for editing.
    fenster->Anzeige();
    fenster->laden();
    // The trigger lets the save fail while the points are being written. Unless name and points
    // are stored together or not at all, the new name or a curve with missing points would be left
    // behind.
    db::ausfuehren(mdb(), QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON "
                                         "Kalibrierungswerte WHEN NEW.Messwert = 666 "
                                         "BEGIN SELECT RAISE(ABORT, 'kaputt'); END"));
    fenster->txtbezeichnung->setText(QStringLiteral("Gerste"));
    eingeben(1, QStringLiteral("666"), QStringLiteral("20"));
    // The click on the other curve starts the save. As that fails, the window must stay on the
    // first record and keep the typed name, or the operator's input would be lost.
    zeileKlicken(1);
    EXPECT_TRUE(letzteMeldung().startsWith(text("Allgemein", "FehlerSpeichern")));
    EXPECT_EQ(fenster->dat->recordset().absolutePosition(), 0);
    EXPECT_EQ(fenster->txtbezeichnung->text(), "Gerste");
    EXPECT_EQ(gespeichertePunkte(weizen), (QStringList{"100/10,0", "200/19,0"}));
    EXPECT_EQ(
        wert(QStringLiteral("select bezeichnung from Kalibrierung where Lnummer = ?"), {weizen}),
        "Weizen");
}

TEST_F(Kalibrierfenster, KopfklickSortiertFadenkreuzFolgtDerMaus) {
    kalibrierungen::speichern({1, 6, QStringLiteral("Acker"), QString()}, {punkt(1, 1)}, {});
    // Sorting by description puts Acker before Weizen, and the window goes to the first curve of
    // the new order.
    kopfKlicken(1);
    EXPECT_EQ(fenster->sortierspalte, "Bezeichnung");
    EXPECT_EQ(fenster->txtbezeichnung->text(), "Acker");
    // The order is kept among the user's settings under the caption of the list.
    EXPECT_EQ(
        GetSetting(anwendung::titel, QStringLiteral("Grd_Sortierung"), fenster->grd->caption())
            .toString(),
        "Bezeichnung");

    // No button is held down: the cross has to follow mere movement over the picture.
    QTest::mouseMove(fenster->picDiagramm, QPoint(40, 70));
    EXPECT_EQ(fenster->picDiagramm->kreuz(), QPoint(40, 70));
}

// A sort order that the per-user file cannot take: the list is sorted all the same, and a box
// names the file; nothing of the order is kept.
TEST_F(Kalibrierfenster, NichtGespeicherteSortierungNenntDieDatei) {
    kalibrierungen::speichern({1, 6, QStringLiteral("Acker"), QString()}, {punkt(1, 1)}, {});
    const QString datei = benutzerwertdatei(anwendung::titel);
    // A folder in the file's place: nothing can be written there, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(datei));
    // Messages recorded up to here are left out, so the check below counts what the click alone
    // brought.
    const qsizetype vorher = meldung::aufgezeichnet().size();
    kopfKlicken(1);
    EXPECT_EQ(fenster->sortierspalte, "Bezeichnung");
    EXPECT_EQ(fenster->txtbezeichnung->text(), "Acker");
    QStringList gesagt;
    for (const meldung::Aufzeichnung& a : meldung::aufgezeichnet().mid(vorher))
        gesagt << a.text;
    ASSERT_EQ(gesagt.size(), 1) << gesagt.join(u'\n').toStdString();
    EXPECT_TRUE(gesagt.first().contains(QDir::toNativeSeparators(datei)));
    // The folder goes before the value is read back, so the invalid result means that the order
    // was not kept, and not merely that its file could not be read.
    QDir().rmdir(datei);
    EXPECT_FALSE(
        GetSetting(anwendung::titel, QStringLiteral("Grd_Sortierung"), fenster->grd->caption())
            .isValid());
}

// A curve deleted by another writer leaves the list but keeps its place in the record set: a
// click on a row below it opens the curve that row shows.
TEST_F(Kalibrierfenster, KlickUnterEinerAndersGeloeschtenKurveOeffnetDieGezeigte) {
    kalibrierungen::speichern({1, 6, QStringLiteral("Gerste"), QString()}, {punkt(1, 1)}, {});
    kalibrierungen::speichern({1, 7, QStringLiteral("Raps"), QString()}, {punkt(1, 1)}, {});
    // Sorted by number the rows are 5 Weizen, 6 Gerste, 7 Raps, so the curve deleted below is the
    // one in the middle.
    kopfKlicken(0);
    ASSERT_EQ(fenster->grd->model()->rowCount(), 3);
    // The points go first, so that none is left referring to a curve that no longer exists.
    db::ausfuehren(mdb(), QStringLiteral("DELETE FROM Kalibrierungswerte WHERE Kalibrierung IN "
                                         "(SELECT Lnummer FROM Kalibrierung WHERE nummer = 6)"));
    db::ausfuehren(mdb(), QStringLiteral("DELETE FROM Kalibrierung WHERE nummer = 6"));
    // The list learns of the deletion through the event loop. Raps then moves up to row 1 while
    // its record is still the third, so a row number taken as a record position would open the
    // wrong curve.
    QApplication::processEvents();
    ASSERT_EQ(fenster->grd->model()->rowCount(), 2);
    ASSERT_EQ(fenster->grd->wert(1, 1).toString(), "Raps");

    zeileKlicken(1);
    EXPECT_EQ(fenster->txtnummer->text(), "7");
    EXPECT_EQ(fenster->txtbezeichnung->text(), "Raps");
    EXPECT_EQ(fenster->grd->currentIndex().row(), 1);
}

TEST_F(Kalibrierfenster, EscImNeuModusVerwirftDieKurve) {
    neueKurve(QStringLiteral("6"), QStringLiteral("Mais"));
    // In the mode Neuanlage Esc closes the window without writing the curve, while leaving a
    // browsed curve by Esc saves it.
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(anzahl("Kalibrierung", QStringLiteral("nummer = 6")), 0);
}

TEST_F(Kalibrierfenster, SchliessenBeimBlaetternSpeichertOderBleibtOffen) {
    fenster->laden();
    fokus(fenster->txtbezeichnung);
    fenster->txtbezeichnung->setText(QStringLiteral("7 Weizen"));
    // Closing saves the browsed curve, so the description has to pass its check first. "7 Weizen"
    // starts with a number, and the window stays open.
    fenster->cmdschliessen->click();
    EXPECT_TRUE(fenster->isVisible()) << "the description is refused";
    EXPECT_EQ(letzteMeldung(),
              text("txtbezeichnung", "fehler1") + "\n\n" + text("txtbezeichnung", "fehler2"));

    fenster->feldpruefung = 1;
    fenster->txtbezeichnung->setText(QStringLiteral("Sommerweizen"));
    fenster->cmdschliessen->click();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(
        wert(QStringLiteral("select bezeichnung from Kalibrierung where Lnummer = ?"), {weizen}),
        "Sommerweizen");
}

class KalibrierfensterSchliessen : public Kalibrierfenster,
                                   public ::testing::WithParamInterface<Schliessweg> {};

// Schließen, Esc and the close box each refuse a bad description with its message and keep the
// window, then close it once the description is good, saving the curve browsed.
TEST_P(KalibrierfensterSchliessen, VerweigertUndSchliesst) {
    fenster->laden();
    fenster->txtbezeichnung->setFocus();
    fenster->txtbezeichnung->setText(QStringLiteral("7 Weizen"));
    schliessen(*fenster, GetParam(), fenster->cmdok, fenster->cmdschliessen);
    EXPECT_TRUE(fenster->isVisible()) << "the description is refused";
    EXPECT_EQ(letzteMeldung(),
              text("txtbezeichnung", "fehler1") + "\n\n" + text("txtbezeichnung", "fehler2"));
    // The focus goes back to the description before the operator's next action.
    ereignisseAbarbeiten();

    fenster->feldpruefung = 1;
    fenster->txtbezeichnung->setText(QStringLiteral("Sommerweizen"));
    schliessen(*fenster, GetParam(), fenster->cmdok, fenster->cmdschliessen);
    EXPECT_TRUE(fenster->isHidden());
    EXPECT_EQ(
        wert(QStringLiteral("select bezeichnung from Kalibrierung where Lnummer = ?"), {weizen}),
        "Sommerweizen");
}

INSTANTIATE_TEST_SUITE_P(Wege, KalibrierfensterSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in the name of a
                             // parameterised case, so the blanks are taken out.
                             return wegname(info.param).remove(u' ').toStdString();
                         });

// Enter on the focused Ok presses it, as Space does, also while Enter moves between fields and
// Ok is no default button: the new curve is stored.
TEST_F(Kalibrierfenster, EnterAufOkSpeichert) {
    // The setting belongs to the program-wide sprache, so its former value is put back at the end
    // of the test.
    const short vorher = sprache.entertaste;
    sprache.entertaste = 1;
    neueKurve(QStringLiteral("6"), QStringLiteral("Mais"));
    QApplication::setActiveWindow(fenster.get());
    fenster->cmdok->setFocus();
    // Were Enter taken as the step to the next field here, the focus would merely move on and no
    // curve 6 would be stored.
    QTest::keyClick(fenster->cmdok, Qt::Key_Return);
    EXPECT_EQ(anzahl("Kalibrierung", QStringLiteral("nummer = 6")), 1);
    EXPECT_EQ(fenster->fenstermodus, Kalibrierung::Blaettern);
    sprache.entertaste = vorher;
}

TEST_F(Kalibrierfenster, Bildschirmfotos) {
    // The picture is written on request: without a folder in the environment the test is skipped
    // and nothing is created outside the program folder.
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()},
                              {punkt(50, 5), punkt(100, 9), punkt(150, 15), punkt(220, 21)},
                              weizen);
    kalibrierungen::speichern({1, 6, QStringLiteral("Mais"), QString()}, {punkt(10, 12)}, {});
    fenster->Anzeige();
    fenster->laden();
    QApplication::processEvents();
    fenster->grab().save(QDir(ordner).filePath(QStringLiteral("kalibrierung.png")));
}

// While another window is active the window docks beside the master-data window when that is
// shown, and stays where it is when it is not: a message box does not move it.
TEST_F(Kalibrierfenster, AngedocktNebenDenStammdatenNurWennSieGezeigtSind) {
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    const QPoint ort = fenster->pos();
    QDialog box; // stands for a message box over the window
    box.show();
    box.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&box));
    // The clock is moved by hand, so the window gets its chance to dock without a real wait. With
    // just a box active beside it, it must not have moved.
    uhr::vorstellen(500);
    box.hide();
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    EXPECT_EQ(fenster->pos(), ort);

    Stamm& stammdaten = stamm();
    stammdaten.move(40, 30);
    stammdaten.show();
    stammdaten.activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(&stammdaten));
    uhr::vorstellen(500);
    // Docked means that the left edge of this window meets the right edge of the master-data
    // window and that their tops are level.
    EXPECT_EQ(fenster->x(), stammdaten.x() + stammdaten.width());
    EXPECT_EQ(fenster->y(), stammdaten.y());
    // stamm() returns a window that outlives the test. Left visible, it could pull the calibration
    // window of a later test to its side.
    stammdaten.hide();
}

} // namespace

namespace {

// The ways from a field of the curve browsed to another curve, a new one, a deletion or the end,
// and the wheel over the tab strip, the filter combo, the list of curves and the points' scroll
// bar.
enum class Kurvenweg {
    AltN,
    AltK,
    AltL,
    AltS,
    NeuKlick,
    LoeschKlick,
    Zeilenklick,
    Reiterrad,
    Filterrad,
    Listenrad,
    Punkterad
};
const char* const kurvenwege[] = {"AltN",      "AltK",        "AltL",        "AltS",
                                  "NeuKlick",  "LoeschKlick", "Zeilenklick", "Reiterrad",
                                  "Filterrad", "Listenrad",   "Punkterad"};

// The wheel over a list or a scroll bar scrolls it and leaves no field.
bool bleibt(Kurvenweg weg) {
    // On these two ways the field is not left, so its check does not run: no message may come, and
    // no answer may be queued for one.
    return weg == Kurvenweg::Listenrad || weg == Kurvenweg::Punkterad;
}

struct Kurvenfall {
    // The object name by which findChild looks the field up in the window.
    const char* feld;
    const char* text; // refused by the field's check
    Kurvenweg weg;
};

} // namespace

class KalibrierfensterSchranke : public Kalibrierfenster,
                                 public Fenstereingaben,
                                 public ::testing::WithParamInterface<Kurvenfall> {};

// A refused entry in the curve browsed holds on every way, shortcut, click or wheel: one message
// (none where the wheel only scrolls), the focus and the text back in the field on its page, no
// question, the filter combo as it read, the curve as stored and still there.
TEST_P(KalibrierfensterSchranke, NichtsGespeichertGeloeschtOderVerworfen) {
    const Kurvenfall& fall = GetParam();
    kalibrierungen::speichern({1, 6, QStringLiteral("Gerste"), QString()},
                              {punkt(100, 12), punkt(200, 20)}, {});
    // The curve was stored past the open window; refresh() brings it into the list, where the row
    // click needs a second row to go to.
    fenster->dat->refresh();
    fenster->laden();
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    setEingabefenster(fenster.get());
    auto* feld = fenster->findChild<QLineEdit*>(QString::fromLatin1(fall.feld));
    ASSERT_TRUE(feld);
    // Joins number and description of the curves, in key order, into one text. Compared before and
    // after, it shows a renamed, added or deleted curve at once.
    const auto kurven = [this] {
        return wert(QStringLiteral("select group_concat(nummer || ' ' || bezeichnung, '|') from "
                                   "(select * from Kalibrierung order by Lnummer)"))
            .toString();
    };
    const QString vorher = kurven();
    const int filter = fenster->cbo->currentIndex();
    Meldungsantworten boxen;
    klick(feld);
    ASSERT_EQ(fenster->focusWidget(), feld);
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QString::fromLatin1(fall.text));
    // The box opens while the way is being taken, so its answer must be waiting before. An answer
    // queued on a way that only scrolls would find no box.
    if (!bleibt(fall.weg)) boxen.antworten(Qt::Key_Return);
    switch (fall.weg) {
    case Kurvenweg::AltN:
        taste(Qt::Key_N, Qt::AltModifier);
        break;
    case Kurvenweg::AltK:
        taste(Qt::Key_K, Qt::AltModifier);
        break;
    case Kurvenweg::AltL:
        taste(Qt::Key_L, Qt::AltModifier);
        break;
    case Kurvenweg::AltS:
        taste(Qt::Key_S, Qt::AltModifier);
        break;
    case Kurvenweg::NeuKlick:
        klick(fenster->cmdneu);
        break;
    case Kurvenweg::LoeschKlick:
        klick(fenster->cmdlöschen);
        break;
    case Kurvenweg::Zeilenklick: {
        QTableView* tabelle = fenster->grd->tabelle();
        // Takes a row that is not the current one, since a click on the same curve would not leave
        // it.
        const int andere = tabelle->currentIndex().row() == 0 ? 1 : 0;
        klick(tabelle->viewport(),
              tabelle->visualRect(tabelle->model()->index(andere, 1)).center());
        break;
    }
    case Kurvenweg::Reiterrad:
        mausrad(fenster->tabKalibrierung->tabBar(), true);
        break;
    case Kurvenweg::Filterrad:
        mausrad(fenster->cbo, true);
        break;
    case Kurvenweg::Listenrad:
        mausrad(fenster->grd->tabelle()->viewport(), true);
        break;
    case Kurvenweg::Punkterad:
        mausrad(fenster->vsb1, true);
        break;
    }
    // Sending the focus back takes queued events, so field, text and page are compared after these
    // have run.
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen.texte().size(), bleibt(fall.weg) ? 0 : 1)
        << boxen.texte().join(u'|').toStdString();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->tabKalibrierung->currentIndex(), 0);
    EXPECT_EQ(fenster->cbo->currentIndex(), filter);
    EXPECT_EQ(fenster->focusWidget(), feld);
    EXPECT_EQ(feld->text(), QString::fromLatin1(fall.text));
    EXPECT_EQ(fenster->fenstermodus, Kalibrierung::Blaettern);
    EXPECT_EQ(kurven(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Wege, KalibrierfensterSchranke, ::testing::ValuesIn([] {
                             std::vector<Kurvenfall> faelle;
                             // The eleven ways are crossed with both fields, which makes 22 cases.
                             // Both texts are refused by their field: the description for its
                             // leading number, the number for being 1000.
                             for (int weg = 0; weg <= int(Kurvenweg::Punkterad); ++weg) {
                                 faelle.push_back({"txtbezeichnung", "7 Weizen", Kurvenweg(weg)});
                                 faelle.push_back({"txtnummer", "1000", Kurvenweg(weg)});
                             }
                             return faelle;
                         }()),
                         [](const auto& info) {
                             // Gives names such as txtnummer_Zeilenklick, so a failure tells the
                             // field and the way.
                             return std::string(info.param.feld) + "_" +
                                    kurvenwege[int(info.param.weg)];
                         });

namespace {

// Another program's connection that holds the main database locked while it lives.
class Fremdsperre {
public:
    explicit Fremdsperre(const QString& datei) {
        // A connection name of its own keeps the program's connection untouched. BEGIN IMMEDIATE
        // takes SQLite's write lock at once without changing anything: other connections can still
        // read, but a write has to wait.
        QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremdsperre");
        verbindung.setDatabaseName(datei);
        EXPECT_TRUE(verbindung.open());
        EXPECT_TRUE(QSqlQuery(verbindung).exec("BEGIN IMMEDIATE"));
    }
    ~Fremdsperre() {
        // Closing the connection rolls the open transaction back and frees the file. The handle is
        // a temporary, so none is alive when removeDatabase runs; Qt would otherwise warn that the
        // connection is still in use. The argument false keeps database() from opening it again.
        QSqlDatabase::database("fremdsperre", false).close();
        QSqlDatabase::removeDatabase("fremdsperre");
    }

private:
    // As a member it exists before the constructor body takes the lock and until after the
    // destructor body has released it.
    const db::SperreImEigenenFaden eigen;
};

// The values index sperrwege for the test names, so both keep the same order. Aufgegeben leaves by
// the same row click as Zeilenklick, but the wait is then given up.
enum class Sperrweg { Zeilenklick, Schliessen, Esc, Schliessfeld, OkNeu, Aufgegeben };
const char* const sperrwege[] = {"Zeilenklick",  "Schliessen", "Esc",
                                 "Schliessfeld", "OkNeu",      "Aufgegeben"};

class KalibrierfensterSperre : public Kalibrierfenster,
                               public ::testing::WithParamInterface<Sperrweg> {};

} // namespace

// Another program holds the file locked for 5 s while the operator leaves a typed description by
// a way that saves it: the save waits beside the window, the way is held and nothing is written;
// once the file is free the curve is stored and the way goes on. Given up with Esc on the notice,
// nothing moved and the input stays.
TEST_P(KalibrierfensterSperre, DerWegWartetAufDieSpeicherung) {
    const Sperrweg weg = GetParam();
    kalibrierungen::speichern({1, 6, QStringLiteral("Mais"), QString()}, {punkt(1, 1)}, {});
    fenster->Anzeige();
    fenster->laden();
    fenster->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
    Meldungsantworten boxen;
    // Only OkNeu stores a new curve, under the number 8; the other ways save the browsed curve
    // under its new name.
    const bool neu = weg == Sperrweg::OkNeu;
    if (neu) {
        QTest::mouseClick(fenster->cmdneu, Qt::LeftButton);
        fenster->txtnummer->selectAll();
        QTest::keyClicks(fenster->txtnummer, "8");
    }
    QTest::mouseClick(fenster->txtbezeichnung, Qt::LeftButton);
    fenster->txtbezeichnung->selectAll();
    QTest::keyClicks(fenster->txtbezeichnung, "Sommerweizen");
    // Reading is still possible while the other connection holds its write lock, so the count can
    // be taken during the wait as well as after it.
    const auto gespeichert = [&] {
        return wert(QStringLiteral("select count(*) from Kalibrierung where bezeichnung = "
                                   "'Sommerweizen'"))
            .toInt();
    };
    // The optional lets the lock end in the middle of the test with reset(). It is taken after the
    // typing, so that the save is the first thing it holds up.
    std::optional<Fremdsperre> sperre(std::in_place, mdb());
    switch (weg) {
    case Sperrweg::Zeilenklick:
    case Sperrweg::Aufgegeben:
        zeileKlicken(1);
        break;
    case Sperrweg::Schliessen:
        QTest::mouseClick(fenster->cmdschliessen, Qt::LeftButton);
        break;
    case Sperrweg::Esc:
        QTest::keyClick(fenster->txtbezeichnung, Qt::Key_Escape);
        break;
    case Sperrweg::Schliessfeld:
        fenster->close();
        break;
    case Sperrweg::OkNeu:
        QTest::mouseClick(fenster->cmdok, Qt::LeftButton);
        break;
    }
    ereignisseAbarbeiten();
    // The time passes in steps of one second with the events handled after each, so that timers
    // due in between can fire. By then the notice must be up.
    for (int i = 0; i < 3; ++i) {
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
    }
    // The notice is used again further down, so the test cannot go on without it.
    auto* notiz = fenster->findChild<QDialog*>("sperrwarten");
    ASSERT_TRUE(notiz && notiz->isVisible());
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->grd->currentIndex().row(), 0);
    EXPECT_EQ(fenster->txtbezeichnung->text(), "Sommerweizen");
    EXPECT_EQ(gespeichert(), 0);
    const bool aufgegeben = weg == Sperrweg::Aufgegeben;
    // Esc comes while the file is still locked. Once it is free, the waiting save would succeed
    // and there would be nothing left to give up.
    if (aufgegeben) {
        QTest::keyClick(notiz, Qt::Key_Escape);
        ereignisseAbarbeiten();
    }
    sperre.reset();
    // One more second gives a save that is still waiting the chance to try again, now with the
    // file free.
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();
    EXPECT_FALSE(notiz->isVisible());
    EXPECT_EQ(gespeichert(), aufgegeben ? 0 : 1);
    switch (weg) {
    // The held click is carried out after the save without a second click: the window now shows
    // the curve of row 1.
    case Sperrweg::Zeilenklick:
        EXPECT_EQ(fenster->txtbezeichnung->text(), "Mais");
        EXPECT_EQ(fenster->grd->currentIndex().row(), 1);
        break;
    case Sperrweg::Aufgegeben:
        EXPECT_EQ(fenster->txtbezeichnung->text(), "Sommerweizen");
        EXPECT_EQ(fenster->grd->currentIndex().row(), 0);
        EXPECT_TRUE(fenster->isVisible());
        break;
    case Sperrweg::OkNeu:
        EXPECT_EQ(fenster->fenstermodus, Kalibrierung::Blaettern);
        EXPECT_EQ(fenster->txtnummer->text(), "8");
        break;
    // Schliessen, Esc and Schliessfeld end here: the window they wanted to close is closed, but
    // only after the save.
    default:
        EXPECT_FALSE(fenster->isVisible());
    }
    // The wait is told by the notice alone; neither waiting nor giving up may raise a message box.
    EXPECT_EQ(boxen.texte(), QStringList()) << boxen.texte().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wege, KalibrierfensterSperre,
                         ::testing::Values(Sperrweg::Zeilenklick, Sperrweg::Schliessen,
                                           Sperrweg::Esc, Sperrweg::Schliessfeld, Sperrweg::OkNeu,
                                           Sperrweg::Aufgegeben),
                         [](const auto& info) { return std::string(sperrwege[int(info.param)]); });

namespace {

// A deletion that the database refuses, of a curve here and of an article in the master-data
// window: only a relation that keeps the row is told as the row being in use; any other failure
// is shown with its number and cause, and stands in the event log.
struct Loeschfehler {
    const char* name;
    bool stammdaten; // article 27 in the master-data window, else the curve in this window
    bool beziehung;  // a relation of the database keeps the row, else a trigger refuses
};

class Loeschverweigerung : public Kalibrierfenster,
                           public testing::WithParamInterface<Loeschfehler> {};

TEST_P(Loeschverweigerung, NurEineBeziehungHeisstVerwendet) {
    const Loeschfehler& fall = GetParam();
    const QString tabelle =
        fall.stammdaten ? QStringLiteral("Artikel") : QStringLiteral("Kalibrierung");
    qint64 schluessel = weizen;
    if (fall.stammdaten) {
        // The table is emptied first, so that article 27 is the only one the master-data window
        // can offer for deletion.
        db::ausfuehren(mdb(), QStringLiteral("DELETE FROM Artikel"));
        db::ausfuehren(mdb(), QStringLiteral("INSERT INTO Artikel (nummer, Aktiv, status, "
                                             "bezeichnung) VALUES (27, 1, 0, 'Weizen')"));
        // last_insert_rowid() holds until the next insert on the connection, so the key is fetched
        // right after this one.
        schluessel = wert(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }
    if (fall.beziehung) {
        // With foreign keys enforced, SQLite refuses to delete a row that another table still
        // refers to. REFERENCES takes a table name, which cannot be bound, so it is put into the
        // text.
        db::ausfuehren(mdb(), QStringLiteral("CREATE TABLE Verweis (Ziel INTEGER REFERENCES "
                                             "%1 (Lnummer))")
                                  .arg(tabelle));
        db::ausfuehren(mdb(), QStringLiteral("INSERT INTO Verweis VALUES (?)"), {schluessel});
    } else {
        // The trigger aborts the deletion with a text of its own. No other row refers to this one,
        // so the failure must not be told as the row being in use; the text must turn up in the
        // message and in the log.
        db::ausfuehren(mdb(), QStringLiteral("CREATE TRIGGER kaputt BEFORE DELETE ON %1 BEGIN "
                                             "SELECT RAISE(ABORT, 'Datenträger voll'); END")
                                  .arg(tabelle));
    }
    const int vorher = anzahl(tabelle);
    Meldungsantworten boxen;
    // The first answer confirms the deletion, the second closes the message about its failure.
    boxen.antworten(jaTaste());
    boxen.antworten(Qt::Key_Return);
    if (fall.stammdaten) {
        Stamm stammdaten;
        // zeigen() runs the window modally, and the handler takes the place of that modal run: it
        // shows the window, clicks delete and returns a result, whereupon zeigen() comes back. It
        // therefore has to be set before the call.
        meldung::setModalHandler([&](QDialog*) {
            stammdaten.tabstammdaten->setCurrentIndex(seite::artikel);
            stammdaten.show();
            EXPECT_TRUE(echtzeit::fensterSichtbarAbwarten(&stammdaten));
            QTest::mouseClick(stammdaten.cmdlöschen, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        stammdaten.zeigen();
    } else {
        QTest::mouseClick(fenster->cmdlöschen, Qt::LeftButton);
    }
    EXPECT_EQ(boxen.unerwartet(), 0);
    // No queued answer is left over, so both the question and the message about the failure have
    // come.
    EXPECT_EQ(boxen.offen(), 0);
    EXPECT_EQ(anzahl(tabelle), vorher);

    const QString verwendet = fall.stammdaten
                                  ? textladen(QStringLiteral("frmstamm"),
                                              QStringLiteral("allgemein"), QStringLiteral("12"))
                                  : text("Allgemein", "FehlerLöschen");
    const QString laufzeitfehler = QStringLiteral("Laufzeitfehler '3000'");
    QStringList zeilenDesFehlers;
    // The log may hold other entries, so just the lines that begin with the run-time error are
    // collected.
    for (const QString& zeile : protokoll())
        if (zeile.startsWith(laufzeitfehler)) zeilenDesFehlers << zeile;
    if (fall.beziehung) {
        EXPECT_EQ(letzteMeldung(), verwendet);
        EXPECT_TRUE(zeilenDesFehlers.isEmpty()) << zeilenDesFehlers.join(u'|').toStdString();
    } else {
        EXPECT_TRUE(letzteMeldung().startsWith(laufzeitfehler) &&
                    letzteMeldung().contains(QStringLiteral("Datenträger voll")))
            << letzteMeldung().toStdString();
        // The failure stands in the log exactly once. The check ends the test if it does not hold,
        // as front() needs an entry.
        ASSERT_EQ(zeilenDesFehlers.size(), 1) << protokoll().join(u'|').toStdString();
        EXPECT_TRUE(zeilenDesFehlers.front().contains(QStringLiteral("Datenträger voll")))
            << zeilenDesFehlers.front().toStdString();
    }
}

// Both windows are run with both causes, so that each has to tell a relation from another failure.
INSTANTIATE_TEST_SUITE_P(Fenster, Loeschverweigerung,
                         testing::Values(Loeschfehler{"KurveBeziehung", false, true},
                                         Loeschfehler{"KurveTrigger", false, false},
                                         Loeschfehler{"ArtikelBeziehung", true, true},
                                         Loeschfehler{"ArtikelTrigger", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
