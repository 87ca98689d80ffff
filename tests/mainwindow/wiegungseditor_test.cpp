#include "betriebsartwahl.h"
#include "listenfixture.h"

#include "mainwindow/befehlsleiste.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/bilder.h"
#include "mainwindow/feuchtebereich.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "platform/datenbank.h"
#include "platform/programmstart.h"
#include "platform/uhr.h"
#include "platform/zeilenspeicher.h"
#include "records/wiegungsbilder.h"
#include "support/bildschirm.h"
#include "support/meldungsantworten.h"
#include "widgets/datengitter.h"
#include "widgets/drucker.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

class WiegungseditorTest : public ListenTest {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        h->liste().filterbedingungSetzen(QStringLiteral("1 = 1"));
    }
    // The list by number, standing on its first row, which the editor shows.
    void zeigen() {
        datenbestand().datwiegungen->setRecordSource(
            QStringLiteral("select * from Wiegungen order by nummer"));
        datenbestand().datwiegungen->refresh();
    }
    void zeileWaehlen(int zeile) {
        h->liste().grdwiegungen()->setCurrentIndex(
            h->liste().grdwiegungen()->model()->index(zeile, 1));
    }
    void markieren(int zeile) {
        h->liste().grdwiegungen()->selectionModel()->select(
            h->liste().grdwiegungen()->model()->index(zeile, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QVariant spalte(int lnummer, const char* name) const {
        return wert(QStringLiteral("select [%1] from Wiegungen where lnummer = ?")
                        .arg(QString::fromLatin1(name)),
                    {lnummer});
    }
    int aktuelleNummer() const {
        return datenbestand().datwiegungen->recordset().field("nummer").toInt();
    }
    // A write of another program on the main database, and the program's next look for one.
    void fremdSchreiben(const QString& sql) {
        {
            QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            verbindung.setDatabaseName(mdb());
            ASSERT_TRUE(verbindung.open());
            QSqlQuery(verbindung).exec(sql);
            verbindung.close();
        }
        QSqlDatabase::removeDatabase("fremd");
        Zeilenspeicher::alleFremdenPruefen();
        ereignisseAbarbeiten(); // and the answer to a question it opens
    }
    void tippen(QWidget* feld, const QString& text) {
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
    }
};

const QString geaendertFrage = QStringLiteral("Diese Wiegung wurde inzwischen an anderer Stelle");

// A write asks only when it gave a field the operator typed in another value than his; every
// other write shows what is stored and keeps what he typed, compared by value.
TEST_F(WiegungseditorTest, EineSchreibungFragtNurBeiEinemGetipptenFeld) {
    const int a = wiegung(1, "20160408", 0,
                          {{"Anmerkung", "alt"},
                           {"Gesamtgewicht", 21556},
                           {"leergewichtverwenden", 1},
                           {"fahrzeug1leergewicht", 4000}});
    h->show();
    zeigen();
    Meldungsantworten meldungen;
    tippen(h->picker().txtfahrzeuggewicht1(), "4000");
    tippen(h->editor().txtanmerkung(), "getippt");

    fremdSchreiben(QStringLiteral("UPDATE Wiegungen SET Gesamtgewicht = 21550, Ok = 1"));
    EXPECT_EQ(meldungen.texte(), QStringList());
    EXPECT_EQ(h->editor().txtgewicht1()->text(), "21.550");
    EXPECT_TRUE(h->picker().chkok()->isChecked());
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "getippt");
    // Typed as stored, the tare is no entry of the operator's: it follows the row.
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "4.000");

    meldungen.antworten(Qt::Key_Return);
    fremdSchreiben(
        QStringLiteral("UPDATE Wiegungen SET Anmerkung = 'fremd', Gesamtgewicht = 21560"));
    ASSERT_EQ(meldungen.texte().size(), 1);
    EXPECT_TRUE(meldungen.texte().front().startsWith(geaendertFrage));
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "getippt");
    EXPECT_EQ(h->editor().txtgewicht1()->text(), "21.560");

    meldungen.antworten(jaTaste());
    fremdSchreiben(QStringLiteral("UPDATE Wiegungen SET Anmerkung = 'nochmal'"));
    ASSERT_EQ(meldungen.texte().size(), 2);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "nochmal");
    EXPECT_EQ(spalte(a, "Gesamtgewicht").toDouble(), 21560);
    EXPECT_EQ(meldungen.unerwartet(), 0);
}

// The dry matter written into the marked weighings by the right button is the window's own write:
// it asks nothing about the remark typed meanwhile. A value the box refuses is not written.
TEST_F(WiegungseditorTest, TrockenmasseDerMarkiertenIstEigeneSchreibungUndGeprueft) {
    const int a = wiegung(1, "20160408", 0, {{"FTM", 10}});
    const int b = wiegung(2, "20160408", 0, {{"FTM", 10}});
    h->show();
    zeigen();
    markieren(1);
    Meldungsantworten meldungen;
    tippen(h->editor().txtanmerkung(), "getippt");
    tippen(h->feuchte().tm0(), "150");
    meldungen.antworten(Qt::Key_Return);
    QTest::mouseClick(h->feuchte().tm0(), Qt::RightButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(meldungen.texte().size(), 1);
    EXPECT_FALSE(meldungen.texte().front().startsWith(geaendertFrage));
    EXPECT_EQ(spalte(b, "FTM").toDouble(), 10);

    tippen(h->feuchte().tm0(), "18,25");
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->feuchte().tm0(), Qt::RightButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(meldungen.texte().size(), 2);
    for (const int wiegung : {a, b})
        EXPECT_EQ(spalte(wiegung, "FTM").toDouble(), 18.25);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "getippt");
    EXPECT_TRUE(h->editor().speichernwiegungen());
    EXPECT_EQ(spalte(a, "FTM").toDouble(), 18.25);
    EXPECT_EQ(spalte(a, "Anmerkung").toString(), "getippt");
    EXPECT_EQ(meldungen.unerwartet(), 0);
}

TEST_F(WiegungseditorTest, LadenFuelltDenEditor) {
    ASSERT_TRUE(QDir(ordner()).mkpath(QStringLiteral("bilder")));
    einstellungen.bildpfad = datei("bilder");
    for (int bild = 1; bild <= 3; ++bild)
        dateiSchreiben(QStringLiteral("bilder/") + bildname(42, bild), "BM");
    dateiSchreiben(QStringLiteral("bilder/") + bildname(142, 1), "BM");
    wiegung(42, "20160408", 1,
            {{"zeit", "093005"},
             {"Gesamtgewicht", 12345},
             {"fahrzeug1leergewicht", 1250},
             {"fahrzeug2leergewicht", 800},
             {"leergewichtverwenden", 0},
             {"FTM", 85.5},
             {"Anmerkung", "Mais"}});
    wiegung(43, "20160408", 0, {{"FTM", 0}});
    zeigen();

    EXPECT_EQ(h->editor().richtung(), "rechts");
    EXPECT_EQ(h->editor().txtnummer()->text(), "42");
    EXPECT_EQ(h->editor().txtdatum()->text(), "08.04.2016");
    EXPECT_EQ(h->editor().txtzeit()->text(), "09:30:05");
    EXPECT_EQ(h->editor().txtgewicht1()->text(), "12.345");
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "Mais");
    EXPECT_EQ(h->voreinstellungen().FraZuordnung()->title(),
              textladen("haupt", "frazuordnung", "caption") + " 42");
    EXPECT_EQ(h->picker().cboartikel()->tag(), "1");
    EXPECT_EQ(h->picker().txtleergewichtsumme()->text(), "2.050");
    EXPECT_FALSE(h->picker().chkleergewicht()->isChecked());
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->palette().color(QPalette::Text),
              h->picker().txtfahrzeuggewicht1()->palette().color(QPalette::Base))
        << "the tares are there but cannot be seen";
    EXPECT_EQ(h->bilder().bilderanzahl(), 3);
    EXPECT_EQ(h->bilder().hsb1()->minimum(), 1);
    EXPECT_EQ(h->bilder().hsb1()->maximum(), 3);
    EXPECT_EQ(h->bilder().hsb1()->value(), 1);
    EXPECT_EQ(h->feuchte().feuchtigkeit()->text(), "14,50");

    zeileWaehlen(1);
    EXPECT_EQ(h->editor().richtung(), "links");
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "");
    EXPECT_EQ(h->bilder().bilderanzahl(), 0);
    EXPECT_EQ(h->bilder().hsb1()->maximum(), 1);
    EXPECT_EQ(h->feuchte().feuchtigkeit()->text(), "0");
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// Leaving a weighing saves what the editor shows of it; a weighing whose columns hold nothing,
// or whose article is gone, takes nothing of the weighing shown before.
TEST_F(WiegungseditorTest, NichtsVonDerVorigenWiegung) {
    const int artikel = zeile("Artikel", {{"nummer", 3}, {"Aktiv", 1}, {"bezeichnung", "Weizen"}});
    const int a = wiegung(1, "20160408", 0,
                          {{"Ok", 1},
                           {"FTM", 50},
                           {"fahrzeug1leergewicht", 1250},
                           {"leergewichtverwenden", 1},
                           {"Gesamtgewicht", 10000},
                           {"artikel", artikel}});
    const int b = wiegung(2, "20160408", 0,
                          {{"Ok", QVariant()},
                           {"FTM", QVariant()},
                           {"fahrzeug1leergewicht", QVariant()},
                           {"leergewichtverwenden", QVariant()},
                           {"artikel", 999}});
    zeigen();
    EXPECT_EQ(h->picker().cboartikel()->text(), "  3 Weizen");
    zeileWaehlen(1);
    EXPECT_EQ(h->picker().cboartikel()->text(), "");
    EXPECT_FALSE(h->picker().chkok()->isChecked());
    zeileWaehlen(0);
    ASSERT_EQ(aktuelleNummer(), 1);
    // Left without an edit, neither weighing was written: nothing of the other one came over.
    for (const char* name : {"Ok", "FTM", "fahrzeug1leergewicht"})
        EXPECT_TRUE(spalte(b, name).isNull()) << name;
    // The tare total follows the row's own tares, none used: not the other weighing's 1,250.
    EXPECT_EQ(spalte(b, "leergewicht").toDouble(), 0);
    EXPECT_EQ(spalte(b, "artikel").toInt(), 999) << "a reference whose row is gone stays";
    EXPECT_TRUE(spalte(b, "artikelbezeichnung").isNull());
    EXPECT_EQ(spalte(a, "fahrzeug1leergewicht").toDouble(), 1250);
    EXPECT_EQ(spalte(a, "FTM").toDouble(), 50);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// A save that meets another program's lock keeps the list on its row with the edits, without a
// box: it waits for the file, and once the file is free it stores them and the held move goes on.
TEST_F(WiegungseditorTest, GesperrteDatenbankBehaeltZeileUndEingaben) {
    const int a = wiegung(1, "20160408", 0);
    wiegung(2, "20160408", 0);
    zeigen();
    h->editor().txtanmerkung()->setText("neu");
    {
        const db::SperreImEigenenFaden eigen;
        QSqlDatabase andere = QSqlDatabase::addDatabase("QSQLITE", "andere");
        andere.setDatabaseName(mdb());
        ASSERT_TRUE(andere.open());
        QSqlQuery(andere).exec("BEGIN EXCLUSIVE");
        QSqlQuery(andere).exec("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE 0 = 1");
        zeileWaehlen(1);
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
        EXPECT_TRUE(h->editor().speichernWartet());
        EXPECT_EQ(aktuelleNummer(), 1);
        EXPECT_EQ(h->liste().grdwiegungen()->currentIndex().row(), 0);
        EXPECT_EQ(h->editor().txtanmerkung()->text(), "neu");
        QSqlQuery(andere).exec("ROLLBACK");
        andere.close();
    }
    QSqlDatabase::removeDatabase("andere");
    uhr::vorstellen(1000);
    EXPECT_FALSE(h->editor().speichernWartet());
    EXPECT_EQ(aktuelleNummer(), 2);
    EXPECT_EQ(spalte(a, "Anmerkung").toString(), "neu");
}

TEST_F(WiegungseditorTest, RichtungUndAnmerkungFuerDieMarkierten) {
    QList<int> w;
    for (int nummer = 1; nummer <= 4; ++nummer)
        w << wiegung(nummer, "20160408", 0, {{"Anmerkung", "alt"}});
    h->show();
    zeigen();
    Meldungsantworten meldungen;
    // Only the current weighing: nothing, not even for it.
    tippen(h->editor().txtanmerkung(), "  x");
    QTest::mouseClick(h->editor().txtanmerkung(), Qt::RightButton);
    markieren(0);
    QTest::mouseClick(h->editor().txtanmerkung(), Qt::RightButton);
    EXPECT_TRUE(meldungen.texte().isEmpty());
    EXPECT_EQ(spalte(w[0], "Anmerkung").toString(), "alt");

    markieren(2);
    markieren(1);
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->editor().txtanmerkung(), Qt::RightButton);
    ereignisseAbarbeiten();
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().front().text,
              textladen("haupt", "mehrfachspeichern", "anmerkung1") + " 3 " +
                  textladen("haupt", "mehrfachspeichern", "anmerkung2"));
    EXPECT_EQ(meldung::aufgezeichnet().front().flags,
              meldung::YesNo | meldung::Question | meldung::DefaultButton2);
    for (int i : {0, 1, 2})
        EXPECT_EQ(spalte(w[i], "Anmerkung").toString(), "  x") << i;
    EXPECT_EQ(spalte(w[3], "Anmerkung").toString(), "alt");

    // The direction as the button shows it; a left click turns the editor's alone, Nein writes
    // nothing.
    QTest::mouseClick(h->editor().cmdrichtung(), Qt::LeftButton);
    EXPECT_EQ(h->editor().richtung(), "rechts");
    EXPECT_EQ(meldungen.texte().size(), 1);
    EXPECT_EQ(spalte(w[1], "Richtung").toInt(), 0);
    meldungen.antworten(Qt::Key_Return); // Nein is the default
    QTest::mouseClick(h->editor().cmdrichtung(), Qt::RightButton);
    ereignisseAbarbeiten();
    ASSERT_EQ(meldungen.texte().size(), 2);
    EXPECT_EQ(spalte(w[1], "Richtung").toInt(), 0);
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->editor().cmdrichtung(), Qt::RightButton);
    ereignisseAbarbeiten();
    for (int i : {0, 1, 2})
        EXPECT_EQ(spalte(w[i], "Richtung").toInt(), 1) << i;
    EXPECT_EQ(spalte(w[3], "Richtung").toInt(), 0);
    QTest::mouseClick(h->editor().cmdrichtung(), Qt::LeftButton);
    EXPECT_EQ(h->editor().richtung(), "links");
    EXPECT_EQ(meldungen.unerwartet(), 0);
}

// The operator edits a tare and turns the direction in the editor, leaves the weighing with the
// arrow key, then gives the next one an article and a remark and leaves it too: the list's cells
// and its sum line show what was saved, also after clicking through the rows and after the program
// ended.
TEST_F(WiegungseditorTest, AnEditorSaveShowsInTheListAndItsSumLine) {
    const int mais = zeile("Artikel", {{"nummer", 6}, {"Aktiv", 1}, {"bezeichnung", "Mais"}});
    h->picker().pickerlistenLesen();
    QList<int> w;
    for (int nummer = 1; nummer <= 3; ++nummer)
        w << wiegung(nummer, "20160408", 0,
                     {{"Gesamtgewicht", 10000 * nummer},
                      {"fahrzeug1leergewicht", 2000},
                      {"leergewichtverwenden", 1},
                      {"Leergewicht", 2000},
                      {"Nettogewicht", 10000 * nummer - 2000},
                      {"FTM", 50},
                      {"NettoTM", (10000 * nummer - 2000) / 2},
                      {"Anmerkung", "alt"}});
    h->show();
    zeigen();
    // On its round button: the rest of its width takes no click.
    QTest::mouseClick(h->wiege().optbearbeiten(), Qt::LeftButton, {},
                      QPoint(8, h->wiege().optbearbeiten()->height() / 2));
    ASSERT_TRUE(h->wiege().optbearbeiten()->isChecked());
    zeileKlicken(0);
    QTableView* liste = h->liste().grdwiegungen()->tabelle();
    const auto tippen = [](QLineEdit* feld, const QString& text) {
        QTest::mouseClick(feld, Qt::LeftButton);
        feld->selectAll();
        QTest::keyClicks(feld, text);
    };
    // Leaves the row with the arrow key from the list, which a click on its current row focuses.
    const auto verlassen = [&](Qt::Key taste) {
        zeileKlicken(h->liste().grdwiegungen()->currentIndex().row());
        QTest::keyClick(liste, taste);
        QCoreApplication::processEvents();
    };
    const auto zelle = [&](int zeile, int spalte) {
        return h->liste().grdwiegungen()->model()->index(zeile, spalte).data().toString();
    };

    tippen(h->picker().txtfahrzeuggewicht1(), "7000");
    QTest::mouseClick(h->editor().cmdrichtung(), Qt::LeftButton);
    verlassen(Qt::Key_Down);
    ASSERT_EQ(aktuelleNummer(), 2);
    tippen(h->picker().cboartikel()->lineEdit(), "6");
    tippen(h->editor().txtanmerkung(), "Neu");
    verlassen(Qt::Key_Up);
    ASSERT_EQ(aktuelleNummer(), 1);

    const auto gespeichert = [&](const char* wann) {
        EXPECT_EQ(spalte(w[0], "Leergewicht").toDouble(), 7000) << wann;
        EXPECT_EQ(spalte(w[0], "Nettogewicht").toDouble(), 3000) << wann;
        EXPECT_EQ(spalte(w[0], "NettoTM").toDouble(), 1500) << wann;
        EXPECT_EQ(spalte(w[0], "Richtung").toInt(), 1) << wann;
        EXPECT_EQ(spalte(w[1], "Anmerkung").toString(), "Neu") << wann;
        EXPECT_EQ(spalte(w[1], "artikel").toInt(), mais) << wann;
        EXPECT_EQ(spalte(w[1], "artikelbezeichnung").toString(), "Mais") << wann;
        EXPECT_EQ(spalte(w[1], "Leergewicht").toDouble(), 2000) << wann;
        EXPECT_EQ(spalte(w[2], "Anmerkung").toString(), "alt") << wann;
    };
    const auto gezeigt = [&](const char* wann) {
        gespeichert(wann);
        EXPECT_EQ(zelle(0, 12), "7.000") << wann;
        EXPECT_EQ(zelle(0, 14), "3.000") << wann;
        EXPECT_EQ(zelle(0, 16), "1.500") << wann;
        EXPECT_EQ(h->liste()
                      .grdwiegungen()
                      ->model()
                      ->index(0, 0)
                      .data(Qt::DecorationRole)
                      .value<QPixmap>()
                      .toImage(),
                  richtungspfeil(false).toImage())
            << wann;
        EXPECT_EQ(zelle(1, 17), "Neu") << wann;
        EXPECT_EQ(zelle(1, 4), "Mais") << wann;
        EXPECT_EQ(zelle(2, 17), "alt") << wann;
        EXPECT_EQ(h->liste().grdwiegungen()->fusszeile(12), "11.000\n3.667") << wann;
        EXPECT_EQ(h->liste().grdwiegungen()->fusszeile(14), "49.000\n16.333") << wann;
        EXPECT_EQ(h->liste().grdwiegungen()->fusszeile(16), "24.500\n8.167") << wann;
        EXPECT_TRUE(zeigtDenStand(h->liste().grdwiegungen())) << wann;
    };
    gezeigt("saved");
    EXPECT_EQ(h->picker().txtleergewichtsumme()->text(), "7.000");
    for (int z : {2, 1, 0}) {
        zeileKlicken(z);
        EXPECT_EQ(h->editor().txtanmerkung()->text(), z == 1 ? "Neu" : "alt") << z;
        EXPECT_EQ(h->picker().cboartikel()->text().contains("Mais"), z == 1) << z;
    }
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "7.000");
    EXPECT_EQ(h->editor().richtung(), "rechts");
    gezeigt("clicked through");
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_TRUE(h->close());
    gespeichert("closed");
}

// The operator clicks through the weighings, marks two, hands them a remark and the direction
// with the right button and clicks through them again: the editor shows what was written, and
// leaving a row writes nothing back, also when the program ends.
TEST_F(WiegungseditorTest, MarkedRemarkAndDirectionSurviveClickingThrough) {
    QList<int> w;
    for (int nummer = 1; nummer <= 3; ++nummer)
        w << wiegung(nummer, "20160408", 0, {{"Anmerkung", "Sammel"}});
    h->show();
    zeigen();
    for (int z : {1, 2, 0})
        zeileKlicken(z);
    zeileKlicken(1, Qt::ControlModifier);

    QTest::mouseClick(h->editor().txtanmerkung(), Qt::LeftButton);
    h->editor().txtanmerkung()->selectAll();
    QTest::keyClicks(h->editor().txtanmerkung(), "Neu X");
    Meldungsantworten meldungen;
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->editor().txtanmerkung(), Qt::RightButton);
    ereignisseAbarbeiten();
    QTest::mouseClick(h->editor().cmdrichtung(), Qt::LeftButton);
    ASSERT_EQ(h->editor().richtung(), "rechts");
    meldungen.antworten(jaTaste());
    QTest::mouseClick(h->editor().cmdrichtung(), Qt::RightButton);
    ereignisseAbarbeiten();
    EXPECT_EQ(meldungen.texte().size(), 2);
    EXPECT_EQ(meldungen.unerwartet(), 0);

    const auto geschrieben = [&](const char* wann) {
        for (int i : {0, 1}) {
            EXPECT_EQ(spalte(w[i], "Anmerkung").toString(), "Neu X") << wann << i;
            EXPECT_EQ(spalte(w[i], "Richtung").toInt(), 1) << wann << i;
        }
        EXPECT_EQ(spalte(w[2], "Anmerkung").toString(), "Sammel") << wann;
        EXPECT_EQ(spalte(w[2], "Richtung").toInt(), 0) << wann;
    };
    geschrieben("written");
    for (int z : {1, 0, 2, 1}) {
        zeileKlicken(z);
        EXPECT_EQ(aktuelleNummer(), z + 1);
        EXPECT_EQ(h->editor().txtanmerkung()->text(), z == 2 ? "Sammel" : "Neu X") << z;
        EXPECT_EQ(h->editor().richtung(), z == 2 ? "links" : "rechts") << z;
    }
    geschrieben("clicked through");
    EXPECT_TRUE(h->close());
    geschrieben("closed");
}

// A write by another connection reaches the editor: it shows the new row at once when nothing is
// typed, and asks before dropping what the operator typed; its own save asks nothing.
TEST_F(WiegungseditorTest, FremdeSchreibungZeigtSichUndFragtVorDemVerwerfen) {
    const int a = wiegung(1, "20160408", 0, {{"Anmerkung", "alt"}});
    h->show();
    zeigen();
    const auto fremd = [&](const char* text) {
        QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
        verbindung.setDatabaseName(mdb());
        ASSERT_TRUE(verbindung.open());
        QSqlQuery(verbindung)
            .exec(QStringLiteral("UPDATE Wiegungen SET Anmerkung = '%1' WHERE "
                                 "Lnummer = %2")
                      .arg(QString::fromLatin1(text))
                      .arg(a));
        verbindung.close();
        verbindung = {};
        QSqlDatabase::removeDatabase("fremd");
        Zeilenspeicher::alleFremdenPruefen();
        ereignisseAbarbeiten(); // and the answer to a question it opens
    };
    Meldungsantworten meldungen;
    fremd("von draussen");
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "von draussen");
    EXPECT_TRUE(meldungen.texte().isEmpty());

    tippen(h->editor().txtanmerkung(), "getippt");
    meldungen.antworten(Qt::Key_Return); // Nein, the default, keeps what he typed
    fremd("zweimal");
    ASSERT_EQ(meldungen.texte().size(), 1);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "getippt");
    meldungen.antworten(jaTaste());
    fremd("dreimal");
    ASSERT_EQ(meldungen.texte().size(), 2);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "dreimal");

    tippen(h->editor().txtanmerkung(), "gespeichert");
    EXPECT_TRUE(h->editor().speichernwiegungen());
    ereignisseAbarbeiten();
    EXPECT_EQ(meldungen.texte().size(), 2);
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "gespeichert");
    EXPECT_EQ(spalte(a, "Anmerkung").toString(), "gespeichert");
}

// On a shown window a field that fails its check keeps the list on the row, without a save.
TEST_F(WiegungseditorTest, FehlgeschlagenePruefungBleibtAufDerZeile) {
    const int a = wiegung(1, "20160408", 0);
    wiegung(2, "20160408", 0);
    h->show();
    zeigen();
    h->pruefflags().fokuspruefung = 1;
    // Typed, not shown by the program: a stored row that is gone would be kept.
    QTest::keyClicks(h->picker().cboschlag(), "99 Wiese");
    if (h->picker().cboschlag()->view()->isVisible())
        QTest::keyClick(h->picker().cboschlag()->view(), Qt::Key_Escape);
    h->editor().txtanmerkung()->setText("neu");
    zeileWaehlen(1);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().front().titel, sprache.titeleingabefehler);
    EXPECT_EQ(aktuelleNummer(), 1);
    EXPECT_EQ(h->pruefflags().eingabefehler, 1);
    EXPECT_TRUE(spalte(a, "Anmerkung").isNull());
}

// The moisture meter writes its reading into the weighing shown: leaving it, the editor's save
// keeps the meter's values, which the operator did not touch.
TEST_F(WiegungseditorTest, UnveraenderteFeuchteUeberschreibtDasMessgeraetNicht) {
    const int a = wiegung(1, "20160408", 0);
    wiegung(2, "20160408", 0);
    zeigen();
    {
        QSqlDatabase messgeraet = QSqlDatabase::addDatabase("QSQLITE", "messgeraet");
        messgeraet.setDatabaseName(mdb());
        ASSERT_TRUE(messgeraet.open());
        EXPECT_TRUE(
            QSqlQuery(messgeraet)
                .exec(QStringLiteral(
                          "UPDATE Wiegungen SET FTM = 80, FMesswert = 300, FTemperatur = 25 "
                          "WHERE lnummer = %1")
                          .arg(a)));
        messgeraet.close();
    }
    QSqlDatabase::removeDatabase("messgeraet");
    h->editor().txtanmerkung()->setText("neu");
    zeileWaehlen(1);
    EXPECT_EQ(spalte(a, "Anmerkung").toString(), "neu");
    EXPECT_EQ(spalte(a, "FTM").toDouble(), 80);
    EXPECT_EQ(spalte(a, "FMesswert").toDouble(), 300);
    EXPECT_EQ(spalte(a, "FTemperatur").toDouble(), 25);
}

// While a backup or restore has pointed the views elsewhere, moving the list neither checks nor
// saves the weighing left, and loads nothing into the editor.
TEST_F(WiegungseditorTest, WaehrendEinerSicherungRuhtDerEditor) {
    const int a = wiegung(1, "20160408", 0);
    wiegung(2, "20160408", 1);
    h->show();
    zeigen();
    h->sicherungBegonnen();
    h->pruefflags().fokuspruefung = 1;
    // Typed, not shown by the program: a stored row that is gone would be kept.
    QTest::keyClicks(h->picker().cboschlag(), "99 Wiese");
    if (h->picker().cboschlag()->view()->isVisible())
        QTest::keyClick(h->picker().cboschlag()->view(), Qt::Key_Escape);
    h->editor().txtanmerkung()->setText("neu");
    zeileWaehlen(1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty()) << "no check ran";
    EXPECT_EQ(aktuelleNummer(), 2);
    EXPECT_TRUE(spalte(a, "Anmerkung").isNull()) << "nothing was saved";
    EXPECT_EQ(h->editor().txtnummer()->text(), "1");
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "neu");
    EXPECT_EQ(h->editor().richtung(), "links");
}

// A list reload that the editor's check refuses leaves the list, its query and its condition as
// they were, after the check's one message.
TEST_F(WiegungseditorTest, AbgelehnteNeuladungLaesstDieListe) {
    wiegung(1, "20160408", 0);
    wiegung(2, "20160408", 1);
    h->show();
    zeigen();
    const QString abfrage = datenbestand().datwiegungen->recordSource();
    h->pruefflags().fokuspruefung = 1;
    // Typed, not shown by the program: a stored row that is gone would be kept.
    QTest::keyClicks(h->picker().cboschlag(), "99 Wiese");
    if (h->picker().cboschlag()->view()->isVisible())
        QTest::keyClick(h->picker().cboschlag()->view(), Qt::Key_Escape);
    h->liste().chklinks()->setChecked(false);
    h->liste().anzeigewiegungen();
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().front().titel, sprache.titeleingabefehler);
    EXPECT_EQ(datenbestand().datwiegungen->recordSource(), abfrage);
    EXPECT_EQ(h->liste().filterbedingung(), "1 = 1");
    EXPECT_EQ(liste(), (QList<int>{1, 2}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Closing the window saves the weighing in the editor.
TEST_F(WiegungseditorTest, SchliessenSpeichertDieWiegung) {
    const int a = wiegung(1, "20160408", 0);
    h->show();
    zeigen();
    h->editor().txtanmerkung()->setText("zum Schluss");
    EXPECT_TRUE(h->close());
    EXPECT_EQ(spalte(a, "Anmerkung").toString(), "zum Schluss");
}

// Every way out of the editor taken while the focus still stands in the article picker the operator
// typed into (the click on a mode leaves it first; the close box and the program's own switch do
// not): the gate resolves and stores his article, and the notice of that own save asks
// nothing about another program's write.
TEST_F(WiegungseditorTest, EigenesSpeichernAusDemGetipptenPickerFragtNicht) {
    const int sieben = zeile("Artikel", {{"nummer", 7}, {"Aktiv", 1}, {"bezeichnung", "Sieben"}});
    const struct {
        const char* weg;
        std::function<void()> nehmen;
    } wege[] = {
        {"a click on the dynamic mode", [&] { betriebsartWaehlen(h->wiege().optwiegen()); }},
        {"the close box", [&] { h->close(); }},
        // The device start's switch to the mode it was started in, once the scale is found.
        {"the program's own mode switch",
         [&] { static_cast<Wiegeanzeige*>(h)->betriebsartWaehlen(Betriebsart::dynamisch); }},
    };
    for (const auto& [weg, nehmen] : wege) {
        const int a = wiegung(1, "20160408", 0);
        h->picker().pickeransichtenZeigen();
        h->picker().pickerlistenLesen();
        zeigen();
        h->show();
        h->activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h)) << weg;
        betriebsartWaehlen(h->wiege().optbearbeiten());
        ereignisseAbarbeiten();
        Meldungsantworten meldungen;
        tippen(h->picker().cboartikel()->lineEdit(), "7");
        // The list that dropped while he typed is closed; the focus stays in the picker.
        if (h->picker().cboartikel()->view()->isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), h->picker().cboartikel()) << weg;
        nehmen();
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
        EXPECT_EQ(meldungen.texte(), QStringList()) << weg;
        EXPECT_EQ(meldungen.unerwartet(), 0) << weg;
        EXPECT_EQ(spalte(a, "artikel").toInt(), sieben) << weg;
        db::ausfuehren(mdb(), QStringLiteral("DELETE FROM Wiegungen"));
    }
}

// A ticket printed right after an edit shows it: the button saves the editor first.
TEST_F(WiegungseditorTest, DruckknopfSpeichertZuerst) {
    drucker::keineDruckerSetzen();
    einstellungen.druckername1 = QStringLiteral("-");
    const int a = wiegung(7, "20160408", 0, {{"Gesamtgewicht", 4560}});
    zeigen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    h->editor().txtanmerkung()->setText("vor dem Druck");
    h->befehlsleiste().cmdwiegescheind()->click();
    EXPECT_EQ(spalte(a, "Anmerkung").toString(), "vor dem Druck");
}

// A remark longer than a line field's usual limit (written by an import or another program) is
// shown whole, and leaving the weighing stores nothing the operator did not change.
TEST_F(WiegungseditorTest, LangeAnmerkungBleibtBeimVerlassenGanz) {
    const QString lang = QString(40'000, u'x') + QStringLiteral("Ende");
    const int a = wiegung(1, "20160408", 0, {{"Anmerkung", lang}});
    wiegung(2, "20160408", 0);
    zeigen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    EXPECT_EQ(h->editor().txtanmerkung()->text(), lang);
    zeileKlicken(1);
    EXPECT_EQ(aktuelleNummer(), 2);
    EXPECT_EQ(spalte(a, "Anmerkung").toString(), lang);
    zeileKlicken(0);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), lang);
}

// The same remark stays whole in the file on every way that reads it while the editor shows it:
// a click on another row, the ticket's and the protocol's print buttons and the list's workbook
// write nothing back, and no box says that a file was saved where the remark was cut. Every box
// shows for real and is answered by its key; the protocol's preview closes by Esc.
TEST_F(WiegungseditorTest, LangeAnmerkungBleibtAufJedemWegGanz) {
    drucker::keineDruckerSetzen();
    einstellungen.druckername1 = QStringLiteral("-");
    einstellungen.ausprotokoll = 0;
    setProgrammstarter([](const QString&, const QStringList&) { return false; });
    const auto ende = qScopeGuard([] { setProgrammstarter({}); });
    const QString lang = QString(40'000, u'x') + QStringLiteral("Ende");
    const QString gespeichert = textladen("haupt", "Ausgabe", "gespeichert").section(u'%', 0, 0);
    const QString gekuerzt = textladen("haupt", "Ausgabe", "gekuerzt").section(u'%', 0, 0);
    // Every write of a weighing's row, whatever its columns.
    db::ausfuehren(mdb(), "CREATE TABLE Geschrieben (Lnummer INTEGER)");
    db::ausfuehren(mdb(), "CREATE TRIGGER Mitschrift AFTER UPDATE ON Wiegungen BEGIN "
                          "INSERT INTO Geschrieben VALUES (old.Lnummer); END");
    const struct {
        const char* weg;
        std::function<void()> gehen;
        // The boxes it shows, each answered by Return, and the first words of the last one.
        int boxen;
        QString letzte;
    } wege[] = {
        {"a click on another row", [&] { zeileKlicken(1); }, 0, {}},
        {"the ticket's print button",
         [&] { QTest::mouseClick(h->befehlsleiste().cmdwiegescheind(), Qt::LeftButton); },
         0,
         {}},
        {"the protocol's button",
         [&] {
             // The preview, once it shows over the window, is closed as the operator does.
             QTimer schliessen;
             QObject::connect(&schliessen, &QTimer::timeout, [&] {
                 QWidget* modal = QApplication::activeModalWidget();
                 if (modal && !qobject_cast<QMessageBox*>(modal))
                     QTest::keyClick(modal, Qt::Key_Escape);
             });
             schliessen.start(20);
             QTest::mouseClick(h->befehlsleiste().cmdProtokoll(), Qt::LeftButton);
         },
         1, textladen("haupt", "cmdprotokoll", "1")},
        {"the list's workbook",
         [&] { QTest::mouseClick(h->befehlsleiste().cmdlistee(), Qt::LeftButton); }, 1, gekuerzt},
    };
    for (const auto& [weg, gehen, boxen, letzte] : wege) {
        SCOPED_TRACE(weg);
        db::ausfuehren(mdb(), "DELETE FROM Wiegungen");
        const int a = wiegung(1, "20160408", 0, {{"Anmerkung", lang}, {"Gesamtgewicht", 4560}});
        wiegung(2, "20160408", 0);
        db::ausfuehren(mdb(), "DELETE FROM Geschrieben");
        zeigen();
        betriebsartWaehlen(h->wiege().optbearbeiten());
        ereignisseAbarbeiten();
        ASSERT_EQ(aktuelleNummer(), 1);
        EXPECT_EQ(h->editor().txtanmerkung()->text(), lang);
        Meldungsantworten meldungen;
        for (int i = 0; i < boxen; ++i)
            meldungen.antworten(Qt::Key_Return);
        gehen();
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
        EXPECT_EQ(spalte(a, "Anmerkung").toString(), lang);
        EXPECT_EQ(wert("SELECT count(*) FROM Geschrieben").toInt(), 0) << "the row was saved";
        EXPECT_EQ(meldungen.unerwartet(), 0) << meldungen.texte().join(u'\n').toStdString();
        ASSERT_EQ(meldungen.texte().size(), boxen) << meldungen.texte().join(u'\n').toStdString();
        if (boxen) {
            EXPECT_TRUE(meldungen.texte().last().startsWith(letzte))
                << meldungen.texte().last().toStdString();
        }
        for (const QString& text : meldungen.texte())
            EXPECT_FALSE(text.startsWith(gespeichert)) << text.toStdString();
        for (const QString& text : h->wiege().paninfo()->text().split(u'\n'))
            EXPECT_FALSE(text.trimmed().startsWith(gespeichert)) << text.toStdString();
    }
}

} // namespace
