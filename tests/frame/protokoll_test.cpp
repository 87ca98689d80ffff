/*
 * Follows log lines from the moment they are written to kelon1.dat until the viewer window lists
 * them. Lines come either through the program's own writing functions, stamped by a virtual clock,
 * or straight into the table with a chosen date and time; the viewer then queries a date range and
 * shows it newest first. Further tests cover a log that is missing, held back or damaged, and a
 * log of 100000 lines. Where a test moves or overwrites the log file, it closes all database
 * connections first.
 */
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/protokoll.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "support/dateirechte.h"
#include "support/dialogwege.h"
#include "support/echtzeit.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"
#include "support/warnungen.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/meldungen.h"
#include "widgets/panel3d.h"
#include "widgets/protokollfenster.h"

#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <optional>

// Gives each test an empty log in its own folder and reads the viewer back as plain strings, so
// that order and content are compared in one step.
class ProtokollTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        // The program looks for its log under this path, so it and log() must lead to the same
        // folder; otherwise the tests would read a file the program never writes.
        programm.programmpfad = ordner();
        vorlageKopieren("texte.mdb");
        rahmendaten::protokollAnlegen(log());
    }

    QString log() const { return datei("kelon1.dat"); }

    // Bypasses the program's writer and its clock: date as yyyymmdd and time as hhmmss go into the
    // table as given, which allows lines from yesterday or tomorrow.
    void zeile(const char* datum, const char* zeit, const QString& text) const {
        rahmendaten::protokollzeile(log(), datum, zeit, text);
    }

    // The grid's rows as they are shown: date, time and text joined by blanks.
    static QStringList angezeigt(const Protokoll& fenster) {
        QStringList zeilen;
        // Reads through the grid's model, so the strings are the formatted ones: a stored 20160408
        // and 093000 appear as 08.04.2016 09:30:00.
        const QAbstractItemModel* modell = fenster.grdProtokoll->model();
        for (int r = 0; r < modell->rowCount(); ++r) {
            QStringList zellen;
            for (int s = 0; s < modell->columnCount(); ++s)
                zellen << modell->index(r, s).data().toString();
            zeilen << zellen.join(u' ');
        }
        return zeilen;
    }
};

TEST_F(ProtokollTest, ZeileUmMitternachtUndAmMorgen) {
    uhr::virtuellStarten(QDateTime(QDate(2006, 1, 1), QTime(0, 0, 0)));
    protokollschreiben("Neujahr");
    // The clock moves in milliseconds: 8 h 5 min 3 s are 29103 s, so the second line is stamped
    // 08:05:03.
    uhr::vorstellen((8 * 3600 + 5 * 60 + 3) * 1000);
    protokollschreiben("Wiegung 17, Achse 2");

    Datensatzgruppe zeilen(log(), "Select * from Protokoll order by Lnummer");
    ASSERT_EQ(zeilen.recordCount(), 2);
    EXPECT_EQ(zeilen.field("status").toInt(), 0);
    EXPECT_EQ(zeilen.field("Benutzer").toString(), "nicht zugeordnet");
    EXPECT_EQ(zeilen.field("Datum").toString(), "20060101");
    // Midnight must keep all six digits. Times are stored as text, and a shortened "0" would break
    // both sorting and display.
    EXPECT_EQ(zeilen.field("zeit").toString(), "000000");
    EXPECT_EQ(zeilen.field("Text").toString(), "Neujahr");
    zeilen.moveNext();
    EXPECT_EQ(zeilen.field("Datum").toString(), "20060101");
    EXPECT_EQ(zeilen.field("zeit").toString(), "080503");

    Protokoll fenster;
    EXPECT_EQ(angezeigt(fenster), (QStringList{"01.01.2006 08:05:03 Wiegung 17, Achse 2",
                                               "01.01.2006 00:00:00 Neujahr"}));
}

// The clock stands on 08.04.2016. The neighbours at 23:59:59 the day before and 00:00:00 the day
// after check that the range takes in exactly one day.
TEST_F(ProtokollTest, ZeigtBeimLadenDieZeilenVonHeuteNeuesteZuerst) {
    zeile("20160407", "235959", "gestern");
    zeile("20160408", "090000", "früh");
    zeile("20160408", "093000", "später");
    zeile("20160409", "000000", "morgen");

    Protokoll fenster;

    EXPECT_EQ(fenster.windowTitle(), "Protokoll");
    EXPECT_EQ(fenster.pandatumvon->caption(), " Datum:");
    EXPECT_EQ(fenster.cmdschliessen->text(), "&Schließen");
    EXPECT_EQ(fenster.txtdatumvon->datumszahl(), 20160408);
    EXPECT_EQ(fenster.txtdatumbis->datumszahl(), 20160408);
    EXPECT_EQ(angezeigt(fenster),
              (QStringList{"08.04.2016 09:30:00 später", "08.04.2016 09:00:00 früh"}));
}

TEST_F(ProtokollTest, AlleVomAeltestenTagBisHeute) {
    // The lines go in out of date order, so the expected list can only come from sorting by date
    // and time, not from the order of insertion.
    zeile("20160408", "090000", "heute");
    zeile("20140512", "120000", "erste");
    zeile("20150101", "000001", "mitten");
    Protokoll fenster;

    fenster.cmdAlle->click();

    EXPECT_EQ(fenster.txtdatumvon->datumszahl(), 20140512);
    EXPECT_EQ(fenster.txtdatumbis->datumszahl(), 20160408);
    EXPECT_EQ(angezeigt(fenster),
              (QStringList{"08.04.2016 09:00:00 heute", "01.01.2015 00:00:01 mitten",
                           "12.05.2014 12:00:00 erste"}));

    // Again with both dates already standing: the list still comes newest first.
    fenster.cmdAlle->click();
    EXPECT_EQ(angezeigt(fenster).first(), "08.04.2016 09:00:00 heute");

    fenster.cmdHeute->click();
    EXPECT_EQ(angezeigt(fenster), QStringList{"08.04.2016 09:00:00 heute"});
}

TEST_F(ProtokollTest, AlleAufLeeremProtokollLaesstDieDaten) {
    Protokoll fenster;
    // With no oldest line to take a date from, the start date must keep the value set here.
    fenster.txtdatumvon->setDatumszahl(20160101);
    fenster.cmdAlle->click();
    EXPECT_TRUE(angezeigt(fenster).isEmpty());
    EXPECT_EQ(fenster.txtdatumvon->datumszahl(), 20160101);
    EXPECT_EQ(fenster.txtdatumbis->datumszahl(), 20160408);
}

TEST_F(ProtokollTest, BeginnNachDemEndeZeigtNichts) {
    zeile("20160405", "100000", "a");
    zeile("20160408", "100000", "b");
    Protokoll fenster;
    fenster.txtdatumvon->setDatumszahl(20160401);
    // Setting the date is enough to run the query again; no button is pressed. The range 01.04. to
    // 08.04. includes both ends' days, and moving the start to 09.04. puts it past the end and
    // empties the list.
    EXPECT_EQ(angezeigt(fenster).size(), 2);
    fenster.txtdatumvon->setDatumszahl(20160409);
    EXPECT_TRUE(angezeigt(fenster).isEmpty());
}

TEST_F(ProtokollTest, SchreibenWaehrendDasFensterOffenIst) {
    Protokoll fenster;
    uhr::vorstellen(1000);
    protokollschreiben("*** Ende Quolva-Dazuzorevazor ***");
    EXPECT_TRUE(angezeigt(fenster).isEmpty()) << "the viewer reads anew only on its query";
    fenster.protokollanzeigen();
    EXPECT_EQ(angezeigt(fenster),
              QStringList{"08.04.2016 10:00:01 *** Ende Quolva-Dazuzorevazor ***"});
}

TEST_F(ProtokollTest, OhneProtokolldateiScheitertDasLaden) {
    // An open connection could keep using the file after its name is gone, so it is closed before
    // the removal.
    db::alleSchliessen();
    QFile::remove(log());
    EXPECT_THAT([] { Protokoll fenster; }, wirftFehler(fehlernummer::dateiNichtOeffenbar));
}

// The line that starts work beside the window is in the log at once, and the log's later commits
// wait for the disk again; a log held back for a weighing stays held back, its commits left to
// the weighing's sync.
TEST_F(ProtokollTest, ZeileVorDerArbeitNebenDemFenster) {
    uhr::virtuellStarten(QDateTime(QDate(2016, 4, 2), QTime(10, 0, 0)));
    protokollschreiben("Start");
    // SQLite reports 2 for FULL and 1 for NORMAL. In WAL mode FULL syncs at each commit, while
    // NORMAL leaves syncing to the checkpoint. The setting belongs to a connection rather than to
    // the file.
    const auto sync = [&] { return db::wert(log(), "PRAGMA synchronous").toInt(); };
    ASSERT_EQ(db::wert(log(), "PRAGMA journal_mode").toString(), "wal");

    protokollschreibenNebenher("Sichern");
    EXPECT_FALSE(db::rueckschreibenAufgeschoben(log()));
    EXPECT_EQ(sync(), 2);

    db::rueckschreibenAufschieben(log(), true);
    protokollschreibenNebenher("Datenbankreorganisation");
    EXPECT_TRUE(db::rueckschreibenAufgeschoben(log()));
    // Writing the line must not switch the held-back log to FULL for good, or the following
    // commits would each wait for the disk.
    EXPECT_EQ(sync(), 1);
    db::rueckschreibenAufschieben(log(), false);
    uhr::vorstellen(1);
    EXPECT_EQ(protokolltexte(log()), (QStringList{"Start", "Sichern", "Datenbankreorganisation"}));
}

// A line the log cannot take (no file, another program's lock, a read-only file) is kept with its
// own time and written before the next one it takes, the operator told once while lines wait;
// the caller's work goes on.
TEST_F(ProtokollTest, ZeilenWartenBisDasProtokollSieNimmt) {
    // Without closing first, the open connection would follow the renamed file and the line would
    // be written after all.
    db::alleSchliessen();
    QFile::rename(log(), log() + ".beiseite");
    protokollschreiben("erste");
    uhr::vorstellen(61'000);
    protokollschreiben("zweite");
    // Counts only messages that name the log file, so other messages do not disturb the check for
    // a single notice.
    const auto hinweise = [] {
        int anzahl = 0;
        for (const meldung::Aufzeichnung& m : meldung::aufgezeichnet())
            anzahl += m.text.contains(QStringLiteral("kelon1.dat")) ? 1 : 0;
        return anzahl;
    };
    EXPECT_EQ(hinweise(), 1);
    // Closed again, so that the next write opens the restored file anew.
    db::alleSchliessen();
    QFile::rename(log() + ".beiseite", log());
    uhr::vorstellen(60'000);
    // This write succeeds and brings the two waiting lines with it, oldest first; a closing line
    // records how many were added late.
    protokollschreiben("dritte");
    EXPECT_EQ(protokolltexte(log()), (QStringList{"erste", "zweite", "dritte",
                                                  "2 Zeilen des Ereignisprotokolls nachgetragen"}));
    Datensatzgruppe zeilen(log(), "Select zeit from Protokoll order by Lnummer");
    EXPECT_EQ(zeilen.field("zeit").toString(), "100000");
    zeilen.moveNext();
    // The second line keeps 10:01:01, the time it was written, although it reaches the file only
    // at 10:02:01.
    EXPECT_EQ(zeilen.field("zeit").toString(), "100101");
    EXPECT_EQ(hinweise(), 1);
}

// A long log: each query shows its newest line, and Ctrl+End and the scroll bar dragged to its
// end reach the query's last line, far beyond the lines the list fetches at a time.
TEST_F(ProtokollTest, JedeAbfrageZeigtIhreNeuesteUndErreichtIhreLetzteZeile) {
    db::ausfuehren(
        log(), "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
               "INSERT INTO Protokoll (status, Benutzer, Datum, zeit, Text) SELECT 0, 'x', "
               "CASE WHEN i < 50000 THEN '20160407' ELSE '20160408' END, "
               "printf('%02d%02d%02d', (i % 50000) / 3600, (i % 50000) / 60 % 60, i % 50000 % 60), "
               "'Zeile ' || i FROM n");
    Protokoll fenster;
    fenster.show();
    QTableView* tabelle = fenster.grdProtokoll->tabelle();
    // Yields the text column of the current row, or an empty string when no row is current, so a
    // lost selection fails the comparison instead of passing unnoticed.
    const auto aktuell = [&] {
        const QModelIndex zeile = tabelle->currentIndex();
        return zeile.isValid() ? zeile.siblingAtColumn(2).data().toString() : QString();
    };
    const auto obenAufDerNeuesten = [&](const QString& neueste) {
        EXPECT_EQ(aktuell(), neueste);
        EXPECT_EQ(tabelle->currentIndex().row(), 0);
        EXPECT_EQ(tabelle->verticalScrollBar()->value(), 0);
    };
    QTest::mouseClick(fenster.cmdAlle, Qt::LeftButton);
    obenAufDerNeuesten("Zeile 99999");

    QTest::keyClick(tabelle, Qt::Key_End, Qt::ControlModifier);
    // Reaching the end may take several rounds of fetching, so the test lets events run until the
    // current row is the expected one.
    EXPECT_TRUE(echtzeit::ereignisseAbwarten([&] { return aktuell() == "Zeile 0"; }))
        << aktuell().toStdString();
    EXPECT_EQ(tabelle->verticalScrollBar()->value(), tabelle->verticalScrollBar()->maximum());

    // Another query, from the end of the one before.
    QTest::mouseClick(fenster.cmdHeute, Qt::LeftButton);
    obenAufDerNeuesten("Zeile 99999");

    // The scroll bar's slider dragged to the bar's end.
    QScrollBar* balken = tabelle->verticalScrollBar();
    // The scroll bar's own way of filling this option is protected in Qt, so it is filled by hand.
    // The style computes the slider's rectangle from range, value and page step; with wrong values
    // the press would miss the slider.
    QStyleOptionSlider option;
    option.initFrom(balken);
    option.orientation = Qt::Vertical;
    option.minimum = balken->minimum();
    option.maximum = balken->maximum();
    option.sliderPosition = option.sliderValue = balken->value();
    option.pageStep = balken->pageStep();
    option.singleStep = balken->singleStep();
    const QRect griff = balken->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                        QStyle::SC_ScrollBarSlider, balken);
    QTest::mousePress(balken, Qt::LeftButton, {}, griff.center());
    // height() - 1 is the last pixel inside the bar, which drags the slider as far down as it
    // goes.
    QTest::mouseMove(balken, QPoint(griff.center().x(), balken->height() - 1));
    QTest::mouseRelease(balken, Qt::LeftButton, {},
                        QPoint(griff.center().x(), balken->height() - 1));
    EXPECT_TRUE(echtzeit::ereignisseAbwarten([&] { return aktuell() == "Zeile 50000"; }))
        << aktuell().toStdString();
}

class ProtokollSchliessen : public ProtokollTest,
                            public ::testing::WithParamInterface<Schliessweg> {};

// Schließen, Esc and the close box each take the window away.
TEST_P(ProtokollSchliessen, JederWegSchliesst) {
    Protokoll fenster;
    schliessen(fenster, GetParam(), nullptr, fenster.cmdschliessen);
    EXPECT_TRUE(fenster.isHidden());
}

INSTANTIATE_TEST_SUITE_P(Wege, ProtokollSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so blanks are taken out.
                             return wegname(info.param).remove(u' ').toStdString();
                         });

namespace {

// A damaged log that cannot be set aside, or whose new one cannot be made: no log takes the
// box's text then, and the standard error output keeps it, once.
struct Beiseitefehler {
    // Becomes the test's name suffix, so it must be unique and free of blanks.
    const char* name;
    bool ordnerGeschuetzt;   // else the template kelon1.exe is missing
    const char* kennzeichen; // words of the box that name its failure
};

class ProtokollNichtBeiseite : public ProtokollTest,
                               public testing::WithParamInterface<Beiseitefehler> {
protected:
    void TearDown() override {
        // Write permission comes back before the base class clears up, since entries of a
        // write-protected folder cannot be removed. It runs after a skipped test as well.
        QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ProtokollTest::TearDown();
    }
};

TEST_P(ProtokollNichtBeiseite, DieMeldungStehtAufDerFehlerausgabe) {
    const Beiseitefehler& fall = GetParam();
    db::alleSchliessen();
    // A real SQLite header has a zero byte after these words. Here a 0x01 follows, so the file
    // looks like a database at first but cannot be opened as one.
    const QByteArray kaputt = QByteArray("SQLite format 3") + QByteArray(2000, '\x01');
    dateiSchreiben("kelon1.dat", kaputt);
    std::optional<DateirechteBindend> rechte;
    if (fall.ordnerGeschuetzt) {
        // The template is present in this case, so that the failure comes from the protected
        // folder alone and not from a missing template.
        vorlageKopieren("kelon1.exe");
        rechte.emplace();
        // Read and execute keep the files reachable, but without write permission nothing in the
        // folder can be renamed or created.
        QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::ExeOwner);
        // A process with root rights ignores the permissions. If the probe file can be created,
        // the case cannot be produced and is skipped.
        if (QFile probe(datei("probe")); probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "permissions do not bind this process";
        }
    }
    // Must exist before the check runs, so that it catches what the check writes.
    const Warnungen warnungen;
    protokolldateiPruefen();
    rechte.reset();

    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const QString box = meldung::aufgezeichnet().front().text;
    EXPECT_TRUE(box.contains(QString::fromUtf8(fall.kennzeichen))) << box.toStdString();
    // Counts entries equal to the whole box text: none would mean the message is lost, two that it
    // was written twice.
    EXPECT_EQ(warnungen.geschrieben().count(box), 1)
        << warnungen.geschrieben().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ProtokollNichtBeiseite,
    testing::Values(Beiseitefehler{"OrdnerGeschuetzt", true, "kann nicht umbenannt werden"},
                    Beiseitefehler{"OhneVorlage", false, "Ein neues kann nicht angelegt werden"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
