#include "betriebsartwahl.h"
#include "mainwindow/wiegebereich.h"
#include "zeilenwahl.h"

#include "frame/datenbestand.h"
#include "platform/datenbank.h"
#include "widgets/infozeile.h"

#include <QCheckBox>
#include <QDir>

namespace {

using FremdLoeschenTest = ZeilenwahlTest;

QString geloescht(int nummer) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("wiegungGeloescht"),
                     QStringLiteral("info"))
        .arg(nummer);
}

} // namespace

// Another program deletes a listed weighing, a marked one and the one shown, one after the other:
// the program goes on without a box, the list lets each go, the marks lose theirs, the remark
// typed on the weighing shown stays until that weighing itself is gone, and then the editor shows
// the next weighing and the info line says why.
TEST_F(FremdLoeschenTest, ImBearbeitungsmodusGehtDasProgrammWeiter) {
    alteWiegungen(5);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    zeileKlicken(zeileVon(4));
    zeileKlicken(zeileVon(3), Qt::ControlModifier);
    ASSERT_EQ(editornummer(), 3);
    ASSERT_EQ(hervorgehoben(), (QList<int>{3, 4}));
    tippen(h->editor().txtanmerkung(), "getippt");

    fremdLoeschen(1);
    EXPECT_EQ(zeileVon(1), -1) << "the listed row leaves the list";
    EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 4);
    EXPECT_EQ(editornummer(), 3);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "getippt");

    fremdLoeschen(4);
    EXPECT_EQ(h->wiegescheinauswahl(), QList<qint32>{lnummer(3)}) << "the marked one is gone";
    EXPECT_EQ(hervorgehoben(), QList<int>{3});
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "getippt");
    zeileKlicken(zeileVon(5));
    EXPECT_EQ(db::wert(mdb(), "SELECT Anmerkung FROM Wiegungen WHERE nummer = 3").toString(),
              "getippt");

    zeileKlicken(zeileVon(3));
    tippen(h->editor().txtanmerkung(), "verloren mit ihr");
    fremdLoeschen(3);
    EXPECT_EQ(editornummer(), 5) << "the next weighing";
    EXPECT_EQ(hervorgehoben(), QList<int>{5});
    EXPECT_EQ(h->wiegescheinauswahl(), QList<qint32>{lnummer(5)});
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(geloescht(3)))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_NE(h->editor().txtanmerkung()->text(), "verloren mit ihr");

    fremdLoeschen(5);
    EXPECT_EQ(editornummer(), 2) << "the last one gone: the one before";
    EXPECT_EQ(hervorgehoben(), QList<int>{2});
    fremdLoeschen(2);
    EXPECT_EQ(h->editor().txtnummer()->text(), "") << "an empty list empties the editor";
    EXPECT_EQ(h->liste().grdwiegungen()->model()->rowCount(), 0);
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
    EXPECT_TRUE(h->isVisible());
}

// A row deleted elsewhere that the list has not read again since: clicking it saves the weighing
// left and goes on to the next row, without an error box.
TEST_F(FremdLoeschenTest, EineGeloeschteZeileFuehrtZurNaechsten) {
    alteWiegungen(4);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    tippen(h->editor().txtanmerkung(), "getippt");
    {
        QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
        verbindung.setDatabaseName(mdb());
        ASSERT_TRUE(verbindung.open());
        ASSERT_TRUE(QSqlQuery(verbindung).exec("DELETE FROM Wiegungen WHERE nummer = 3"));
        verbindung.close();
    }
    QSqlDatabase::removeDatabase("fremd");
    zeileKlicken(2);
    ereignisseAbarbeiten();
    EXPECT_EQ(editornummer(), 4);
    EXPECT_EQ(hervorgehoben(), QList<int>{4});
    EXPECT_EQ(zeileVon(3), -1);
    EXPECT_EQ(db::wert(mdb(), "SELECT Anmerkung FROM Wiegungen WHERE nummer = 1").toString(),
              "getippt");
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

// In dynamic mode a vehicle is under way when another program deletes a listed weighing and the
// one shown: the editor goes on to the next weighing, and the vehicle's weighing is recorded
// whole and shown.
TEST_F(FremdLoeschenTest, ImDynamischenModusWirdDasFahrzeugGewogen) {
    alteWiegungen(3);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optwiegen());
    Meldungsantworten meldungen;
    ASSERT_EQ(editornummer(), 1);
    achse(6000, 5);

    fremdLoeschen(2);
    fremdLoeschen(1);
    EXPECT_EQ(editornummer(), 3);
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(geloescht(1)))
        << h->wiege().paninfo()->text().toStdString();

    achse(6000, 5);
    abwarten();
    ereignisseAbarbeiten();
    ASSERT_TRUE(gibt(4));
    EXPECT_EQ(
        db::wert(mdb(), "SELECT count(*) FROM Gewichte WHERE Wiegung = ?", {lnummer(4)}).toInt(),
        2);
    EXPECT_EQ(editornummer(), 4);
    EXPECT_EQ(hervorgehoben(), QList<int>{4});
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

// At 100,000 weighings the list reads on as it scrolls, so a statement of it is in progress when
// another program commits. The program's next write stores what was typed (it met the state the
// list read from, and failed with 3211), and the next look finds the commit: the shown weighing
// gone, the editor goes on to the next, and a deleted list row leaves the list, which has not
// been read whole.
TEST_F(FremdLoeschenTest, BeiHunderttausendWiegungenBleibtSchreibenUndLesenAktuell) {
    alteWiegungen(100000);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    ASSERT_EQ(editornummer(), 1);

    fremdLoeschenOhneWarten(3);
    tippen(h->editor().txtanmerkung(), "vor dem Blick");
    zeileKlicken(zeileVon(2));
    ereignisseAbarbeiten();
    EXPECT_EQ(db::wert(mdb(), "SELECT Anmerkung FROM Wiegungen WHERE nummer = 1").toString(),
              "vor dem Blick");
    EXPECT_EQ(editornummer(), 2);
    EXPECT_EQ(zeileVon(3), -1) << "the list reads its rows on the screen again after the write";

    tippen(h->editor().txtanmerkung(), "verloren mit ihr");
    fremdLoeschen(2);
    EXPECT_EQ(editornummer(), 4);
    EXPECT_EQ(hervorgehoben(), QList<int>{4});
    EXPECT_TRUE(h->wiege().paninfo()->text().contains(geloescht(2)))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_EQ(zeileVon(2), -1);
    fremdLoeschen(6);
    EXPECT_EQ(zeileVon(6), -1) << "a listed row leaves the list at the next look";
    tippen(h->editor().txtanmerkung(), "nach dem Blick");
    zeileKlicken(zeileVon(5));
    EXPECT_EQ(db::wert(mdb(), "SELECT Anmerkung FROM Wiegungen WHERE nummer = 4").toString(),
              "nach dem Blick");
    EXPECT_EQ(editornummer(), 5);
    EXPECT_FALSE(datenbestand().datwiegungen->recordset().vollstaendigGelesen());
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}

// Another program holds the file locked for writing while the operator leaves a weighing with a
// typed remark: the info line names the file and why, with no box, the editor keeps the weighing
// and the remark, and the row change stores it once the file is free and goes on.
TEST_F(FremdLoeschenTest, GesperrteDateiBehaeltDasGetippte) {
    alteWiegungen(5);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    Meldungsantworten meldungen;
    {
        const db::SperreImEigenenFaden eigen;
        QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
        verbindung.setDatabaseName(mdb());
        ASSERT_TRUE(verbindung.open());
        ASSERT_TRUE(QSqlQuery(verbindung).exec("BEGIN IMMEDIATE"));
        tippen(h->editor().txtanmerkung(), "getippt");
        zeileKlicken(zeileVon(3));
        ereignisseAbarbeiten();
        ASSERT_TRUE(QSqlQuery(verbindung).exec("ROLLBACK"));
        verbindung.close();
    }
    QSqlDatabase::removeDatabase("fremd");
    EXPECT_TRUE(
        h->wiege().paninfo()->text().contains(QStringLiteral("'%1' ist von einem anderen Programm "
                                                             "gesperrt")
                                                  .arg(QDir::toNativeSeparators(mdb()))))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_EQ(editornummer(), 1);
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "getippt");

    warten(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(editornummer(), 3);
    EXPECT_EQ(db::wert(mdb(), "SELECT Anmerkung FROM Wiegungen WHERE nummer = 1").toString(),
              "getippt");
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
}
