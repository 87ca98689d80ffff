#include "betriebsartwahl.h"
#include "evaluation/diagrammgeometrie.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/bilder.h"
#include "mainwindow/diagrammbild.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "support/achsdaten.h"
#include "support/beimzeigen.h"
#include "support/bildschirm.h"
#include "support/echtzeit.h"
#include "support/fremdesprogramm.h"
#include "support/malzaehler.h"
#include "support/meldungsantworten.h"
#include "widgets/datengitter.h"
#include "widgets/infozeile.h"
#include "widgets/meldungen.h"
#include "widgets/sperrwarten.h"
#include "widgets/textfeld.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

constexpr int methodenspalte = 6;

// Weighing 17 with two axles of four points, on the shown main window; the list stands on it, so
// the grids show its axles and the points of its first axle.
class AchsgitterTest : public Achsdaten {
protected:
    void SetUp() override {
        Achsdaten::SetUp();
        h = &hauptOhneLaden();
        h->liste().filterbedingungSetzen(QStringLiteral("1 = 1"));
        h->show();
        wiegung = wiegungAnlegen(17);
        for (short nummer : {1, 2}) {
            achsen << achseAnlegen(wiegung, nummer, 1);
            punkteAnlegen(achsen.last(), {{1000, 1}, {1200, 1}, {1100, 0}, {900, 0}});
        }
        listeZeigen();
    }
    void TearDown() override {
        hauptFreigeben();
        Achsdaten::TearDown();
    }

    void listeZeigen() {
        datenbestand().datwiegungen->setRecordSource(
            QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(wiegung));
        datenbestand().datwiegungen->refresh();
    }
    QModelIndex zelle(Datengitter* gitter, int zeile, int spalte) const {
        return gitter->model()->index(zeile, spalte);
    }
    static int spalteVon(Datengitter* gitter, const char* datenfeld) {
        for (int spalte = 0; spalte < gitter->spaltenanzahl(); ++spalte)
            if (gitter->spalte(spalte).datenfeld == QLatin1String(datenfeld)) return spalte;
        return -1;
    }
    // The operator clicks a row of a grid, or the check box of its first column.
    void zeileKlicken(Datengitter* gitter, int zeile) const {
        QTableView* tabelle = gitter->tabelle();
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                          tabelle->visualRect(zelle(gitter, zeile, 0)).center());
    }
    void kaestchenKlicken(Datengitter* gitter, int zeile) const {
        QTableView* tabelle = gitter->tabelle();
        QStyleOptionViewItem option;
        option.initFrom(tabelle->viewport());
        option.rect = tabelle->visualRect(zelle(gitter, zeile, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QPoint punkt =
            tabelle->style()
                ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tabelle)
                .center();
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, punkt);
    }
    bool verfahrenWaehlen(int zeile, int verfahren, int antwort) {
        h->achsen().grdgewichte()->setCurrentIndex(
            zelle(h->achsen().grdgewichte(), zeile, methodenspalte));
        meldung::antwortEinreihen(antwort);
        return h->achsen().grdgewichte()->model()->setData(
            zelle(h->achsen().grdgewichte(), zeile, methodenspalte), verfahren, Qt::EditRole);
    }

    Haupt* h = nullptr;
    int wiegung = 0;
    QList<int> achsen;
};

TEST_F(AchsgitterTest, ZeigtAchsenUndPunkteDerAktuellenAchse) {
    ASSERT_EQ(h->achsen().grdgewichte()->model()->rowCount(), 2);
    EXPECT_EQ(zelle(h->achsen().grdgewichte(), 1, 0).data().toString(), "2");
    EXPECT_EQ(zelle(h->achsen().grdgewichte(), 0, methodenspalte).data().toString(),
              "mittlere 4 Messwerte");
    ASSERT_EQ(h->achsen().grdmesswerte()->model()->rowCount(), 4);
    EXPECT_EQ(zelle(h->achsen().grdmesswerte(), 1, 1).data().toString(), "1.200");
    EXPECT_EQ(zelle(h->achsen().grdmesswerte(), 0, 0).data(Qt::CheckStateRole).toInt(),
              Qt::Checked);
    EXPECT_TRUE(h->achsen().grdmesswerte()->nurLesen())
        << "only an axle chosen by hand takes ticks";

    h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 1, 0));
    EXPECT_EQ(datenbestand().datmesswerte->recordset().field("Gewicht").toInt(), achsen[1]);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

// While a backup or restore runs, moving to another axle leaves the points grid as it was.
TEST_F(AchsgitterTest, WaehrendEinerSicherungBleibenDiePunkte) {
    h->sicherungBegonnen();
    h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 1, 0));
    EXPECT_EQ(datenbestand().datgewichte->recordset().field("Lnummer").toInt(), achsen[1]);
    EXPECT_EQ(datenbestand().datmesswerte->recordset().field("Gewicht").toInt(), achsen[0]);
    EXPECT_TRUE(h->achsen().grdmesswerte()->nurLesen());
}

TEST_F(AchsgitterTest, MessverfahrenNachFrageMitProtokoll) {
    EXPECT_TRUE(verfahrenWaehlen(1, 5, meldung::Yes));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().front().text, textladen("haupt", "grdgewichte", "1"));
    EXPECT_EQ(meldung::aufgezeichnet().front().flags,
              meldung::YesNo | meldung::Question | meldung::DefaultButton2);
    EXPECT_EQ(protokollzeilen().filter("Messverfahren"),
              QStringList{"Wiegung 17, Achse 2, Änderung Messverfahren auf 5"});
    EXPECT_EQ(achsfeld(achsen[1], "Messverfahren").toInt(), 5);

    verfahrenWaehlen(1, -2, meldung::Yes);
    EXPECT_EQ(protokollzeilen().filter("Messverfahren").last(),
              "Wiegung 17, Achse 2, Änderung Messverfahren auf -2");

    // No puts the method back and logs nothing.
    const QStringList vorher = protokollzeilen();
    verfahrenWaehlen(1, 0, meldung::No);
    EXPECT_EQ(achsfeld(achsen[1], "Messverfahren").toInt(), -2);
    EXPECT_EQ(zelle(h->achsen().grdgewichte(), 1, methodenspalte).data().toString(),
              "manuelle Wiegung");
    EXPECT_EQ(protokollzeilen(), vorher);
    EXPECT_TRUE(h->achsen().grdmesswerte()->nurLesen());

    // Chosen by hand: the points take ticks at once, and a tick recomputes the axle.
    verfahrenWaehlen(1, 0, meldung::Yes);
    EXPECT_FALSE(h->achsen().grdmesswerte()->nurLesen());
    h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 1, 0));
    ASSERT_EQ(datenbestand().datmesswerte->recordset().field("Gewicht").toInt(), achsen[1]);
    const double gewichtVorher = achsfeld(achsen[1], "Gewicht").toDouble();
    for (int zeile : {0, 1, 2, 3})
        h->achsen().grdmesswerte()->model()->setData(zelle(h->achsen().grdmesswerte(), zeile, 0),
                                                     zeile == 3 ? Qt::Checked : Qt::Unchecked,
                                                     Qt::CheckStateRole);
    EXPECT_EQ(statusListe(achsen[1]), (QVector<short>{0, 0, 0, 1}));
    EXPECT_EQ(achsfeld(achsen[1], "Gewicht").toDouble(), 900);
    EXPECT_NE(gewichtVorher, 900);
    EXPECT_EQ(datenbestand().gewichtesperre, 0);
    EXPECT_EQ(datenbestand().messwertesperre, 0);
    // Another axle whose method is not 0 is read-only again.
    h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 0, 0));
    EXPECT_TRUE(h->achsen().grdmesswerte()->nurLesen());
}

// A method or a point's tick that meets another program's lock on the database is not dropped
// with a runtime error's box: the notice over the window waits, and once the file is free the
// change is written and the axle computed anew, each step in the event log after it happened.
TEST_F(AchsgitterTest, UnterFremderSperreWartenMethodeUndHaken) {
    const QString mdb = datenbestand().datgewichte->databaseName();
    const auto wartet = [&] {
        for (Sperrwarten* hinweis : h->findChildren<Sperrwarten*>())
            if (hinweis->wartet()) return true;
        return false;
    };
    const auto zeile = [&](const char* schluessel) {
        return textladen("haupt", "achseWartet", schluessel)
            .arg(QStringLiteral("2"), QDir::toNativeSeparators(mdb));
    };
    // On the second axle before the other program takes the file: a move judges the axle anew.
    h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 1, methodenspalte));
    {
        const Fremdsperre sperre(mdb);
        EXPECT_FALSE(verfahrenWaehlen(1, 0, meldung::Yes));
        EXPECT_EQ(meldung::aufgezeichnet().size(), 1)
            << "the question, no error: " << meldung::aufgezeichnet().first().text.toStdString();
        EXPECT_TRUE(wartet());
        EXPECT_EQ(achsfeld(achsen[1], "Messverfahren").toInt(), 1);
        EXPECT_TRUE(protokollzeilen().contains(zeile("info")));
        EXPECT_TRUE(protokollzeilen().filter("Messverfahren").isEmpty());
    }
    uhr::vorstellen(1000);
    EXPECT_FALSE(wartet());
    EXPECT_EQ(achsfeld(achsen[1], "Messverfahren").toInt(), 0);
    EXPECT_EQ(protokollzeilen().filter("Messverfahren"),
              QStringList{"Wiegung 17, Achse 2, Änderung Messverfahren auf 0"});
    EXPECT_EQ(protokollzeilen().last(), zeile("durch"));
    EXPECT_FALSE(h->achsen().grdmesswerte()->nurLesen());

    // The tick of the fourth point of that axle, chosen by hand now.
    ASSERT_EQ(datenbestand().datmesswerte->recordset().field("Gewicht").toInt(), achsen[1]);
    const QVector<short> vorher = statusListe(achsen[1]);
    ASSERT_EQ(vorher[3], 0);
    {
        const Fremdsperre sperre(mdb);
        kaestchenKlicken(h->achsen().grdmesswerte(), 3);
        EXPECT_TRUE(wartet());
        EXPECT_EQ(statusListe(achsen[1]), vorher);
    }
    uhr::vorstellen(1000);
    EXPECT_FALSE(wartet());
    QVector<short> danach = vorher;
    danach[3] = 1;
    EXPECT_EQ(statusListe(achsen[1]), danach);
    EXPECT_EQ(protokollzeilen().last(), zeile("durch"));
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1) << "no error's box";
    EXPECT_EQ(datenbestand().gewichtesperre, 0);
    EXPECT_EQ(datenbestand().messwertesperre, 0);
}

// The operator picks another method in the axle's cell with the keys. While the question is open
// the axle still holds its stored method; Nein keeps it and the cell shows it, Ja writes the new
// one.
TEST_F(AchsgitterTest, DasMessverfahrenWirdErstNachJaGeschrieben) {
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    QTabBar* reiter = h->tabwiegungen()->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(1).center());
    ASSERT_TRUE(h->achsen().grdgewichte()->isVisible());
    const int vorher = achsfeld(achsen[1], "Messverfahren").toInt();
    const QString gezeigt = zelle(h->achsen().grdgewichte(), 1, methodenspalte).data().toString();
    QList<int> waehrendDerFrage;
    const BeimZeigen beobachter(
        [&] { waehrendDerFrage << achsfeld(achsen[1], "Messverfahren").toInt(); });
    QTableView* tabelle = h->achsen().grdgewichte()->tabelle();
    const auto waehlen = [&](int antwort) {
        Meldungsantworten boxen;
        boxen.antworten(antwort);
        const QPoint punkt =
            tabelle->visualRect(zelle(h->achsen().grdgewichte(), 1, methodenspalte)).center();
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, punkt);
        ereignisseAbarbeiten();
        QTest::mouseDClick(tabelle->viewport(), Qt::LeftButton, {}, punkt);
        ereignisseAbarbeiten();
        QWidget* liste = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QComboBox*>(liste));
        QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Return);
        ereignisseAbarbeiten();
        EXPECT_EQ(boxen.texte(), QStringList{textladen("haupt", "grdgewichte", "1")});
        EXPECT_EQ(boxen.unerwartet(), 0);
    };
    waehlen(Qt::Key_Return); // Nein, the default
    EXPECT_EQ(waehrendDerFrage, QList<int>{vorher});
    EXPECT_EQ(achsfeld(achsen[1], "Messverfahren").toInt(), vorher);
    EXPECT_EQ(zelle(h->achsen().grdgewichte(), 1, methodenspalte).data().toString(), gezeigt);
    EXPECT_TRUE(protokollzeilen().filter("Messverfahren").isEmpty());

    waehlen(jaTaste());
    EXPECT_EQ(waehrendDerFrage, (QList<int>{vorher, vorher}));
    EXPECT_NE(achsfeld(achsen[1], "Messverfahren").toInt(), vorher);
    EXPECT_EQ(protokollzeilen().filter("Messverfahren").size(), 1);
}

// Another program writes while the method question is open: the axle asked about deleted, its
// whole weighing deleted, or its method changed. Whatever the answer, nothing is written into the
// axle that took its place in the grid, the program goes on, and Ja says in the info line that
// the change was not made.
TEST_F(AchsgitterTest, DieFrageGehoertZurAchseNachDerSieFragt) {
    h->activateWindow();
    ASSERT_TRUE(echtzeit::fensterAktivAbwarten(h));
    QTabBar* reiter = h->tabwiegungen()->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(1).center());
    const struct {
        const char* was;
        const char* sql;
    } faelle[] = {
        {"axle deleted", "DELETE FROM Gewichte WHERE Lnummer = %2"},
        {"weighing deleted", "DELETE FROM Gewichte WHERE Wiegung = %1; "
                             "DELETE FROM Wiegungen WHERE Lnummer = %1"},
        {"method changed", "UPDATE Gewichte SET Messverfahren = 7 WHERE Lnummer = %2"},
    };
    for (const auto& fall : faelle) {
        for (const int antwort : {jaTaste(), int(Qt::Key_Return)}) {
            SCOPED_TRACE(fall.was + std::string(antwort == Qt::Key_Return ? ", Nein" : ", Ja"));
            db::ausfuehren(hauptdatei(), "DELETE FROM Messwerte");
            db::ausfuehren(hauptdatei(), "DELETE FROM Gewichte");
            db::ausfuehren(hauptdatei(), "DELETE FROM Wiegungen");
            wiegung = wiegungAnlegen(17);
            achsen.clear();
            for (short nummer : {1, 2, 3}) {
                achsen << achseAnlegen(wiegung, nummer, 1);
                punkteAnlegen(achsen.last(), {{1000, 1}, {1200, 1}, {1100, 0}, {900, 0}});
            }
            listeZeigen();
            ASSERT_EQ(h->achsen().grdgewichte()->model()->rowCount(), 3);
            const QStringList protokollVorher = protokollzeilen();
            const QString sql = QString::fromLatin1(fall.sql)
                                    .replace("%1", QString::number(wiegung))
                                    .replace("%2", QString::number(achsen[2]));
            const BeimZeigen fremd([&] {
                QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
                verbindung.setDatabaseName(hauptdatei());
                ASSERT_TRUE(verbindung.open());
                for (const QString& teil : sql.split(u';', Qt::SkipEmptyParts))
                    ASSERT_TRUE(QSqlQuery(verbindung).exec(teil)) << teil.toStdString();
                verbindung.close();
                verbindung = {};
                QSqlDatabase::removeDatabase("fremd");
                // The program looks for other programs' commits a second later.
                uhr::vorstellen(1000);
            });
            Meldungsantworten boxen;
            boxen.antworten(antwort);
            QTableView* tabelle = h->achsen().grdgewichte()->tabelle();
            const QPoint punkt =
                tabelle->visualRect(zelle(h->achsen().grdgewichte(), 2, methodenspalte)).center();
            QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, punkt);
            ereignisseAbarbeiten();
            QTest::mouseDClick(tabelle->viewport(), Qt::LeftButton, {}, punkt);
            ereignisseAbarbeiten();
            QWidget* liste = QApplication::focusWidget();
            ASSERT_TRUE(qobject_cast<QComboBox*>(liste));
            QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
            ereignisseAbarbeiten();
            uhr::vorstellen(1000);
            ereignisseAbarbeiten();

            EXPECT_EQ(boxen.unerwartet(), 0);
            EXPECT_TRUE(h->isVisible());
            const QString nichtGeaendert = textladen("haupt", "achseNichtGeaendert", "info").arg(3);
            const QStringList neueZeilen = protokollzeilen().mid(protokollVorher.size());
            EXPECT_TRUE(neueZeilen.filter("Änderung Messverfahren").isEmpty())
                << neueZeilen.join('\n').toStdString();
            EXPECT_EQ(neueZeilen.contains(nichtGeaendert), antwort != Qt::Key_Return)
                << neueZeilen.join('\n').toStdString();
            for (const int achse : {achsen[0], achsen[1]}) {
                if (!achsfeld(achse, "Lnummer").isNull()) {
                    EXPECT_EQ(achsfeld(achse, "Messverfahren").toInt(), 1);
                }
            }
            if (QLatin1String(fall.was) == "method changed") {
                EXPECT_EQ(achsfeld(achsen[2], "Messverfahren").toInt(), 7);
            }
            if (antwort != Qt::Key_Return) {
                EXPECT_TRUE(h->wiege().paninfo()->text().contains(nichtGeaendert))
                    << h->wiege().paninfo()->text().toStdString();
            }
        }
    }
}

// Another program deletes points of the shown axle: the points grid and the diagram show what is
// left, without a box.
TEST_F(AchsgitterTest, FremdGeloeschtePunkteVerlassenGitterUndDiagramm) {
    Meldungsantworten boxen;
    ASSERT_EQ(h->achsen().grdmesswerte()->model()->rowCount(), 4);
    const QImage vorher = h->achsen().picDiagramm()->grab().toImage();
    {
        QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
        verbindung.setDatabaseName(hauptdatei());
        ASSERT_TRUE(verbindung.open());
        ASSERT_TRUE(
            QSqlQuery(verbindung)
                .exec(QStringLiteral("DELETE FROM Messwerte WHERE Gewicht = %1 AND Messwert > 1000")
                          .arg(achsen[0])));
        verbindung.close();
    }
    QSqlDatabase::removeDatabase("fremd");
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(h->achsen().grdmesswerte()->model()->rowCount(), 2);
    EXPECT_NE(h->achsen().picDiagramm()->grab().toImage(), vorher) << "the curve is drawn anew";
    EXPECT_TRUE(boxen.texte().isEmpty());
}

// A point of the shown axle replaced in one commit, by another program or by the program's own
// statement, keeps the count of points: the next look at the axle judges the points as the file
// holds them then, not the rows the points grid read before.
TEST_F(AchsgitterTest, DerNaechsteBlickUrteiltUeberDiePunkteWieGespeichert) {
    const struct {
        const char* fall;
        std::function<void(const QStringList&)> schreiben;
    } faelle[] = {
        {"another program",
         [&](const QStringList& sql) {
             fremdAusfuehren(hauptdatei(), "BEGIN; " + sql.join("; ") + "; COMMIT");
         }},
        {"the program",
         [&](const QStringList& sql) {
             db::Transaktion transaktion(hauptdatei());
             for (const QString& anweisung : sql)
                 db::ausfuehren(hauptdatei(), anweisung);
             transaktion.commit();
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Meldungsantworten boxen;
        h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 1, 0));
        h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 0, 0));
        ASSERT_EQ(h->achsen().grdmesswerte()->model()->rowCount(), 4);
        const int benutzt = db::wert(hauptdatei(),
                                     "SELECT count(*) FROM Messwerte WHERE Gewicht = ? AND status "
                                     "= 1",
                                     {achsen[0]})
                                .toInt();
        ASSERT_EQ(achsfeld(achsen[0], "AnzahlMesspunkte").toInt(), benutzt);
        // The last point not used gives way to a used one of another weight.
        f.schreiben({QStringLiteral("DELETE FROM Messwerte WHERE Lnummer = (SELECT max(Lnummer) "
                                    "FROM Messwerte WHERE Gewicht = %1 AND status = 0)")
                         .arg(achsen[0]),
                     QStringLiteral("INSERT INTO Messwerte (Gewicht, status, Messwert, l1, l2, "
                                    "zeit) VALUES (%1, 1, 1500, 0, 0, 0)")
                         .arg(achsen[0])});
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
        h->achsen().chkeckenanzeigen()->click();
        EXPECT_EQ(achsfeld(achsen[0], "AnzahlMesspunkte").toInt(), benutzt + 1);
        EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join('\n').toStdString();
    }
}

// The diagram is drawn when it shows: another axle chosen while its page is shown is painted at
// once, and the image handed out shows that axle's curve.
TEST_F(AchsgitterTest, DasDiagrammZeigtDieGewaehlteAchseSobaldEsSichtbarIst) {
    QTabWidget* seiten = h->tabwiegungen();
    int seite = 0;
    while (seite < seiten->count() && !seiten->widget(seite)->isAncestorOf(&h->achsen()))
        ++seite;
    ASSERT_LT(seite, seiten->count());
    QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {},
                      seiten->tabBar()->tabRect(seite).center());
    ereignisseAbarbeiten();
    ASSERT_TRUE(h->achsen().picDiagramm()->isVisible());
    const QImage ersteAchse = h->achsen().picDiagramm()->bild();
    // The second axle's points weigh otherwise.
    db::ausfuehren(hauptdatei(), "UPDATE Messwerte SET Messwert = Messwert * 2 WHERE Gewicht = ?",
                   {achsen[1]});
    const Malzaehler gemalt(h->achsen().picDiagramm());
    zeileKlicken(h->achsen().grdgewichte(), 1);
    ereignisseAbarbeiten();
    EXPECT_GT(gemalt.gemalt, 0);
    EXPECT_NE(h->achsen().picDiagramm()->bild(), ersteAchse);
}

// Two points: a drag without Ctrl from the middle of the plot to its right end uses only the
// second; a click without a drag changes and logs nothing; Ctrl adds to the used points.
TEST_F(AchsgitterTest, MarkierungAufDemDiagramm) {
    const int zwei = achseAnlegen(wiegung, 3, 0);
    punkteAnlegen(zwei, {{1000, 1}, {1000, 0}});
    listeZeigen();
    h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 2, 0));
    ASSERT_EQ(datenbestand().datgewichte->recordset().field("lnummer").toInt(), zwei);
    const double W = Diagrammbild::groesse.width();
    const double mitte = 450 + (W - 450 - 100) / 2;

    // The operator's mouse and keys on the diagram, at points given in the diagram's twips.
    Diagrammbild* bild = h->achsen().picDiagramm();
    const auto pixel = [&](double x, double y = 500) {
        return QPoint(qRound(x * bild->width() / W),
                      qRound(y * bild->height() / Diagrammbild::groesse.height()));
    };
    const QStringList vorher = protokollzeilen();
    QTest::mouseClick(bild, Qt::LeftButton, {}, pixel(mitte));
    EXPECT_EQ(statusListe(zwei), (QVector<short>{1, 0}));
    EXPECT_EQ(protokollzeilen(), vorher);

    QTest::mousePress(bild, Qt::LeftButton, {}, pixel(mitte));
    QTest::mouseMove(bild, pixel(W - 100));
    EXPECT_TRUE(bild->Line3().sichtbar);
    EXPECT_EQ(bild->Line2().farbe, QColor(0, 255, 0));
    QTest::mouseRelease(bild, Qt::LeftButton, {}, pixel(W - 100));
    EXPECT_FALSE(bild->Line3().sichtbar);
    EXPECT_EQ(statusListe(zwei), (QVector<short>{0, 1}));
    EXPECT_EQ(protokollzeilen().last(), "Wiegung 17, Achse 3, manuelle Gewichtskorrektur");

    QTest::keyPress(bild, Qt::Key_Control, Qt::ControlModifier);
    QTest::mousePress(bild, Qt::LeftButton, Qt::ControlModifier, pixel(0));
    QTest::mouseMove(bild, pixel(460));
    QTest::mouseRelease(bild, Qt::LeftButton, Qt::ControlModifier, pixel(460));
    EXPECT_EQ(statusListe(zwei), (QVector<short>{1, 1}));
    QTest::keyRelease(bild, Qt::Key_Control);
    EXPECT_EQ(h->achsen().strgtaste(), 0);
    // Ctrl pressed while Shift is held (QTest would press each modifier alone first).
    QKeyEvent mitUmschalt(QEvent::KeyPress, Qt::Key_Control,
                          Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(bild, &mitUmschalt);
    EXPECT_EQ(h->achsen().strgtaste(), 0);

    // An axle of another method starts no marking; the cursor stays grey.
    h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 0, 0));
    QTest::mousePress(bild, Qt::LeftButton, {}, pixel(0));
    EXPECT_EQ(h->achsen().markierungaktiv(), 0);
    QTest::mouseMove(bild, pixel(W));
    EXPECT_EQ(h->achsen().picDiagramm()->Line2().farbe, QColor(192, 192, 192));
}

// A marking under way ends when another axle or another weighing is shown (a weighing that
// arrives, a write of another program): its start line goes, and the release marks nothing, on
// neither the axle marked nor the one shown now.
TEST_F(AchsgitterTest, MarkierungEndetMitDerGezeigtenAchse) {
    const int zwei = achseAnlegen(wiegung, 3, 0);
    punkteAnlegen(zwei, {{1000, 1}, {1000, 0}});
    const int andere = wiegungAnlegen(18);
    const int dritte = achseAnlegen(andere, 1, 0);
    punkteAnlegen(dritte, {{1000, 1}, {1000, 0}});
    Diagrammbild* bild = h->achsen().picDiagramm();
    const double W = Diagrammbild::groesse.width();
    const auto pixel = [&](double x) {
        return QPoint(qRound(x * bild->width() / W), bild->height() / 2);
    };
    const std::pair<const char*, std::function<void()>> wechsel[] = {
        {"Achse",
         [&] {
             h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 0, 0));
         }},
        {"Wiegung",
         [&] {
             datenbestand().datwiegungen->setRecordSource(
                 QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(andere));
             datenbestand().datwiegungen->refresh();
         }},
    };
    const QStringList protokolliert = protokollzeilen();
    for (const auto& [name, zeigen] : wechsel) {
        SCOPED_TRACE(name);
        listeZeigen();
        h->achsen().grdgewichte()->setCurrentIndex(zelle(h->achsen().grdgewichte(), 2, 0));
        ASSERT_EQ(datenbestand().datgewichte->recordset().field("lnummer").toInt(), zwei);
        QTest::mousePress(bild, Qt::LeftButton, {}, pixel(460));
        QTest::mouseMove(bild, pixel(W - 100));
        ASSERT_TRUE(bild->Line3().sichtbar);
        zeigen();
        EXPECT_FALSE(bild->Line3().sichtbar);
        EXPECT_EQ(h->achsen().markierungaktiv(), 0);
        QTest::mouseRelease(bild, Qt::LeftButton, {}, pixel(W - 100));
        EXPECT_EQ(statusListe(zwei), (QVector<short>{1, 0}));
        EXPECT_EQ(statusListe(dritte), (QVector<short>{1, 0}));
        EXPECT_EQ(protokollzeilen(), protokolliert);
    }
}

// The operator ticks a point of an axle chosen by hand, then marks a range on its diagram with a
// mouse drag: each time the axle grid shows the weight and verdict the row now holds, the points
// grid the points' use and the list the weighing's new total, also after clicking to another axle
// and back and after the window has ended.
TEST_F(AchsgitterTest, TickAndMarkingShowInTheAxleGridAndTheList) {
    // The first axle, chosen by hand (its speed is not judged).
    const int vonHand = achsen[0];
    db::ausfuehren(hauptdatei(), "delete from Messwerte where Gewicht = ?", {vonHand});
    punkteAnlegen(vonHand, {{6000, 1},
                            {6000, 1},
                            {6000, 1},
                            {6000, 1},
                            {11500, 0},
                            {11500, 0},
                            {11500, 0},
                            {11500, 0}});
    db::ausfuehren(hauptdatei(),
                   "update Gewichte set Gewicht = 6000, Ok = 1, Messverfahren = 0 "
                   "where Lnummer = ?",
                   {vonHand});
    listeZeigen();
    QTabBar* reiter = h->tabwiegungen()->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(1).center());
    ASSERT_TRUE(h->achsen().grdgewichte()->isVisible());
    zeileKlicken(h->achsen().grdgewichte(), 1);
    zeileKlicken(h->achsen().grdgewichte(), 0);
    ASSERT_EQ(datenbestand().datgewichte->recordset().field("Lnummer").toInt(), vonHand);
    ASSERT_EQ(zelle(h->achsen().grdgewichte(), 0, 1).data().toString(), "6.000");
    ASSERT_EQ(achsfeld(vonHand, "Ok").toInt(), 1);
    const int gesamtspalte = spalteVon(h->liste().grdwiegungen(), "Gesamtgewicht");

    const auto gezeigt = [&](const char* wann, double gewicht, const QVector<short>& status) {
        EXPECT_EQ(achsfeld(vonHand, "Gewicht").toDouble(), gewicht) << wann;
        EXPECT_EQ(statusListe(vonHand), status) << wann;
        EXPECT_EQ(zelle(h->achsen().grdgewichte(), 0, 1).data().toString(),
                  Format(gewicht, QStringLiteral("###,###,##0")))
            << wann;
        const QPixmap ok =
            zelle(h->achsen().grdgewichte(), 0, 5).data(Qt::DecorationRole).value<QPixmap>();
        EXPECT_EQ(ok.toImage(), okzeichen(achsfeld(vonHand, "Ok").toInt() == 1).toImage()) << wann;
        if (datenbestand().datgewichte->recordset().field("Lnummer").toInt() == vonHand) {
            for (int zeile = 0; zeile < status.size(); ++zeile) {
                EXPECT_EQ(
                    zelle(h->achsen().grdmesswerte(), zeile, 0).data(Qt::CheckStateRole).toInt(),
                    status[zeile] == 1 ? Qt::Checked : Qt::Unchecked)
                    << wann << zeile;
            }
        }
        const QString gesamt = Format(wiegungsfeld(wiegung, "Gesamtgewicht").toDouble(),
                                      QStringLiteral("###,###,##0"));
        EXPECT_EQ(zelle(h->liste().grdwiegungen(), 0, gesamtspalte).data().toString(), gesamt)
            << wann;
        EXPECT_EQ(h->editor().txtgewicht1()->text(), gesamt) << wann;
        for (Datengitter* gitter :
             {h->achsen().grdgewichte(), h->achsen().grdmesswerte(), h->liste().grdwiegungen()})
            EXPECT_TRUE(zeigtDenStand(gitter->viewport()))
                << wann << gitter->objectName().toStdString();
    };
    const auto hinUndZurueck = [&] {
        zeileKlicken(h->achsen().grdgewichte(), 1);
        zeileKlicken(h->achsen().grdgewichte(), 0);
    };

    // The tick: five used points in one run, and a spread that fails the axle.
    kaestchenKlicken(h->achsen().grdmesswerte(), 4);
    QCoreApplication::processEvents();
    const QVector<short> getickt{1, 1, 1, 1, 1, 0, 0, 0};
    ASSERT_EQ(statusListe(vonHand), getickt);
    EXPECT_EQ(achsfeld(vonHand, "Ok").toInt(), 0);
    gezeigt("ticked", 7100, getickt);
    hinUndZurueck();
    gezeigt("ticked, clicked through", 7100, getickt);

    // The marking: a drag over the last four points uses them alone, an even axle again.
    const Diagrammgeometrie geometrie = Diagrammgeometrie::berechnen(
        diagrammflaeche.breite, diagrammflaeche.hoehe, diagrammflaeche.randlinks,
        diagrammflaeche.randrechts, false, 8, 0);
    const auto pixel = [&](double x) {
        return QPoint(
            qRound(x * h->achsen().picDiagramm()->width() / Diagrammbild::groesse.width()),
            h->achsen().picDiagramm()->height() / 2);
    };
    QTest::mousePress(h->achsen().picDiagramm(), Qt::LeftButton, {}, pixel(geometrie.x(4) - 40));
    QTest::mouseMove(h->achsen().picDiagramm(), pixel(geometrie.x(7) + 40));
    QTest::mouseRelease(h->achsen().picDiagramm(), Qt::LeftButton, {}, pixel(geometrie.x(7) + 40));
    QCoreApplication::processEvents();
    const QVector<short> markiert{0, 0, 0, 0, 1, 1, 1, 1};
    ASSERT_EQ(statusListe(vonHand), markiert);
    gezeigt("marked", 11500, markiert);
    // Drawn again, the even axle passes.
    hinUndZurueck();
    EXPECT_EQ(achsfeld(vonHand, "Ok").toInt(), 1);
    gezeigt("marked, clicked through", 11500, markiert);

    EXPECT_TRUE(h->close());
    EXPECT_EQ(achsfeld(vonHand, "Gewicht").toDouble(), 11500);
    EXPECT_EQ(statusListe(vonHand), markiert);
    EXPECT_EQ(wiegungsfeld(wiegung, "Gesamtgewicht").toDouble(), 11500);
}

// The widget is shown stretched: a mouse position in pixels reaches the handlers in twips.
TEST_F(AchsgitterTest, MausPositionInTwips) {
    h->achsen().picDiagramm()->setFixedSize(Diagrammbild::groesse.width() / 15 * 2,
                                            Diagrammbild::groesse.height() / 15 * 2);
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(100, 60), QPointF(100, 60), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h->achsen().picDiagramm(), &bewegung);
    EXPECT_NEAR(h->achsen().picDiagramm()->Line2().x1, 100 * 15 / 2.0, 15);
    EXPECT_NEAR(h->achsen().picDiagramm()->Line1().y1, 60 * 15 / 2.0, 15);
}

// Pictures of the editor's three tabs on a weighing with axles, for a look by eye.
TEST_F(AchsgitterTest, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    punkteAnlegen(achsen[0], gleichePunkte(60, 8000, 1));
    h->resize(1280, 900);
    betriebsartWaehlen(h->wiege().optbearbeiten());
    listeZeigen();
    for (int tab = 0; tab < h->tabwiegungen()->count(); ++tab) {
        h->tabwiegungen()->setCurrentIndex(tab);
        QApplication::processEvents();
        h->achsen().AnzeigeDiagramm();
        QApplication::processEvents();
        h->grab().save(QDir(ordner).filePath(QStringLiteral("editor%1.png").arg(tab)));
    }
}

} // namespace
