/*
 * Tests the moisture fields of the weighing editor: how a curve and a reading give moisture and
 * dry matter, which entries are refused, and what is loaded, stored and written to several
 * weighings. One fixture works on the whole main window, the other builds the pane alone with
 * callbacks in place of the window. Both store the same curve, whose straight pieces give easily
 * checked results: a reading of 15 lies halfway between 10 and 20, so the moisture is 20 and the
 * dry matter 100 - 20 = 80. Two flags run through the checks: fokuspruefung arms the check of a
 * field being left, and eingabefehler tells that it refused the entry. The pane also remembers the
 * curve and reading it last dealt with, and computes anew when one of them differs.
 */
#include "listenfixture.h"
#include "mainwindow/feuchtebereich.h"
#include "moisture/kalibrierungen.h"
#include "platform/werte.h"
#include "records/wiegungladen.h"
#include "support/echtzeit.h"
#include "support/eingabe.h"
#include "support/fenstereingaben.h"
#include "support/meldungsantworten.h"
#include "support/rahmendaten.h"
#include "widgets/datengitter.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/zahlenfeld.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

// The editor's moisture fields on the main window, with the curve 5 Weizen (10, 10), (20, 30),
// (40, 50), a reading of 345 on 8 April 2016 and the built-in rows.
class FeuchtebereichTest : public ListenTest {
protected:
    // Curve and reading are stored before the record sources are set and refreshed, so that the
    // pickers find both. The ids of the built-in rows are looked up in the database, because the
    // pane falls back on them when a weighing has no curve or reading of its own.
    void SetUp() override {
        ListenTest::SetUp();
        meldung::skriptStarten();
        weizen = kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()},
                                           {{Currency::ausGanzzahl(10), Currency::ausGanzzahl(10)},
                                            {Currency::ausGanzzahl(20), Currency::ausGanzzahl(30)},
                                            {Currency::ausGanzzahl(40), Currency::ausGanzzahl(50)}},
                                           {});
        messung = zeile(QStringLiteral("MesswerteTM"), {{"status", 0},
                                                        {"Datum", "20160408"},
                                                        {"Zeit", "143510"},
                                                        {"Messwert", 345},
                                                        {"Temperatur", 21.5}});
        eingebautezeilen.kalibrierungaktiv =
            wert(QStringLiteral("select Lnummer from Kalibrierung where aktiv = -1")).toInt();
        eingebautezeilen.messwerttmleer =
            wert(QStringLiteral("select Lnummer from MesswerteTM where Datum = '0'")).toInt();
        Datenbestand& d = datenbestand();
        d.datKalibrierung->setRecordSource(
            QStringLiteral("Select * from Kalibrierung order by nummer"));
        d.datKalibrierung->refresh();
        d.datMesswert->setRecordSource(
            QStringLiteral("Select * from MesswerteTM order by Datum,Zeit"));
        d.datMesswert->refresh();
        sprache.entertaste = 1;
    }
    void TearDown() override {
        // These ids are global and belong to this test's database; they are cleared so that the
        // next test doesn't start with them.
        eingebautezeilen = {};
        ListenTest::TearDown();
    }
    Feuchtebereich& bereich() const { return h->feuchte(); }
    // The curve or the reading for which the pane's values count as computed.
    void kalibrierungVorher(qint32 lnummer) const {
        // The state is read, changed in one field and written back whole, so that the remembered
        // reading survives a change of the curve, and the other way round in messwertVorher.
        Feuchtebereich::Stand stand = bereich().stand();
        stand.kalibrierungVorher = lnummer;
        bereich().standSetzen(stand);
    }
    void messwertVorher(double messwert) const {
        Feuchtebereich::Stand stand = bereich().stand();
        stand.messwertVorher = messwert;
        bereich().standSetzen(stand);
    }

    // The window shown and active on its moisture page, as the operator works on it.
    void feuchteseiteZeigen() { seiteZeigen(bereich().tm0()); }
    // The window shown and active on the editor's page that holds the field.
    void seiteZeigen(const QWidget* feld) {
        if (!h->isActiveWindow()) {
            h->show();
            h->activateWindow();
            ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
        }
        // The page is found by the field it contains, not by a fixed index, so the helper keeps
        // working if the tabs are reordered. A field on a page that isn't current is invisible and
        // could not take real clicks or keys.
        for (int seite = 0; seite < h->tabwiegungen()->count(); ++seite)
            if (h->tabwiegungen()->widget(seite)->isAncestorOf(feld))
                h->tabwiegungen()->setCurrentIndex(seite);
        ASSERT_TRUE(feld->isVisible());
    }
    // A weighing in the editor, whose fields take typing only then.
    void wiegungImEditor() {
        wiegung(1, QStringLiteral("20160408"), 0);
        h->liste().anzeigewiegungen();
    }

    // Both hold the ids of the stored rows, which the pickers carry in their tags, and not the
    // curve's number 5 that the operator sees.
    int weizen = 0;
    int messung = 0;
};

// The curve's number is padded to three places, and the time 143510 is shown as 14:35 without its
// seconds. An unknown id returns false and leaves the text of the last curve found in place.
TEST_F(FeuchtebereichTest, AnzeigetexteDerKurveUndDerMessung) {
    EXPECT_TRUE(bereich().TextAnzeigeKalibrierung(weizen));
    EXPECT_EQ(bereich().kalibrierung()->text(), "  5 Weizen");
    EXPECT_EQ(bereich().kalibrierung()->tag(), QString::number(weizen));
    EXPECT_TRUE(bereich().TextAnzeigeMesswert(messung));
    EXPECT_EQ(bereich().messwerte()->text(), "08.04.2016   14:35   345");
    EXPECT_EQ(bereich().messwert()->text(), "345");
    EXPECT_EQ(bereich().temperatur()->text(), "21,5");
    EXPECT_TRUE(bereich().TextAnzeigeMesswert(eingebautezeilen.messwerttmleer));
    EXPECT_EQ(bereich().messwerte()->text(), "  0 nicht zugeordnet");
    EXPECT_EQ(bereich().messwert()->text(), "0");
    EXPECT_FALSE(bereich().TextAnzeigeKalibrierung(99999));
    EXPECT_EQ(bereich().kalibrierung()->text(), "  5 Weizen");
}

TEST_F(FeuchtebereichTest, KurveVerlassenRechnetNeuOderMeldet) {
    wiegungImEditor();
    feuchteseiteZeigen();
    // The built-in curve is both shown and remembered, so leaving the field without a change has
    // nothing to compute. The dry matter of 0 means that there is no earlier result to protect,
    // and the new curve can be applied without a question.
    bereich().TextAnzeigeKalibrierung(eingebautezeilen.kalibrierungaktiv);
    kalibrierungVorher(eingebautezeilen.kalibrierungaktiv);
    bereich().messwert()->setText(QStringLiteral("15"));
    bereich().trockenmasse()->setWert(0);

    // The display text left unchanged: found by number, same curve, nothing computed.
    QTest::mouseClick(bereich().kalibrierung(), Qt::LeftButton);
    QTest::keyClick(bereich().kalibrierung(), Qt::Key_Tab);
    ereignisseAbarbeiten();
    EXPECT_EQ(bereich().feuchtigkeit()->text(), "");

    // The name alone finds the curve, and the field then shows its full text. The reading 15 lies
    // halfway between the points (10, 10) and (20, 30), which gives a moisture of 20 and a dry
    // matter of 80 in both of its fields.
    tippenUndVerlassen(bereich().kalibrierung()->lineEdit(), QStringLiteral("Weizen"));
    EXPECT_EQ(h->pruefflags().eingabefehler, 0);
    EXPECT_EQ(bereich().kalibrierung()->text(), "  5 Weizen");
    EXPECT_EQ(bereich().feuchtigkeit()->text(), "20,00");
    EXPECT_EQ(bereich().tm0()->text(), "80,00");
    EXPECT_EQ(bereich().trockenmasse()->text(), "80,00");
    EXPECT_EQ(bereich().stand().kalibrierungVorher, weizen);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // 1234 looks for the curve 123, which does not exist: refused, the focus back in the field
    // and its check armed again on the way back.
    tippenUndVerlassen(bereich().kalibrierung()->lineEdit(), QStringLiteral("1234"));
    EXPECT_EQ(h->pruefflags().eingabefehler, 1);
    EXPECT_EQ(QApplication::focusWidget(), bereich().kalibrierung());
    EXPECT_EQ(h->pruefflags().fokuspruefung, 1);
    // The refused entry doesn't touch the tag: the pane still holds the last valid curve, although
    // the text typed was another.
    EXPECT_EQ(bereich().kalibrierung()->tag(), QString::number(weizen));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().last().text,
              textladen("frmeinst", "cboKalibrierung", "1") + "\n\n" +
                  textladen("frmeinst", "cboKalibrierung", "2"));
}

// A changed reading asks first when there is a dry matter; Nein, the default, keeps the values.
TEST_F(FeuchtebereichTest, GeaenderterMesswertFragtErst) {
    // The weighing starts with a dry matter of 80, which is what its reading 15 gives on the
    // curve. This is the value that a new reading would overwrite, and the reason for the
    // question.
    wiegung(1, QStringLiteral("20160408"), 0,
            {{"FKalibrierung", weizen}, {"FMesswert", 15}, {"FTM", 80}});
    h->liste().anzeigewiegungen();
    bereich().feuchtefelderLaden(wiegungLesen(datenbestand().datwiegungen->recordset()));
    ASSERT_EQ(bereich().tm0()->text(), "80,00");
    feuchteseiteZeigen();
    Meldungsantworten meldungen;
    meldungen.antworten(Qt::Key_Return);
    tippenUndVerlassen(bereich().messwert(), QStringLiteral("30"));
    ASSERT_EQ(meldungen.texte().size(), 1);
    EXPECT_EQ(meldungen.texte().last(), textladen("haupt", "txtMesswert", "frage"));
    EXPECT_EQ(bereich().tm0()->text(), "80,00");
    // The reading 30 would give a moisture of 40 and so a dry matter of 60, but Nein keeps 80. The
    // reading still counts as dealt with, so leaving the field again unchanged would not ask a
    // second time.
    EXPECT_EQ(bereich().stand().messwertVorher, 30);
    meldungen.antworten(jaTaste());
    tippenUndVerlassen(bereich().messwert(), QStringLiteral("40"));
    // 40 is the curve's last point, with a moisture of 50, so Ja replaces 80 by 100 - 50 = 50.
    EXPECT_EQ(bereich().tm0()->text(), "50,00");
    EXPECT_EQ(meldungen.texte().size(), 2);
    EXPECT_EQ(meldungen.unerwartet(), 0);
}

// The limits themselves are valid: the reading goes from 0 to 2000, the temperature from -99,9 to
// 99,9, and the dry matter ends at 100 in both of its boxes. The cases stand on a limit or just
// beyond it.
TEST_F(FeuchtebereichTest, BereicheDerWertfelder) {
    const struct {
        Zahlenfeld* feld;
        void (Feuchtebereich::*verlassen)();
        const char* text;
        bool gueltig;
    } faelle[] = {
        {bereich().messwert(), &Feuchtebereich::txtMesswert_LostFocus, "2000", true},
        {bereich().messwert(), &Feuchtebereich::txtMesswert_LostFocus, "2001", false},
        {bereich().messwert(), &Feuchtebereich::txtMesswert_LostFocus, "-1", false},
        {bereich().temperatur(), &Feuchtebereich::txtTemperatur_LostFocus, "-99,9", true},
        {bereich().temperatur(), &Feuchtebereich::txtTemperatur_LostFocus, "99,9", true},
        {bereich().temperatur(), &Feuchtebereich::txtTemperatur_LostFocus, "100", false},
        {bereich().trockenmasse(), &Feuchtebereich::txtTrockenmasse_LostFocus, "100", true},
        {bereich().trockenmasse(), &Feuchtebereich::txtTrockenmasse_LostFocus, "100,01", false},
        {bereich().tm0(), &Feuchtebereich::txtTM0_LostFocus, "100,01", false},
    };
    // Each box's range alone, the recomputing of a changed reading held off (the real typing of
    // every number box is Zahleingaben's).
    for (const auto& fall : faelle) {
        // The remembered reading equals the valid case 2000, so that case counts as unchanged, and
        // the dry matter of 0 leaves nothing to ask about. The 0 must be set before the case's own
        // text, or it would overwrite the value under test in the rows for the dry matter box.
        messwertVorher(2000);
        bereich().trockenmasse()->setText(QStringLiteral("0"));
        const qsizetype vorher = meldung::aufgezeichnet().size();
        // The leave step is called directly, without any focus moving, so the check has to be
        // armed by hand for each case. Unarmed, it would pass the wrong values as well.
        h->pruefflags().fokuspruefung = 1;
        fall.feld->setText(QString::fromLatin1(fall.text));
        (bereich().*fall.verlassen)();
        EXPECT_EQ(h->pruefflags().eingabefehler, fall.gueltig ? 0 : 1) << fall.text;
        // The messages are counted against the number before the step, since the record grows over
        // the whole loop: a refusal adds exactly one, a valid entry none.
        EXPECT_EQ(meldung::aufgezeichnet().size(), vorher + (fall.gueltig ? 0 : 1)) << fall.text;
    }
}

// A refusal sends the focus back past the box the operator clicked: that box, left on the way
// back while unarmed, is not checked, and only the refused one is told.
TEST_F(FeuchtebereichTest, NachDerAblehnungWirdDasNaechsteFeldNichtGeprueft) {
    wiegungImEditor();
    feuchteseiteZeigen();
    // The 500 is far out of range and would bring a message of its own if this box were checked.
    // It is set by the program while the focus is elsewhere, so no leave step sees it yet.
    bereich().temperatur()->setText(QStringLiteral("500"));
    QTest::mouseClick(bereich().tm0(), Qt::LeftButton);
    QTest::keyClick(bereich().tm0(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(bereich().tm0(), QStringLiteral("100,01"));
    Meldungsantworten meldungen;
    // The answer is queued before the click, because the message box opens while the click is
    // being handled and would otherwise wait without a key.
    meldungen.antworten(Qt::Key_Return);
    QTest::mouseClick(bereich().temperatur(), Qt::LeftButton);
    ereignisseAbarbeiten();
    // A single text proves the rule: the refusal of 100,01 is told, the 500 in the temperature is
    // not. The focus is back in the refused box and its check is armed again for the next attempt.
    EXPECT_EQ(meldungen.texte(),
              QStringList(textladen("haupt", "txtTrockenmasse", "fehler1") + "\n\n" +
                          textladen("haupt", "txtTrockenmasse", "fehler2")));
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_EQ(QApplication::focusWidget(), bereich().tm0());
    EXPECT_EQ(h->pruefflags().fokuspruefung, 1);
}

// A dry matter typed by hand no longer comes from a measurement, so the first key puts the
// built-in curve and the empty reading in place and sets reading and temperature to 0.
TEST_F(FeuchtebereichTest, EineTasteInTM0LoestDieWiegungVonIhrerMessung) {
    bereich().TextAnzeigeKalibrierung(weizen);
    bereich().TextAnzeigeMesswert(messung);
    QTest::keyClick(bereich().tm0(), Qt::Key_7);
    EXPECT_EQ(bereich().kalibrierung()->tag(), QString::number(eingebautezeilen.kalibrierungaktiv));
    EXPECT_EQ(bereich().messwerte()->text(), "  0 nicht zugeordnet");
    EXPECT_EQ(bereich().messwert()->text(), "0");
    EXPECT_EQ(bereich().temperatur()->text(), "0");
    // The remembered curve and reading follow the reset. If they kept the old values, leaving the
    // fields later would look like a change and compute over the number just typed.
    EXPECT_EQ(bereich().stand().kalibrierungVorher, eingebautezeilen.kalibrierungaktiv);
    EXPECT_EQ(bereich().stand().messwertVorher, 0);
    EXPECT_EQ(bereich().tm0()->text(), "7");
    EXPECT_TRUE(bereich().geaendert());
    Wiegungseingaben eingaben;
    bereich().feuchteeingaben(eingaben);
    // The number as the save reads it: decimal comma, no grouping.
    EXPECT_EQ(eingaben.trockenmasse, "7,00");
    EXPECT_EQ(eingaben.messwerttm.toInt(), eingebautezeilen.messwerttmleer);
}

TEST_F(FeuchtebereichTest, RechtsklickSchreibtDieTrockenmasseInDieMarkiertenWiegungen) {
    // Weighing 1 gets a net weight of its own, 12340, so that its result can be told from the
    // others, which have 1000.
    for (int n = 1; n <= 5; ++n)
        wiegung(n, QStringLiteral("20160408"), 0,
                rahmendaten::mitNettogewicht({}, n == 1 ? 12340 : 1000));
    h->liste().anzeigewiegungen();
    feuchteseiteZeigen();
    Meldungsantworten meldungen;
    bereich().tm0()->setText(QStringLiteral("35"));
    QTest::mouseClick(bereich().tm0(), Qt::RightButton); // nothing marked: the save does it
    EXPECT_TRUE(meldungen.texte().isEmpty());
    // The rows count from 0, so the second to the fourth are marked and the first is not. Select
    // without a clear adds each row to those already marked.
    for (int zeile : {1, 2, 3})
        h->liste().grdwiegungen()->selectionModel()->select(
            h->liste().grdwiegungen()->model()->index(zeile, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    meldungen.antworten(jaTaste());
    QTest::mouseClick(bereich().tm0(), Qt::RightButton);
    ereignisseAbarbeiten();
    ASSERT_EQ(meldungen.texte().size(), 1);
    EXPECT_EQ(meldungen.unerwartet(), 0);
    // Three rows are marked, but the question names 4: the weighing standing in the editor is
    // written along with them. The fifth weighing keeps its value, as the count of rows with 35
    // shows at the end.
    EXPECT_TRUE(meldungen.texte().last().contains(QStringLiteral(" 4 ")));
    // The net dry weight is computed anew with the dry matter: 35 percent of 12340 is 4319.
    EXPECT_EQ(CCur(wert(QStringLiteral("select NettoTM from Wiegungen where nummer = 1"))),
              Currency::ausGanzzahl(4319));
    EXPECT_EQ(anzahl(QStringLiteral("Wiegungen"), QStringLiteral("FTM = 35")), 4);
}

// Loading shows the stored values and computes no new ones from the curve: the reading 345 lies
// far beyond the curve's last point at 40, yet the dry matter stays 85,50. The moisture is its
// remainder to 100, here 14,50.
TEST_F(FeuchtebereichTest, LadenFuelltDieFelder) {
    wiegung(1, QStringLiteral("20160408"), 0,
            {{"FKalibrierung", weizen},
             {"MesswerteTM", messung},
             {"FMesswert", 345},
             {"FTemperatur", 21},
             {"FTM", 85.5}});
    h->liste().anzeigewiegungen();
    bereich().feuchtefelderLaden(wiegungLesen(datenbestand().datwiegungen->recordset()));
    EXPECT_EQ(bereich().kalibrierung()->text(), "  5 Weizen");
    EXPECT_EQ(bereich().messwerte()->text(), "08.04.2016   14:35   345");
    EXPECT_EQ(bereich().tm0()->text(), "85,50");
    EXPECT_EQ(bereich().trockenmasse()->text(), "85,50");
    EXPECT_EQ(bereich().feuchtigkeit()->text(), "14,50");
    // Curve and reading are remembered as loaded, so that merely passing through the fields
    // computes nothing. Loading also doesn't count as a change by the operator; the first key
    // typed does.
    EXPECT_EQ(bereich().stand().kalibrierungVorher, weizen);
    EXPECT_EQ(bereich().stand().messwertVorher, 345);
    EXPECT_FALSE(bereich().geaendert());
    QTest::keyClicks(bereich().temperatur(), "5");
    EXPECT_TRUE(bereich().geaendert());
}

// Produces pictures for a person to look at and checks nothing itself. It is skipped unless the
// environment variable names a folder.
TEST_F(FeuchtebereichTest, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    wiegung(1, QStringLiteral("20160408"), 0,
            {{"FKalibrierung", weizen},
             {"MesswerteTM", messung},
             {"FMesswert", 345},
             {"FTemperatur", 21},
             {"FTM", 85.5}});
    h->liste().anzeigewiegungen();
    bereich().feuchtefelderLaden(wiegungLesen(datenbestand().datwiegungen->recordset()));
    h->resize(1280, 900);
    h->show();
    h->tabwiegungen()->setTabEnabled(2, true);
    h->tabwiegungen()->setCurrentIndex(2);
    // The events are processed before the grab, so that the page just switched to has been laid
    // out when its picture is taken.
    QApplication::processEvents();
    h->tabwiegungen()->grab().save(QDir(ordner).filePath(QStringLiteral("feuchtigkeit.png")));
    h->tabwiegungen()->setCurrentIndex(0);
    QApplication::processEvents();
    h->tabwiegungen()->grab().save(QDir(ordner).filePath(QStringLiteral("wiegung_tm0.png")));
}

// The captions' column is as wide as the longest caption of the language shown: a long one moves
// the fields to the right instead of running under them.
TEST_F(FeuchtebereichTest, LangeBeschriftungSchiebtDieFelder) {
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    h->tabwiegungen()->setCurrentIndex(2);
    auto* beschriftung = h->findChild<QLabel*>(QStringLiteral("panTM"));
    ASSERT_NE(beschriftung, nullptr);
    beschriftung->setText(QStringLiteral("Trockenmassegehalt in Prozent"));
    QApplication::processEvents();
    // The end is reckoned from the label's left edge and the width of its text in its font, not
    // from the label's own width. A label squeezed too narrow would otherwise hide that the text
    // runs on under the fields.
    const int textende = beschriftung->mapTo(h, QPoint()).x() +
                         beschriftung->fontMetrics().horizontalAdvance(beschriftung->text());
    for (QWidget* feld : {static_cast<QWidget*>(bereich().kalibrierung()),
                          static_cast<QWidget*>(bereich().trockenmasse())})
        EXPECT_GT(feld->mapTo(h, QPoint()).x(), textende) << feld->objectName().toStdString();
}

// The reading picker shows a reading's whole text, the day of a two-digit date included.
TEST_F(FeuchtebereichTest, MessungZeigtIhrDatumGanz) {
    const int spaet = zeile(QStringLiteral("MesswerteTM"), {{"status", 0},
                                                            {"Datum", "20261213"},
                                                            {"Zeit", "235958"},
                                                            {"Messwert", 1999.5},
                                                            {"Temperatur", 21.5}});
    // The reading was added after SetUp had filled the data source, so it has to be read again
    // before the picker can show it.
    datenbestand().datMesswert->refresh();
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    h->tabwiegungen()->setCurrentIndex(2);
    ASSERT_TRUE(bereich().TextAnzeigeMesswert(spaet));
    QApplication::processEvents();
    // From here on the name stands for the line edit and hides the fixture's function that inserts
    // rows, which is why the reading is stored above.
    QLineEdit* zeile = bereich().messwerte()->lineEdit();
    EXPECT_EQ(zeile->text(), "13.12.2026   23:59   1999,5");
    // The text's width in the line's own font plus 4 pixels must fit into the line. A longer text
    // would be scrolled, and the first digits of the date would be out of sight.
    const int noetig = zeile->fontMetrics().horizontalAdvance(zeile->text()) + 4;
    EXPECT_LE(noetig, zeile->width()) << "the line shows the text from its first digit";
}

// The pane built alone on a page of its own, the window around it a fake: the flags, the weighing
// in the editor, the list's marks and where Enter goes on.
class FeuchtebereichAlleinTest : public Programmordner, public Fenstereingaben {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        sprachvariablen();
        sprache.entertaste = 1;
        meldung::skriptStarten();
        weizen = kalibrierungen::speichern({1, 5, QStringLiteral("Weizen"), QString()},
                                           {{Currency::ausGanzzahl(10), Currency::ausGanzzahl(10)},
                                            {Currency::ausGanzzahl(20), Currency::ausGanzzahl(30)},
                                            {Currency::ausGanzzahl(40), Currency::ausGanzzahl(50)}},
                                           {});
        datenbestand().datKalibrierung->setRecordSource(
            QStringLiteral("Select * from Kalibrierung order by nummer"));
        datenbestand().datKalibrierung->refresh();
        seite = std::make_unique<QWidget>();
        // The callbacks play the window: the first gives the loaded weighing, or null as long as
        // geladen is false, and the one for Enter counts its calls in zurListe. The marks are an
        // empty list and the bulk write does nothing, as these tests use neither.
        bereich = new Feuchtebereich(datenbestand(),
                                     {{{fokuspruefung, eingabefehler},
                                       [this] { return geladen ? &wiegung : nullptr; },
                                       [] { return QList<int>(); },
                                       [](const QString&, int, const std::function<bool()>&) {}},
                                      [this] { ++zurListe; },
                                      [] {}},
                                     seite.get());
        // The dry matter's row, which the window lays beside its assignment picker.
        (new QWidget(seite.get()))->setLayout(bereich->trockenmassezeile());
        setEingabefenster(seite.get());
        seite->resize(600, 400);
        seite->show();
        seite->activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(seite.get()));
    }
    void TearDown() override {
        // The page goes first and takes the pane with it, before the base class undoes its own
        // setup.
        seite.reset();
        Programmordner::TearDown();
    }

    // The pane works on these two flags and on the weighing below. They are declared before the
    // page, so they outlive it in whatever way the test ends, since members are destroyed in
    // reverse order.
    short fokuspruefung = 0;
    short eingabefehler = 0;
    bool geladen = false;
    Wiegungsanzeige wiegung;
    int zurListe = 0;
    std::unique_ptr<QWidget> seite;
    Feuchtebereich* bereich = nullptr;
    int weizen = 0;
};

// A curve typed by its name and left computes moisture and dry matter from the reading shown;
// Enter in the temperature goes on to the window's list.
TEST_F(FeuchtebereichAlleinTest, GetippteKurveRechnetFeuchteUndTrockenmasse) {
    // The reading is set without a focus change, so nothing is computed yet; the calculation comes
    // when the curve's field is left.
    bereich->messwert()->setText(QStringLiteral("15"));
    klick(bereich->kalibrierung());
    tippen(QStringLiteral("Weizen"));
    taste(Qt::Key_Tab);
    ereignisseAbarbeiten();
    EXPECT_EQ(eingabefehler, 0);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(bereich->kalibrierung()->text(), "  5 Weizen");
    EXPECT_EQ(bereich->feuchtigkeit()->text(), "20,00");
    EXPECT_EQ(bereich->tm0()->text(), "80,00");
    EXPECT_EQ(bereich->trockenmasse()->text(), "80,00");
    EXPECT_TRUE(bereich->geaendert());

    klick(bereich->temperatur());
    taste(Qt::Key_Return);
    // With the pane built alone, the counter is the sign that Enter in the temperature, where the
    // pane's own order ends, was handed on to the window once.
    EXPECT_EQ(zurListe, 1);
}

// A reading out of range is refused with the box's message and the focus back, unless the box
// shows it as the window's weighing was loaded.
TEST_F(FeuchtebereichAlleinTest, MesswertAusserhalbDesBereichs) {
    for (const bool wieGeladen : {false, true}) {
        geladen = wieGeladen;
        // The weighing holds 2001 in both rounds, but the pane sees it only in the second, when
        // geladen is true. There the typed text equals the loaded one, and an old value out of
        // range may stay, so that a stored weighing can be left without being mended.
        wiegung.eingaben.messwert = QStringLiteral("2001");
        Meldungsantworten meldungen;
        // An answer is queued only where a message is due. In the second round a box would find no
        // answer waiting and show up among the texts or the unexpected ones.
        if (!wieGeladen) meldungen.antworten(Qt::Key_Return);
        tippenUndVerlassen(bereich->messwert(), QStringLiteral("2001"));
        EXPECT_EQ(eingabefehler, wieGeladen ? 0 : 1) << wieGeladen;
        EXPECT_EQ(meldungen.texte(),
                  wieGeladen ? QStringList()
                             : QStringList(textladen("haupt", "txtMesswert", "fehler1") + "\n\n" +
                                           textladen("haupt", "txtMesswert", "fehler2")))
            << wieGeladen;
        EXPECT_EQ(meldungen.unerwartet(), 0);
        // After the refusal the focus is back in the reading; with the loaded value it has moved
        // on.
        EXPECT_EQ(QApplication::focusWidget() == bereich->messwert(), !wieGeladen) << wieGeladen;
    }
}
