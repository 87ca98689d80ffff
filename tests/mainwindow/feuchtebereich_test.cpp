#include "listenfixture.h"
#include "moisture/kalibrierungen.h"
#include "platform/werte.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/nachschlagefeld.h"
#include "platform/widgets/zahlenfeld.h"
#include "records/wiegungladen.h"
#include "support/echtzeit.h"
#include "support/eingabe.h"
#include "support/meldungsantworten.h"
#include "support/rahmendaten.h"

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
        eingebautezeilen = {};
        ListenTest::TearDown();
    }
    // The operator enters a box, types and leaves it.
    void eingeben(Zahlenfeld* feld, const QString& text, void (Haupt::*verlassen)()) {
        h->fokuspruefung = 1;
        feld->setText(text);
        (h->*verlassen)();
    }

    // The window shown and active on its moisture page, as the operator works on it.
    void feuchteseiteZeigen() {
        h->show();
        h->activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
        for (int seite = 0; seite < h->tabwiegungen->count(); ++seite)
            if (h->tabwiegungen->widget(seite)->isAncestorOf(h->txtTM0))
                h->tabwiegungen->setCurrentIndex(seite);
        ASSERT_TRUE(h->txtTM0->isVisible());
    }

    int weizen = 0;
    int messung = 0;
};

TEST_F(FeuchtebereichTest, AnzeigetexteDerKurveUndDerMessung) {
    EXPECT_TRUE(h->TextAnzeigeKalibrierung(weizen));
    EXPECT_EQ(h->cboKalibrierung->text(), "  5 Weizen");
    EXPECT_EQ(h->cboKalibrierung->tag(), QString::number(weizen));
    EXPECT_TRUE(h->TextAnzeigeMesswert(messung));
    EXPECT_EQ(h->cboMesswerte->text(), "08.04.2016   14:35   345");
    EXPECT_EQ(h->txtMesswert->text(), "345");
    EXPECT_EQ(h->txtTemperatur->text(), "21,5");
    EXPECT_TRUE(h->TextAnzeigeMesswert(eingebautezeilen.messwerttmleer));
    EXPECT_EQ(h->cboMesswerte->text(), "  0 nicht zugeordnet");
    EXPECT_EQ(h->txtMesswert->text(), "0");
    EXPECT_FALSE(h->TextAnzeigeKalibrierung(99999));
    EXPECT_EQ(h->cboKalibrierung->text(), "  5 Weizen");
}

TEST_F(FeuchtebereichTest, KurveVerlassenRechnetNeuOderMeldet) {
    h->TextAnzeigeKalibrierung(eingebautezeilen.kalibrierungaktiv);
    h->altekalibrierung = eingebautezeilen.kalibrierungaktiv;
    h->txtMesswert->setText(QStringLiteral("15"));
    h->txtTrockenmasse->setWert(0);

    // The display text left unchanged: found by number, same curve, nothing computed.
    h->fokuspruefung = 1;
    h->cboKalibrierung_LostFocus();
    EXPECT_EQ(h->txtFeuchtigkeit->text(), "");

    h->fokuspruefung = 1;
    h->cboKalibrierung->setText(QStringLiteral("Weizen"));
    h->cboKalibrierung_LostFocus();
    EXPECT_EQ(h->eingabefehler, 0);
    EXPECT_EQ(h->cboKalibrierung->text(), "  5 Weizen");
    EXPECT_EQ(h->txtFeuchtigkeit->text(), "20,00");
    EXPECT_EQ(h->txtTM0->text(), "80,00");
    EXPECT_EQ(h->txtTrockenmasse->text(), "80,00");
    EXPECT_EQ(h->altekalibrierung, weizen);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // 1234 looks for the curve 123, which does not exist.
    h->fokuspruefung = 1;
    h->cboKalibrierung->setText(QStringLiteral("1234"));
    h->cboKalibrierung_LostFocus();
    EXPECT_EQ(h->eingabefehler, 1);
    EXPECT_EQ(h->fokuspruefung, 0);
    EXPECT_EQ(h->cboKalibrierung->tag(), QString::number(weizen));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().last().text,
              textladen("frmeinst", "cboKalibrierung", "1") + "\n\n" +
                  textladen("frmeinst", "cboKalibrierung", "2"));
}

// A changed reading asks first when there is a dry matter; Nein, the default, keeps the values.
TEST_F(FeuchtebereichTest, GeaenderterMesswertFragtErst) {
    wiegung(1, QStringLiteral("20160408"), 0,
            {{"FKalibrierung", weizen}, {"FMesswert", 15}, {"FTM", 80}});
    h->liste().anzeigewiegungen();
    h->feuchtefelderLaden(wiegungLesen(datenbestand().datwiegungen->recordset()));
    ASSERT_EQ(h->txtTM0->text(), "80,00");
    feuchteseiteZeigen();
    Meldungsantworten meldungen;
    meldungen.antworten(Qt::Key_Return);
    tippenUndVerlassen(h->txtMesswert, QStringLiteral("30"));
    ASSERT_EQ(meldungen.texte().size(), 1);
    EXPECT_EQ(meldungen.texte().last(), textladen("haupt", "txtMesswert", "frage"));
    EXPECT_EQ(h->txtTM0->text(), "80,00");
    EXPECT_EQ(h->altermesswert, 30);
    meldungen.antworten(jaTaste());
    tippenUndVerlassen(h->txtMesswert, QStringLiteral("40"));
    EXPECT_EQ(h->txtTM0->text(), "50,00");
    EXPECT_EQ(meldungen.texte().size(), 2);
    EXPECT_EQ(meldungen.unerwartet(), 0);
}

TEST_F(FeuchtebereichTest, BereicheDerWertfelder) {
    const struct {
        Zahlenfeld* feld;
        void (Haupt::*verlassen)();
        const char* text;
        bool gueltig;
    } faelle[] = {
        {h->txtMesswert, &Haupt::txtMesswert_LostFocus, "2000", true},
        {h->txtMesswert, &Haupt::txtMesswert_LostFocus, "2001", false},
        {h->txtMesswert, &Haupt::txtMesswert_LostFocus, "-1", false},
        {h->txtTemperatur, &Haupt::txtTemperatur_LostFocus, "-99,9", true},
        {h->txtTemperatur, &Haupt::txtTemperatur_LostFocus, "99,9", true},
        {h->txtTemperatur, &Haupt::txtTemperatur_LostFocus, "100", false},
        {h->txtTrockenmasse, &Haupt::txtTrockenmasse_LostFocus, "100", true},
        {h->txtTrockenmasse, &Haupt::txtTrockenmasse_LostFocus, "100,01", false},
        {h->txtTM0, &Haupt::txtTM0_LostFocus, "100,01", false},
    };
    for (const auto& fall : faelle) {
        h->altermesswert = 2000;
        h->txtTrockenmasse->setText(QStringLiteral("0"));
        const qsizetype vorher = meldung::aufgezeichnet().size();
        eingeben(fall.feld, QString::fromLatin1(fall.text), fall.verlassen);
        EXPECT_EQ(h->eingabefehler, fall.gueltig ? 0 : 1) << fall.text;
        EXPECT_EQ(meldung::aufgezeichnet().size(), vorher + (fall.gueltig ? 0 : 1)) << fall.text;
    }
    // After a refusal the next field left is not checked, only re-armed.
    const qsizetype vorher = meldung::aufgezeichnet().size();
    h->txtTemperatur->setText(QStringLiteral("500"));
    h->txtTemperatur_LostFocus();
    EXPECT_EQ(meldung::aufgezeichnet().size(), vorher);
    EXPECT_EQ(h->fokuspruefung, 1);
}

TEST_F(FeuchtebereichTest, EineTasteInTM0LoestDieWiegungVonIhrerMessung) {
    h->TextAnzeigeKalibrierung(weizen);
    h->TextAnzeigeMesswert(messung);
    QTest::keyClick(h->txtTM0, Qt::Key_7);
    EXPECT_EQ(h->cboKalibrierung->tag(), QString::number(eingebautezeilen.kalibrierungaktiv));
    EXPECT_EQ(h->cboMesswerte->text(), "  0 nicht zugeordnet");
    EXPECT_EQ(h->txtMesswert->text(), "0");
    EXPECT_EQ(h->txtTemperatur->text(), "0");
    EXPECT_EQ(h->altekalibrierung, eingebautezeilen.kalibrierungaktiv);
    EXPECT_EQ(h->altermesswert, 0);
    EXPECT_EQ(h->txtTM0->text(), "7");
    EXPECT_TRUE(h->feuchtegeaendert);
    Wiegungseingaben eingaben;
    h->feuchteeingaben(eingaben);
    // The number as the save reads it: decimal comma, no grouping.
    EXPECT_EQ(eingaben.trockenmasse, "7,00");
    EXPECT_EQ(eingaben.messwerttm.toInt(), eingebautezeilen.messwerttmleer);
}

TEST_F(FeuchtebereichTest, RechtsklickSchreibtDieTrockenmasseInDieMarkiertenWiegungen) {
    for (int n = 1; n <= 5; ++n)
        wiegung(n, QStringLiteral("20160408"), 0,
                rahmendaten::mitNettogewicht({}, n == 1 ? 12340 : 1000));
    h->liste().anzeigewiegungen();
    feuchteseiteZeigen();
    Meldungsantworten meldungen;
    h->txtTM0->setText(QStringLiteral("35"));
    QTest::mouseClick(h->txtTM0, Qt::RightButton); // nothing marked: the save does it
    EXPECT_TRUE(meldungen.texte().isEmpty());
    for (int zeile : {1, 2, 3})
        h->liste().grdwiegungen()->selectionModel()->select(
            h->liste().grdwiegungen()->model()->index(zeile, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->txtTM0, Qt::RightButton);
    ereignisseAbarbeiten();
    ASSERT_EQ(meldungen.texte().size(), 1);
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_TRUE(meldungen.texte().last().contains(QStringLiteral(" 4 ")));
    EXPECT_EQ(CCur(wert(QStringLiteral("select NettoTM from Wiegungen where nummer = 1"))),
              Currency::ausGanzzahl(4319));
    EXPECT_EQ(anzahl(QStringLiteral("Wiegungen"), QStringLiteral("FTM = 35")), 4);
}

TEST_F(FeuchtebereichTest, LadenFuelltDieFelder) {
    wiegung(1, QStringLiteral("20160408"), 0,
            {{"FKalibrierung", weizen},
             {"MesswerteTM", messung},
             {"FMesswert", 345},
             {"FTemperatur", 21},
             {"FTM", 85.5}});
    h->liste().anzeigewiegungen();
    h->feuchtefelderLaden(wiegungLesen(datenbestand().datwiegungen->recordset()));
    EXPECT_EQ(h->cboKalibrierung->text(), "  5 Weizen");
    EXPECT_EQ(h->cboMesswerte->text(), "08.04.2016   14:35   345");
    EXPECT_EQ(h->txtTM0->text(), "85,50");
    EXPECT_EQ(h->txtTrockenmasse->text(), "85,50");
    EXPECT_EQ(h->txtFeuchtigkeit->text(), "14,50");
    EXPECT_EQ(h->altekalibrierung, weizen);
    EXPECT_EQ(h->altermesswert, 345);
    EXPECT_FALSE(h->feuchtegeaendert);
    QTest::keyClicks(h->txtTemperatur, "5");
    EXPECT_TRUE(h->feuchtegeaendert);
}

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
    h->feuchtefelderLaden(wiegungLesen(datenbestand().datwiegungen->recordset()));
    h->resize(1280, 900);
    h->show();
    h->tabwiegungen->setTabEnabled(2, true);
    h->tabwiegungen->setCurrentIndex(2);
    QApplication::processEvents();
    h->tabwiegungen->grab().save(QDir(ordner).filePath(QStringLiteral("feuchtigkeit.png")));
    h->tabwiegungen->setCurrentIndex(0);
    QApplication::processEvents();
    h->tabwiegungen->grab().save(QDir(ordner).filePath(QStringLiteral("wiegung_tm0.png")));
}

// The captions' column is as wide as the longest caption of the language shown: a long one moves
// the fields to the right instead of running under them.
TEST_F(FeuchtebereichTest, LangeBeschriftungSchiebtDieFelder) {
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    h->tabwiegungen->setCurrentIndex(2);
    auto* beschriftung = h->findChild<QLabel*>(QStringLiteral("panTM"));
    ASSERT_NE(beschriftung, nullptr);
    beschriftung->setText(QStringLiteral("Trockenmassegehalt in Prozent"));
    QApplication::processEvents();
    const int textende = beschriftung->mapTo(h, QPoint()).x() +
                         beschriftung->fontMetrics().horizontalAdvance(beschriftung->text());
    for (QWidget* feld :
         {static_cast<QWidget*>(h->cboKalibrierung), static_cast<QWidget*>(h->txtTrockenmasse)})
        EXPECT_GT(feld->mapTo(h, QPoint()).x(), textende) << feld->objectName().toStdString();
}

// The reading picker shows a reading's whole text, the day of a two-digit date included.
TEST_F(FeuchtebereichTest, MessungZeigtIhrDatumGanz) {
    const int spaet = zeile(QStringLiteral("MesswerteTM"), {{"status", 0},
                                                            {"Datum", "20261213"},
                                                            {"Zeit", "235958"},
                                                            {"Messwert", 1999.5},
                                                            {"Temperatur", 21.5}});
    datenbestand().datMesswert->refresh();
    h->show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(h));
    h->tabwiegungen->setCurrentIndex(2);
    ASSERT_TRUE(h->TextAnzeigeMesswert(spaet));
    QApplication::processEvents();
    QLineEdit* zeile = h->cboMesswerte->lineEdit();
    EXPECT_EQ(zeile->text(), "13.12.2026   23:59   1999,5");
    const int noetig = zeile->fontMetrics().horizontalAdvance(zeile->text()) + 4;
    EXPECT_LE(noetig, zeile->width()) << "the line shows the text from its first digit";
}
