/*
 * Tests the full restore, which replaces the main database with the chosen backup, both through
 * the run alone and through its window. Weighing 7 exists only in the backup and weighing 8 only
 * in the main database, so one query tells which file is in place. A run asks two questions,
 * stages a copy, replaces the database and closes with a message; the tests queue the keys for
 * these boxes first and then start the run. Faults come from damaged sources, from the step hook
 * or from a substituted file dialog. Where a test runs several cases, neueBoxen() settles the
 * boxes of one before the next begins.
 */
#include "backup/rsichern.h"
#include "backup/ruecksicherungslauf.h"
#include "backup/sicherungslauf.h"
#include "backup/sicherungsorte.h"
#include "frame/datenbestand.h"
#include "frame/einstellungen.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"
#include "support/dialogwege.h"
#include "support/echtzeit.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/datumsfeld.h"
#include "widgets/fensterhilfen.h"
#include "widgets/meldungen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

namespace {

// A main database with weighing 8 and a backup folder whose KELON.MDB holds weighing 7 instead.
class RuecksicherungTest : public Programmordner {
protected:
    // The order makes the difference between the files: weighing 7 is copied into the backup while
    // it is the only one, and then the main database replaces it with 8.
    void SetUp() override {
        Programmordner::SetUp();
        QDir(ordner()).mkpath(QStringLiteral("Bilder"));
        QDir().mkpath(nebenan(QStringLiteral("Sicherung")));
        einstellungen.bildpfad = datei(QStringLiteral("Bilder"));
        quelle = nebenan(QStringLiteral("Sicherung/KELON.MDB"));
        db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum) VALUES (7, '20160401')");
        datenbankdatei::kopieren(mdb(), quelle);
        db::ausfuehren(mdb(), "DELETE FROM Wiegungen");
        db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum) VALUES (8, '20160402')");
        boxen.emplace();
    }
    // The counts are checked while the boxes still exist. The step hook and the file dialog are
    // set for the whole program and would otherwise reach into the next test.
    void TearDown() override {
        alleBeantwortet();
        boxen.reset();
        datenbankdatei::setSchritthaken({});
        setDateidialog({});
        Programmordner::TearDown();
    }

    // The boxes shown so far each took the key meant for it; the next case starts afresh.
    void alleBeantwortet() {
        if (!boxen) return; // SetUp stopped before it made them
        EXPECT_EQ(boxen->unerwartet(), 0) << "a message came that no key was meant for";
        EXPECT_EQ(boxen->offen(), 0) << "a message expected did not come";
    }
    // Settles the last case before its counters are replaced. The message record starts afresh
    // too, so positions such as at(2) count from the current case.
    void neueBoxen() {
        alleBeantwortet();
        boxen.emplace();
    }
    // Each question is answered Ja by its key; each message after them is taken with Return.
    void bestaetigen(int fragen, int hinweise) {
        for (int i = 0; i < fragen; ++i)
            boxen->antworten(jaTaste());
        for (int i = 0; i < hinweise; ++i)
            boxen->antworten(Qt::Key_Return);
    }
    // Takes the file as a parameter, since the main database and a backup are read alike.
    QString nummern(const QString& datei) const {
        return db::wert(datei, "SELECT group_concat(nummer) FROM (SELECT nummer FROM Wiegungen "
                               "ORDER BY nummer)")
            .toString();
    }
    QString letzteMeldung() const {
        // last() must not be called on an empty list, so no message gives an empty text.
        return meldung::aufgezeichnet().isEmpty() ? QString()
                                                  : meldung::aufgezeichnet().last().text;
    }
    static QString text(const char* control, const char* eigenschaft) {
        return textladen("rsichern", control, eigenschaft);
    }
    // Staging copies and temporary files left in the data folder.
    QString reste() const {
        return QDir(ordner()).entryList({"*.MDBr*", "*~"}, QDir::Files, QDir::Name).join(u',');
    }

    QString quelle;
    std::optional<Meldungsantworten> boxen;
};

} // namespace

// The two pictures with long names are copied whatever the case of their ending, even 00009002,
// although no weighing 9 exists. "1.BMP" has exactly five characters and stays behind, as does the
// text file.
TEST_F(RuecksicherungTest, TwoYesReplaceTheDatabaseAndCopyThePicturesLongerThanFive) {
    dateiSchreiben(nebenan("Sicherung/00007001.BMP"), bildinhalt());
    dateiSchreiben(nebenan("Sicherung/00009002.bmp"), bildinhalt());
    dateiSchreiben(nebenan("Sicherung/1.BMP"), bildinhalt());
    dateiSchreiben(nebenan("Sicherung/notiz.txt"), "x");
    bestaetigen(2, 1);

    Ruecksicherungslauf lauf;
    // Whether the database was still open each time the run told that it began.
    QList<bool> begonnen;
    lauf.begonnen = [&] { begonnen << db::istOffen(mdb()); };
    EXPECT_EQ(lauf.ausfuehren({quelle, true, true, false, 0, 0}),
              Ruecksicherungslauf::Ende::Durchgelaufen);

    // Drops the connections, so that the next query opens the file now in place and not the one
    // that was replaced.
    db::alleSchliessen();
    EXPECT_EQ(nummern(mdb()), "7");
    EXPECT_TRUE(datenbankdatei::unversehrt(mdb()));
    EXPECT_EQ(reste(), "") << "no staging copy";
    EXPECT_EQ(QDir(einstellungen.bildpfad).entryList(QDir::Files, QDir::Name),
              QStringList({"00007001.BMP", "00009002.bmp"}));
    EXPECT_EQ(letzteMeldung(), text("ok", "ja"));
    EXPECT_EQ(GetSetting(anwendung::titel, "Rsichern", "Pfad").toString(), quelle);
    EXPECT_EQ(begonnen, QList<bool>{true}) << "told once, before the database was let go of";
}

// The restored pictures keep their days, so that a backup of those days takes them again.
TEST_F(RuecksicherungTest, RestoredPicturesKeepTheirDays) {
    const QDateTime erster(QDate(2020, 5, 1), QTime(9, 30));
    const QDateTime zweiter(QDate(2020, 5, 2), QTime(17, 5));
    // Written files carry the current time, so each is given its own day in 2020. Only a copy that
    // keeps the time can be found in that range later.
    for (const auto& [name, zeit] :
         {std::pair{"00007001.BMP", erster}, {"00007002.BMP", zweiter}}) {
        dateiSchreiben(nebenan(QStringLiteral("Sicherung/") + name), bildinhalt());
        QFile bild(nebenan(QStringLiteral("Sicherung/") + name));
        ASSERT_TRUE(bild.open(QIODevice::ReadWrite));
        ASSERT_TRUE(bild.setFileTime(zeit, QFileDevice::FileModificationTime));
    }
    bestaetigen(2, 1);
    Ruecksicherungslauf lauf;
    lauf.ausfuehren({quelle, true, true, false, 0, 0});
    EXPECT_EQ(QFileInfo(QDir(einstellungen.bildpfad).filePath("00007001.BMP")).lastModified(),
              erster);
    EXPECT_EQ(QFileInfo(QDir(einstellungen.bildpfad).filePath("00007002.BMP")).lastModified(),
              zweiter);
    QStringList bilder = Sicherungslauf::bilderImZeitraum(20200501, 20200503);
    // Sorted here so that the comparison does not depend on the order in which the pictures are
    // listed.
    bilder.sort();
    EXPECT_EQ(bilder, QStringList({"00007001.BMP", "00007002.BMP"}));
}

TEST_F(RuecksicherungTest, ANoToEitherQuestionChangesNothing) {
    dateiSchreiben(nebenan("Sicherung/00007001.BMP"), bildinhalt());
    // Return takes Nein, the questions' default.
    for (const QList<int>& antworten : {QList<int>{Qt::Key_Return}, {jaTaste(), Qt::Key_Return}}) {
        neueBoxen();
        for (int antwort : antworten)
            boxen->antworten(antwort);
        Ruecksicherungslauf lauf;
        bool begonnen = false;
        lauf.begonnen = [&] { begonnen = true; };
        EXPECT_EQ(lauf.ausfuehren({quelle, true, true, false, 0, 0}),
                  Ruecksicherungslauf::Ende::Abgelehnt);
        // As many boxes as keys: after a No neither the other question nor a closing message
        // appears.
        EXPECT_EQ(meldung::aufgezeichnet().size(), antworten.size());
        EXPECT_EQ(nummern(mdb()), "8");
        EXPECT_TRUE(db::istOffen(mdb()));
        EXPECT_FALSE(begonnen);
        EXPECT_TRUE(QDir(einstellungen.bildpfad).isEmpty());
        // The path is remembered only by a run that was agreed to, so a refused one leaves no
        // setting behind.
        EXPECT_FALSE(GetSetting(anwendung::titel, "Rsichern", "Pfad").isValid());
    }
}

TEST_F(RuecksicherungTest, ATruncatedOrForeignSourceIsRefusedAfterStagingAndSaysNo) {
    db::alleSchliessen();
    const QByteArray ganz = dateiLesen(quelle);
    // Half a database still begins like a real one, whereas the short text never was one. Both
    // must be caught on the staged copy, before the main database is replaced.
    const QByteArray faelle[] = {ganz.left(ganz.size() / 2), QByteArray("keine Datenbank")};
    for (const QByteArray& inhalt : faelle) {
        neueBoxen();
        dateiSchreiben(nebenan("Sicherung/KELON.MDB"), inhalt);
        bestaetigen(2, 2);
        Ruecksicherungslauf lauf;
        EXPECT_EQ(lauf.ausfuehren({quelle, true, false, false, 0, 0}),
                  Ruecksicherungslauf::Ende::Durchgelaufen);
        EXPECT_EQ(lauf.fehlerstatus, 1);
        // The questions take the positions 0 and 1, so the error is at 2 and the closing no at 3.
        EXPECT_TRUE(meldung::aufgezeichnet().at(2).text.startsWith(text("fehler", "sonst")));
        EXPECT_EQ(letzteMeldung(), text("ok", "nein"));
        db::alleSchliessen();
        EXPECT_EQ(nummern(mdb()), "8");
        EXPECT_EQ(reste(), "");
    }
}

TEST_F(RuecksicherungTest, APathNotEndingInKelonMdbIsRefused) {
    // A name without an ending, one with a wrong ending and an empty path. Each is refused with a
    // single message before any question is asked.
    for (const QString& pfad : {QString("kelon"), nebenan("Sicherung/kelon.mdx"), QString()}) {
        neueBoxen();
        boxen->antworten(Qt::Key_Return);
        Ruecksicherungslauf lauf;
        EXPECT_EQ(lauf.ausfuehren({pfad, true, false, false, 0, 0}),
                  Ruecksicherungslauf::Ende::Abgelehnt);
        EXPECT_EQ(letzteMeldung(), text("ok", "1")) << pfad.toStdString();
    }
    // The ending is compared without regard to case.
    EXPECT_TRUE(Ruecksicherungslauf::pfadGueltig("/media/stick/kelon.mdb"));
    // Blanks around the path are removed before the last part is taken as the file's name.
    EXPECT_EQ(Ruecksicherungslauf::dateiname(" /media/Stick/OLDKELON.MDB "), "OLDKELON.MDB");
}

// The folder the backup form takes names the backup as well: its KELON.MDB is restored; a folder
// without one is refused with the file's name.
TEST_F(RuecksicherungTest, TheBackupsFolderNamesItsDatabase) {
    const QString leer = nebenan("Leer");
    QDir().mkpath(leer);
    boxen->antworten(Qt::Key_Return);
    Ruecksicherungslauf ohne;
    EXPECT_EQ(ohne.ausfuehren({leer, true, false, false, 0, 0}),
              Ruecksicherungslauf::Ende::Abgelehnt);
    EXPECT_EQ(letzteMeldung(),
              text("ok", "fehlt").arg(QDir::toNativeSeparators(leer + "/kelon.mdb")));

    neueBoxen();
    bestaetigen(2, 1);
    Ruecksicherungslauf lauf;
    // The slash at the end must not spoil the path that is formed with the file's name.
    EXPECT_EQ(lauf.ausfuehren({nebenan("Sicherung") + "/", true, false, false, 0, 0}),
              Ruecksicherungslauf::Ende::Durchgelaufen);
    db::alleSchliessen();
    EXPECT_EQ(nummern(mdb()), "7");
    EXPECT_EQ(letzteMeldung(), text("ok", "ja"));
}

TEST_F(RuecksicherungTest, ALongerNameStillReplacesTheMainDatabase) {
    const QString alt = nebenan("Sicherung/OLDKELON.MDB");
    // After the renaming the folder holds only the longer name, so the run cannot fall back on a
    // KELON.MDB beside it.
    ASSERT_TRUE(QFile::rename(quelle, alt));
    bestaetigen(2, 1);
    Ruecksicherungslauf lauf;
    lauf.ausfuehren({alt, true, false, false, 0, 0});
    db::alleSchliessen();
    EXPECT_EQ(nummern(mdb()), "7");
    EXPECT_EQ(reste(), "");
    EXPECT_EQ(letzteMeldung(), text("ok", "ja"));
}

TEST_F(RuecksicherungTest, WindowChoosesTheFileEnablesByOptionAndCancelLogs) {
    // Has to be stored before the window is made, which fills its path field from it.
    sicherungsorte::letztenPfadMerken("Rsichern", quelle);
    bool beendet = false;
    rsichern fenster(20160101, 20160408, {}, [&] { beendet = true; });
    EXPECT_TRUE(protokoll().contains("    Daten rücksichern geöffnet"));
    EXPECT_EQ(fenster.txtpfad->text(), quelle);
    EXPECT_TRUE(fenster.optgesamt->isChecked());
    EXPECT_TRUE(fenster.chkbildergesamt->isEnabled());
    EXPECT_FALSE(fenster.txtdatumvon->isEnabled());
    EXPECT_FALSE(fenster.chkbildereinzeln->isEnabled());
    fenster.opteinzeln->click();
    EXPECT_FALSE(fenster.chkbildergesamt->isEnabled());
    EXPECT_TRUE(fenster.txtdatumbis->isEnabled());
    EXPECT_TRUE(fenster.chkbildereinzeln->isEnabled());
    EXPECT_EQ(fenster.txtdatumvon->datumszahl(), 20160101);

    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    // Stands in for the system's file dialog. The file is no database, so the choice is refused
    // and the path shown before is cleared.
    setDateidialog([](QWidget*, const QString&) { return QStringLiteral("/tmp/x/Notiz.txt "); });
    boxen->antworten(Qt::Key_Return);
    QTest::mouseClick(fenster.cmdpfad, Qt::LeftButton);
    EXPECT_EQ(letzteMeldung(), text("pfad", "ungültig"));
    EXPECT_TRUE(fenster.txtpfad->text().isEmpty());
    // The backup writes its copy in lower case; any case is taken.
    const QString klein = nebenan("Sicherung/kelon.mdb");
    ASSERT_TRUE(QFile::rename(quelle, klein));
    // The blank in front must be gone from the field afterwards, while the lower case of the name
    // stays.
    setDateidialog([&](QWidget*, const QString&) { return " " + klein; });
    QTest::mouseClick(fenster.cmdpfad, Qt::LeftButton);
    EXPECT_EQ(fenster.txtpfad->text(), klein) << "Linux paths keep their case";
    // A file the system fails to give: its box, with the cause, stands in the event log too.
    setDateidialog(
        [](QWidget*, const QString&) -> QString { throw Fehler(fehlernummer::pfadNichtGefunden); });
    boxen->antworten(Qt::Key_Return);
    QTest::mouseClick(fenster.cmdpfad, Qt::LeftButton);
    EXPECT_TRUE(letzteMeldung().startsWith(text("fehler", "sonst") + "\n"))
        << letzteMeldung().toStdString();
    EXPECT_EQ(protokoll().count(letzteMeldung()), 1);
    // Unlike a wrong choice, a failing dialog leaves the earlier path in the field.
    EXPECT_EQ(fenster.txtpfad->text(), klein);

    QTest::keyClick(&fenster, Qt::Key_Escape);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(protokoll().contains("    Rücksicherung beendet"));
    // Closing the window without a run must not end the program.
    EXPECT_FALSE(beendet);
}

TEST_F(RuecksicherungTest, WindowRunDisablesItsButtonsAndEndsTheProgram) {
    sicherungsorte::letztenPfadMerken("Rsichern", quelle);
    bool begonnen = false;
    bool beendet = false;
    rsichern fenster(
        20160101, 20160408, [&] { begonnen = true; }, [&] { beendet = true; });
    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    bestaetigen(2, 1);
    // The click returns only when the whole run is over, because the queued keys answer its boxes
    // meanwhile. The checks can therefore follow directly.
    QTest::mouseClick(fenster.cmdok, Qt::LeftButton);
    EXPECT_TRUE(begonnen);
    EXPECT_TRUE(beendet);
    // Both buttons stay disabled after the run, so no second one can be started on a program that
    // is about to end.
    EXPECT_FALSE(fenster.cmdok->isEnabled());
    EXPECT_FALSE(fenster.cmdabbrechen->isEnabled());
    db::alleSchliessen();
    EXPECT_EQ(nummern(mdb()), "7");
}

TEST_F(RuecksicherungTest, AFailedStagingOrReplaceLeavesTheDatabaseAndSaysNo) {
    struct Fall {
        const char* schritt;
        // Which occurrence of the step fails, counted from 0, as a step may come more than once in
        // a run.
        int aufruf;
        int fehler;
        QString meldung;
    };
    const Fall faelle[] = {
        {"geschrieben", 0, fehlernummer::speicherplatzFehlt, text("fehler", "full")},
        {"ersetzen", 1, fehlernummer::zugriffVerweigert,
         text("fehler", "sonst") + " 70\nZugriff verweigert"},
    };
    for (const Fall& fall : faelle) {
        neueBoxen();
        bestaetigen(2, 2);
        int aufrufe = 0;
        datenbankdatei::setSchritthaken([&](const QString& schritt) {
            // The count goes up only when the name matches, since && stops at the first false
            // part. For "ersetzen" with 1, the first occurrence compares 0 with 1 and passes, and
            // the second compares 1 with 1 and throws.
            if (schritt == fall.schritt && aufrufe++ == fall.aufruf) throw Fehler(fall.fehler);
        });
        Ruecksicherungslauf lauf;
        EXPECT_EQ(lauf.ausfuehren({quelle, true, false, false, 0, 0}),
                  Ruecksicherungslauf::Ende::Durchgelaufen);
        // Taken away before the checks, which open the database again and should meet no fault.
        datenbankdatei::setSchritthaken({});
        // Two questions, the error and the closing no. Fewer would make the positions read below
        // invalid, so the test stops here.
        ASSERT_EQ(meldung::aufgezeichnet().size(), 4) << fall.schritt;
        EXPECT_EQ(meldung::aufgezeichnet().at(2).text, fall.meldung);
        EXPECT_EQ(letzteMeldung(), text("ok", "nein"));
        db::alleSchliessen();
        EXPECT_EQ(nummern(mdb()), "8") << fall.schritt;
        EXPECT_TRUE(datenbankdatei::unversehrt(mdb()));
    }
}

// Adds the way of closing as a parameter to the fixture. TEST_P needs the parameter interface as
// well as the test class, hence the two bases.
class RuecksicherungTestSchliessen : public RuecksicherungTest,
                                     public ::testing::WithParamInterface<Schliessweg> {};

// Abbrechen, Esc and the close box each take the window away, log its end once and end nothing.
TEST_P(RuecksicherungTestSchliessen, JederWegSchliesstUndProtokolliertEinmal) {
    bool beendet = false;
    rsichern fenster(20160101, 20160408, {}, [&] { beendet = true; });
    // Gets both buttons and picks what to press by the parameter, so the same checks hold for each
    // way.
    schliessen(fenster, GetParam(), fenster.cmdok, fenster.cmdabbrechen);
    EXPECT_TRUE(fenster.isHidden());
    EXPECT_EQ(protokoll().count("    Rücksicherung beendet"), 1);
    EXPECT_FALSE(beendet);
}

INSTANTIATE_TEST_SUITE_P(Wege, RuecksicherungTestSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a case, so blanks are removed.
                             return wegname(info.param).remove(u' ').toStdString();
                         });

namespace {
// Loading the settings needs a display to report to. This one ignores what it is told, as the test
// looks only at the list of faults.
struct OhneAnzeige : Einstellungsanzeige {
    void titelZeigen(const QString&) override {}
    void lichtschrankenZeigen(bool) override {}
    void ampellampenZeigen(bool) override {}
};
} // namespace

// A backup whose settings its fields would refuse is restored as it is, the operator's file; the
// load of the next start names each bad setting, and the scale does not weigh on them.
TEST_F(RuecksicherungTest, RestoredSettingsAreCheckedByTheNextLoad) {
    // Both values lie outside what the settings allow; for Fahrzeugende the range is 5 to 100.
    // They are written into the backup, so only the restore can bring them into the main database.
    db::ausfuehren(quelle, "UPDATE Einstellungen SET Fahrzeugende = 0, Kalfaktor = 0");
    db::alleSchliessen();
    bestaetigen(2, 1);
    Ruecksicherungslauf lauf;
    ASSERT_EQ(lauf.ausfuehren({quelle, true, false, false, 0, 0}),
              Ruecksicherungslauf::Ende::Durchgelaufen);
    // Checked here because the boxes are given up before the settings are loaded; TearDown then
    // finds none and skips its own check.
    alleBeantwortet();
    db::alleSchliessen();

    boxen.reset();
    // The view is set to the main database explicitly, so that the load reads the restored file.
    datenbestand().datEinstellungen->setDatabaseName(mdb());
    OhneAnzeige anzeige;
    einstellungenladen(anzeige);
    // An assertion that stops the test, because the two entries are read by index right after it.
    ASSERT_EQ(einstellungsmaengel().size(), 2);
    EXPECT_EQ(einstellungsmaengel()[0],
              "Wartezeit nach letzter Achse (Sekunden) [Fahrzeugende]: 0, erlaubt 5 bis 100");
    EXPECT_TRUE(
        einstellungsmaengel()[1].startsWith("Kalibrierungsfaktor Software [Kalfaktor]: 0,"));
    EXPECT_TRUE(letzteMeldung().contains(einstellungsmaengel()[0]));
}
