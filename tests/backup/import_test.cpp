/*
 * Runs the restore in its import mode on two database files, a source and the main database, and
 * reads the outcome back with SQL. SetUp gives the two files different rows; a test then adds
 * weighings to the source, queues the keys for the expected message boxes in `boxen` and calls
 * importieren(), which closes the source and starts `lauf`. The keys must be queued before the run
 * starts, because the boxes come while it works. Failures are forced through triggers in the
 * target or through the step hook of the database file code. TearDown checks that the boxes shown
 * and the keys queued matched exactly.
 */
#include "backup/ruecksicherungslauf.h"
#include "backup/wiegungsimport.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/dateipruefung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/hintergrundarbeit.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

// The main database holds article 1 and weighing 10; the copy in the backup folder holds the
// same article renamed, a new article 3 and the weighings to import.
class ImportTest : public Programmordner {
protected:
    // The base set-up has to come first, since the paths used here are built on it. The source is
    // copied before the main database gets its rows; copied later, it would hold weighing 10 as
    // well and a second article with number 1.
    void SetUp() override {
        Programmordner::SetUp();
        QDir(ordner()).mkpath(QStringLiteral("Bilder"));
        QDir().mkpath(nebenan(QStringLiteral("Sicherung")));
        einstellungen.bildpfad = datei(QStringLiteral("Bilder"));
        quelle = nebenan(QStringLiteral("Sicherung/KELON.MDB"));
        datenbankdatei::kopieren(mdb(), quelle);
        db::ausfuehren(mdb(), "INSERT INTO Artikel (nummer, Aktiv, status, bezeichnung) "
                              "VALUES (1, 0, 5, 'Weizen')");
        db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum) VALUES (10, '20160403')");
        // Article 1 differs from the main database in all three columns (Aktiv -1 for 0, status 7
        // for 5, Gerste for Weizen), so a test can tell column by column which side won.
        in(quelle, "INSERT INTO Artikel (nummer, Aktiv, status, bezeichnung) VALUES (3, 0, 9, "
                   "'Raps'), (1, -1, 7, 'Gerste')");
        // Marks the rows numbered zero or below in the source alone. If the merge took them over,
        // the name would turn up in the main database.
        in(quelle, "UPDATE Artikel SET bezeichnung = 'geändert' WHERE nummer <= 0");
        // Stores what the main database holds at the moment of the call, not just that the call
        // came, so a run that wrote before telling would be noticed.
        lauf.begonnen = [this] { begonnen << nummern(); };
        boxen.emplace();
    }
    // The step hook goes first, because it may refer to local variables of a test that has ended.
    // The box counts are read before reset() destroys them, and the databases are closed before
    // the base class tears down.
    void TearDown() override {
        datenbankdatei::setSchritthaken({});
        EXPECT_EQ(boxen->unerwartet(), 0) << "a message came that no key was meant for";
        EXPECT_EQ(boxen->offen(), 0) << "a message expected did not come";
        boxen.reset();
        db::alleSchliessen();
        Programmordner::TearDown();
    }

    static void in(const QString& datei, const QString& sql, const QVariantList& werte = {}) {
        db::ausfuehren(datei, sql, werte);
    }
    // A weighing of the copy with `achsen` axles of `punkte` points each.
    void wiegung(qint64 nummer, const QVariant& datum, int achsen = 0, int punkte = 0,
                 int artikelnummer = 0, int schlagnummer = 0, int gewicht = 0) {
        // The three key columns get 999 while the number columns get real values. A test that
        // finds a matching key in the target afterwards knows that the import looked it up by
        // number and did not carry over the source's key.
        in(quelle,
           "INSERT INTO Wiegungen (nummer, Datum, artikelnummer, artikel, schlagnummer, schlag, "
           "Gesamtgewicht, FKalibrierung) VALUES (?, ?, ?, 999, ?, 999, ?, 999)",
           {nummer, datum, artikelnummer, schlagnummer, gewicht});
        // The row is found again by its highest key, not by its number, as a number may occur
        // twice in the source. This needs keys that rise with each insert.
        const qint64 schluessel =
            db::wert(quelle, "SELECT max(Lnummer) FROM Wiegungen").toLongLong();
        // Each value names its place: axle 2 with three points weighs 2000 and has the points
        // 2000, 2001 and 2002. A single value therefore shows whether a point of a certain axle
        // arrived.
        for (int a = 1; a <= achsen; ++a) {
            in(quelle, "INSERT INTO Gewichte (Wiegung, achse, Gewicht) VALUES (?, ?, ?)",
               {schluessel, a, a * 1000});
            const qint64 achse = db::wert(quelle, "SELECT max(Lnummer) FROM Gewichte").toLongLong();
            for (int p = 0; p < punkte; ++p)
                in(quelle, "INSERT INTO Messwerte (Gewicht, status, Messwert) VALUES (?, 0, ?)",
                   {achse, a * 1000 + p});
        }
    }
    // 40,000 weighings of three axles of four points each to import: long enough to watch.
    void vieleWiegungen() {
        // Counts from 100000 to 139999 inside one statement, which spares 40,000 separate inserts.
        in(quelle, "WITH RECURSIVE n(i) AS (SELECT 100000 UNION ALL SELECT i + 1 FROM n WHERE i "
                   "< 139999) INSERT INTO Wiegungen (nummer, Datum) SELECT i, '20160402' FROM n");
        // The joins have no condition, so each weighing present gets three axles (120,000) and
        // each axle four points (480,000). The source must hold no other weighings when this is
        // called, or they would get axles too.
        in(quelle, "INSERT INTO Gewichte (Wiegung, achse, Gewicht) SELECT w.Lnummer, a.i, 1000 "
                   "FROM Wiegungen w, (SELECT 1 AS i UNION SELECT 2 UNION SELECT 3) a");
        in(quelle, "INSERT INTO Messwerte (Gewicht, status, Messwert) SELECT g.Lnummer, 0, p.i "
                   "FROM Gewichte g, (SELECT 1 AS i UNION SELECT 2 UNION SELECT 3 UNION SELECT "
                   "4) p");
    }
    // Closes the test's own connection to the source before the run opens the file. The first flag
    // is false for an import instead of a full replacement, and the second concerns the pictures
    // of a full replacement. The two days are numbers in the form yyyymmdd, and both belong to the
    // range.
    Ruecksicherungslauf::Ende importieren(bool bilder = false) {
        db::schliessen(quelle);
        return lauf.ausfuehren({quelle, false, false, bilder, 20160401, 20160408});
    }
    // The inner query sorts, because group_concat joins the rows in the order they reach it. An
    // empty table gives an empty string.
    QString nummern() const {
        return wert("SELECT group_concat(nummer) FROM (SELECT nummer FROM Wiegungen ORDER BY "
                    "nummer)")
            .toString();
    }
    // Rows and a checksum of the weighings, axles and points.
    QString stand() const {
        // total() gives 0.0 for an empty table where sum() would give null. One null would turn
        // the whole concatenation into null, and two different states could then compare as equal.
        return wert("SELECT (SELECT count(*) || '/' || total(nummer) FROM Wiegungen) || ' ' || "
                    "(SELECT count(*) || '/' || total(Gewicht) FROM Gewichte) || ' ' || (SELECT "
                    "count(*) || '/' || total(Messwert) FROM Messwerte) || ' ' || (SELECT "
                    "group_concat(bezeichnung) FROM Artikel)")
            .toString();
    }
    static QString text(const char* control, const char* eigenschaft) {
        return textladen("rsichern", control, eigenschaft);
    }
    // The question is answered Ja by its key; each message after it is taken with Return.
    void bestaetigen(int hinweise) {
        // The number passed is part of what a test checks: with bestaetigen(2) the run must show
        // the question and exactly two messages. One more counts as unexpected and one fewer stays
        // open, and TearDown fails on both.
        boxen->antworten(jaTaste());
        for (int i = 0; i < hinweise; ++i)
            boxen->antworten(Qt::Key_Return);
    }
    // The record goes on through all runs of one test. After a second run its messages have to be
    // picked by last() or by an offset taken beforehand.
    QStringList meldungen() const {
        QStringList texte;
        for (const auto& m : meldung::aufgezeichnet())
            texte << m.text;
        return texte;
    }

    QString quelle;
    Ruecksicherungslauf lauf;
    // The weighings of the main database each time the run told that it began.
    QStringList begonnen;
    // Optional, so that it can be created after the base set-up and destroyed before the base
    // tear-down.
    std::optional<Meldungsantworten> boxen;
};

} // namespace

TEST_F(ImportTest, MergesTheMasterDataByNumberAboveZero) {
    bestaetigen(2);
    EXPECT_EQ(importieren(), Ruecksicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(wert("SELECT bezeichnung || ' ' || Aktiv || ' ' || status FROM Artikel WHERE "
                   "nummer = 1"),
              "Gerste -1 5")
        << "the listed columns, Aktiv too, but not the status";
    EXPECT_EQ(wert("SELECT bezeichnung || ' ' || Aktiv || ' ' || status FROM Artikel WHERE "
                   "nummer = 3"),
              "Raps 0 9")
        << "a new number is appended whole";
    // The source's rows numbered zero or below were renamed in SetUp, and none of them may have
    // reached the target.
    EXPECT_EQ(anzahl("Artikel", "bezeichnung = 'geändert'"), 0);
    EXPECT_EQ(begonnen, QStringList{"10"}) << "told once, before the import wrote";
    // No weighing was added to the source, yet the count is still shown, as 0, between the
    // question and the closing message.
    EXPECT_EQ(meldungen(),
              QStringList({text("ok", "2a"), "0 " + text("ok1", "ja"), text("ok", "importja")}));
    EXPECT_EQ(GetSetting(anwendung::titel, "Rsichern", "Pfad").toString(), quelle);
}

// Seven weighings are offered and three arrive: 11 on the first day, 12 on the last day and the
// first of the two numbered 15. Number 10 is already known, 13 lies after the range and 14 has no
// date.
TEST_F(ImportTest, ImportsTheNewWeighingsOfTheRangeWithAxlesPointsAndPictures) {
    wiegung(10, "20160403", 1, 1);            // known number
    wiegung(11, "20160401", 2, 3, 3, 77);     // from-day; an unknown field number
    wiegung(15, "20160405", 1, 0, 0, 0, 500); // the first of two with one number
    wiegung(15, "20160406", 1, 0, 0, 0, 600);
    wiegung(12, "20160408");       // to-day
    wiegung(13, "20160409", 1, 1); // after the range
    wiegung(14, QVariant(), 1, 1); // no date
    const QDateTime aufgenommen(QDate(2016, 4, 1), QTime(7, 45));
    // The first five digits of a picture's name are the weighing number, so 00011002 belongs to
    // weighing 11. The pictures of 13 and 10 must stay behind, because those weighings are not
    // imported.
    for (const char* bild : {"00011001.BMP", "00011002.bmp", "00013001.BMP", "00010001.BMP"}) {
        dateiSchreiben(nebenan(QStringLiteral("Sicherung/") + bild), bildinhalt());
        QFile datei(nebenan(QStringLiteral("Sicherung/") + bild));
        // Qt sets a file's time only while the file is open. The day lies years back, so a copy
        // stamped with the current time could not pass for it.
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        ASSERT_TRUE(datei.setFileTime(aufgenommen, QFileDevice::FileModificationTime));
    }
    bestaetigen(2);

    EXPECT_EQ(importieren(true), Ruecksicherungslauf::Ende::Durchgelaufen);

    EXPECT_EQ(QDir(ordner()).entryList({"*.MDBr*", "*~"}, QDir::Files), QStringList())
        << "the staging copy is removed";
    EXPECT_EQ(nummern(), "10,11,12,15");
    EXPECT_EQ(lauf.zaehler, 3);
    // The two weighings numbered 15 differ in their weight, 500 and 600, which shows that the
    // first was kept and the second left out.
    EXPECT_EQ(
        wert("SELECT CAST(Gesamtgewicht AS INTEGER) FROM Wiegungen WHERE nummer = 15").toInt(),
        500);
    // Article 3 enters the target through this same import. Its key can be found only if the
    // articles are merged before the weighings are written.
    EXPECT_EQ(wert("SELECT w.artikel = a.Lnummer FROM Wiegungen w, Artikel a WHERE w.nummer = 11 "
                   "AND a.nummer = 3")
                  .toInt(),
              1);
    EXPECT_EQ(wert("SELECT w.schlag = s.Lnummer FROM Wiegungen w, [Schläge] s WHERE w.nummer = "
                   "11 AND s.nummer = 0")
                  .toInt(),
              1)
        << "a number without a row of the target names its built-in row";
    // The calibration is not looked up by a number: the imported weighing gets the key of the
    // target's active row in place of the 999.
    EXPECT_EQ(wert("SELECT w.FKalibrierung = k.Lnummer FROM Wiegungen w, Kalibrierung k WHERE "
                   "w.nummer = 11 AND k.Aktiv = -1")
                  .toInt(),
              1);
    // Reads as axle:points, so both axles arrived with three points each and the points hang on
    // the new keys of their axles.
    EXPECT_EQ(wert("SELECT group_concat(g.achse || ':' || (SELECT count(*) FROM Messwerte m "
                   "WHERE m.Gewicht = g.Lnummer)) FROM Gewichte g JOIN Wiegungen w ON w.Lnummer "
                   "= g.Wiegung WHERE w.nummer = 11")
                  .toString(),
              "1:3,2:3");
    // The third point of the second axle, 2 * 1000 + 2, which occurs just once in the test's data.
    EXPECT_EQ(anzahl("Messwerte", "Messwert = 2002"), 1);
    EXPECT_EQ(QDir(einstellungen.bildpfad).entryList(QDir::Files, QDir::Name),
              QStringList({"00011001.BMP", "00011002.bmp"}));
    EXPECT_EQ(QFileInfo(QDir(einstellungen.bildpfad).filePath("00011002.bmp")).lastModified(),
              aufgenommen)
        << "an imported picture keeps its time";
    // The question at index 0 is skipped; what counts is the number of weighings and the closing
    // message.
    EXPECT_EQ(meldungen().mid(1), QStringList({"3 " + text("ok1", "ja"), text("ok", "importja")}));
}

TEST_F(ImportTest, TheMainDatabaseAsSourceImportsNothing) {
    // Gives weighing 10 an axle, so that an axle imported a second time would change the sum in
    // stand().
    db::ausfuehren(mdb(), "INSERT INTO Gewichte (Wiegung, achse) SELECT Lnummer, 1 FROM Wiegungen");
    db::schliessen(mdb());
    ASSERT_TRUE(QFile::remove(quelle));
    // The source becomes an exact copy of the main database. Its only weighing has a known number,
    // so there is nothing to import, and the run still ends normally with a count of 0.
    datenbankdatei::kopieren(mdb(), quelle);
    const QString vorher = stand();
    bestaetigen(2);
    EXPECT_EQ(importieren(), Ruecksicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(lauf.zaehler, 0);
    EXPECT_EQ(stand(), vorher);
}

TEST_F(ImportTest, AnErrorAtThe500thWeighingLeavesTheTargetAsItWas) {
    {
        // One transaction around the 600 calls, since each call issues several inserts that would
        // otherwise be committed one by one.
        db::Transaktion schnell(quelle);
        for (int n = 1000; n < 1600; ++n)
            wiegung(n, "20160402", 1, 2);
        schnell.commit();
    }
    // The numbers start at 1000, so 1499 is the 500th weighing. By then 499 weighings with their
    // axles and points have been written, and all of them have to be rolled back.
    db::ausfuehren(mdb(), "CREATE TRIGGER stoerung BEFORE INSERT ON Wiegungen WHEN NEW.nummer = "
                          "1499 BEGIN SELECT RAISE(ABORT, 'gestört'); END");
    const QString vorher = stand();
    // One message only: the error ends the run, and neither a count nor a closing message follows.
    bestaetigen(1);

    EXPECT_EQ(importieren(), Ruecksicherungslauf::Ende::Abbruch);
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(meldungen().last().startsWith(text("fehler", "sonst") + ' '));
    EXPECT_TRUE(meldungen().last().contains("gestört"));
    EXPECT_EQ(protokoll().count(meldungen().last()), 1);

    db::ausfuehren(mdb(), "DROP TRIGGER stoerung");
    bestaetigen(2);
    // A new object, so that its count starts afresh. If rows of the failed run had stayed, their
    // numbers would now be known and the count would fall below 600.
    Ruecksicherungslauf wiederholt;
    EXPECT_EQ(wiederholt.ausfuehren({quelle, false, false, false, 20160401, 20160408}),
              Ruecksicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(wiederholt.zaehler, 600) << "a repeat imports everything";
    // 600 weighings with one axle of two points each.
    EXPECT_EQ(anzahl("Messwerte"), 1200);
}

// The bar counts the rows as they are written, not as they are selected: the weighings, whose
// table has triggers, are all selected before the first is written.
TEST_F(ImportTest, TheProgressCountsTheRowsWritten) {
    {
        db::Transaktion schnell(quelle);
        for (int n = 1000; n < 1600; ++n)
            wiegung(n, "20160402");
        schnell.commit();
    }
    db::schliessen(quelle);
    db::ausfuehren(mdb(), "CREATE TRIGGER stoerung BEFORE INSERT ON Wiegungen WHEN NEW.nummer = "
                          "1499 BEGIN SELECT RAISE(ABORT, 'gestört'); END");
    db::schliessen(mdb());
    Fortschritt fortschritt;
    // Calls the import itself, without staging or boxes, so no keys are queued and the progress
    // object can still be read after the exception. The days are passed as text here, in the form
    // the Datum column holds.
    EXPECT_THROW(wiegungsimport::importieren(mdb(), quelle, "20160401", "20160408", fortschritt),
                 Fehler);
    EXPECT_EQ(fortschritt.text(), " Wiegungen importieren");
    EXPECT_EQ(fortschritt.gesamt(), 600);
    EXPECT_EQ(fortschritt.erledigt(), 499) << "the 500th was not written";
}

TEST_F(ImportTest, AnOlderCopyIsUpgradedAndANewerOneRefused) {
    // A copy at version 0: the template with one weighing.
    const QString alt = nebenan("Alt/KELON.MDB");
    QDir().mkpath(nebenan("Alt"));
    ASSERT_TRUE(QFile::copy(datei("kelon.neu"), alt));
    in(alt, "INSERT INTO Wiegungen (nummer, Datum) VALUES (21, '20160402')");
    db::schliessen(alt);
    bestaetigen(2);
    EXPECT_EQ(lauf.ausfuehren({alt, false, false, false, 20160401, 20160408}),
              Ruecksicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(nummern(), "10,21");

    // A newer copy is refused once it is staged, by the name of the chosen file, and the run
    // ends as a failed copy does.
    in(quelle, "UPDATE Einstellungen SET datenbankversion3 = 99");
    wiegung(22, "20160402");
    bestaetigen(2);
    Ruecksicherungslauf neuer;
    db::schliessen(quelle);
    // The first run's messages are still in the record, so those of the second are counted from
    // here: the question at +0, the refusal at +1 and the closing message at +2.
    const qsizetype vorher = meldungen().size();
    // The run reports that it went through although the copy was refused. Only fehlerstatus tells
    // the failure apart.
    EXPECT_EQ(neuer.ausfuehren({quelle, false, false, false, 20160401, 20160408}),
              Ruecksicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(neuer.fehlerstatus, 1);
    ASSERT_EQ(meldungen().size(), vorher + 3);
    EXPECT_TRUE(
        meldungen()
            .at(vorher + 1)
            .endsWith(
                "Die Datei '" + QDir::toNativeSeparators(quelle) +
                "' hat die Datenbankversion 99, dieses Programm kennt höchstens die Version 34"))
        << meldungen().at(vorher + 1).toStdString();
    EXPECT_EQ(nummern(), "10,21");
    EXPECT_EQ(datenbestand().datEinstellungen->databaseName(), mdb())
        << "the views the upgrade borrowed are back on the main database";
}

TEST_F(ImportTest, NoToTheQuestionChangesNothing) {
    wiegung(11, "20160402");
    boxen->antworten(Qt::Key_Return); // Nein is the default
    EXPECT_EQ(importieren(), Ruecksicherungslauf::Ende::Abgelehnt);
    EXPECT_EQ(nummern(), "10");
    EXPECT_TRUE(begonnen.isEmpty());
    // The staging copy is made only after the question has been answered with Ja.
    EXPECT_FALSE(QFile::exists(datei("KELON.MDBr")));
}

// 33,000 weighings, more than the 32,767 a signed 16-bit number can hold. The count in the run,
// the one in the message and the rows in the table must agree; the table has one more, weighing 10
// from SetUp.
TEST_F(ImportTest, CountsBeyondTheOld16BitLimit) {
    in(quelle, "WITH RECURSIVE n(i) AS (SELECT 100000 UNION ALL SELECT i + 1 FROM n WHERE i < "
               "132999) INSERT INTO Wiegungen (nummer, Datum) SELECT i, '20160402' FROM n");
    bestaetigen(2);
    EXPECT_EQ(importieren(), Ruecksicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(lauf.zaehler, 33000);
    EXPECT_EQ(meldungen().at(1), "33000 " + text("ok1", "ja"));
    EXPECT_EQ(anzahl("Wiegungen"), 33001);
}

TEST_F(ImportTest, AFullDiskWhileStagingImportsNothingAndSaysNo) {
    wiegung(11, "20160402");
    // Throws once the copy reports that it has been written, which imitates a disk that fills up
    // during staging, before the main database is touched.
    datenbankdatei::setSchritthaken([](const QString& schritt) {
        if (schritt == "geschrieben") throw Fehler(fehlernummer::speicherplatzFehlt);
    });
    bestaetigen(2);
    EXPECT_EQ(importieren(), Ruecksicherungslauf::Ende::Durchgelaufen);
    datenbankdatei::setSchritthaken({});
    EXPECT_EQ(lauf.fehlerstatus, 1);
    EXPECT_EQ(nummern(), "10");
    EXPECT_EQ(meldungen(),
              QStringList({text("ok", "2a"), text("fehler", "full"), text("ok", "importnein")}))
        << "no count when nothing was imported";
    EXPECT_EQ(datenbestand().datEinstellungen->databaseName(), mdb());
}

// A long import runs beside the window: its progress window is painted again and again while it
// works, and its bar rises.
TEST_F(ImportTest, ALongImportKeepsItsWindowPaintingWithARisingBar) {
    vieleWiegungen();
    struct Maler : QObject {
        int bilder = 0;
        bool eventFilter(QObject*, QEvent* ereignis) override {
            if (ereignis->type() == QEvent::Paint) ++bilder;
            // Returning false passes the event on, so the widgets really paint and are only
            // counted.
            return false;
        }
    } maler;
    QList<int> werte;
    setFortschrittsbeobachter([&](QWidget* fenster, int wert) {
        // The progress window exists only during the run, so the filter is installed at the first
        // report, while `werte` is still empty. It goes on the child widgets, as findChildren()
        // does not return the window itself.
        if (werte.isEmpty()) {
            for (QWidget* teil : fenster->findChildren<QWidget*>())
                teil->installEventFilter(&maler);
        }
        werte << wert;
    });
    bestaetigen(2);

    EXPECT_EQ(importieren(), Ruecksicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(lauf.zaehler, 40000);
    EXPECT_EQ(anzahl("Messwerte"), 480000);
    EXPECT_GE(maler.bilder, 5) << "painted while it worked";
    // With less as its test, adjacent_find looks for a neighbouring pair whose second value is
    // greater. One rise is enough; the values need not rise throughout.
    EXPECT_TRUE(std::adjacent_find(werte.begin(), werte.end(), std::less<int>()) != werte.end())
        << "the bar rose";
}

// The whole check of the main database that runs beside the window after the start holds its
// read of the file while an import writes into it: the import's progress window comes and its
// bar rises meanwhile, and the check, let go, judges the file as it was when it began.
TEST_F(ImportTest, TheProgressComesWhileTheCheckBesideTheWindowRuns) {
    vieleWiegungen();
    // The promise holds the check back until the test lets it go. `haelt` is atomic because the
    // check's thread writes it while the test's thread reads it.
    std::promise<void> weiter;
    const std::shared_future<void> losgelassen = weiter.get_future().share();
    std::atomic<bool> haelt{false};
    datenbankdatei::setSchritthaken([&](const QString& schritt) {
        // The hook serves all database file steps, those of the import too. Only the step of the
        // check may wait, or the import would stand still as well.
        if (schritt != "pruefen") return;
        haelt = true;
        losgelassen.wait();
    });
    Dateipruefung pruefung(mdb());
    QSignalSpy gesendet(&pruefung, &Dateipruefung::geprueft);
    // Let go whatever happens, so that the check can end with the test.
    const std::unique_ptr<std::promise<void>, void (*)(std::promise<void>*)> loslassen(
        &weiter, [](std::promise<void>* p) {
            try {
                p->set_value();
            } catch (const std::future_error&) {
            }
        });
    // The import must not start until the check has reached its step; otherwise the two might not
    // overlap at all.
    while (!haelt)
        std::this_thread::yield();
    QList<int> werte;
    setFortschrittsbeobachter([&](QWidget*, int wert) { werte << wert; });
    bestaetigen(2);

    EXPECT_EQ(importieren(), Ruecksicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(lauf.zaehler, 40000);
    EXPECT_FALSE(werte.isEmpty()) << "no progress while the check ran";
    EXPECT_TRUE(std::adjacent_find(werte.begin(), werte.end(), std::less<int>()) != werte.end())
        << "the bar rose";
    // Must stand before set_value(): the import has finished while the check has not yet reported.
    EXPECT_TRUE(gesendet.isEmpty()) << "the check still held its read";
    weiter.set_value();
    // Only a guard against a hang.
    ASSERT_TRUE(gesendet.wait(600000));
    EXPECT_EQ(gesendet.first().first().toString(), "");
}
