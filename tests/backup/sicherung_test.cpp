/*
 * Runs backups against a throwaway program folder and checks what ends up in a target folder
 * beside it, in the recorded messages, in the event log and in the stored last path. The earlier
 * tests drive Sicherungslauf directly with a target, two switches and a date range, the later ones
 * go through the sichern window and its callbacks. The fixture supplies the database, dated
 * pictures and the target. Replaceable hooks for copy steps, free space and the folder dialog
 * force failures and choices, and they are set before the run or click that meets them.
 */
#include "backup/sichern.h"
#include "backup/sicherungslauf.h"
#include "backup/sicherungsorte.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"
#include "support/dateirechte.h"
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
#include <QTest>

namespace {

class SicherungTest : public Programmordner {
protected:
    // The base goes first because the later steps write into its folder and its database. The
    // target lies beside the program folder, since the window refuses a target that is the program
    // folder itself.
    void SetUp() override {
        Programmordner::SetUp();
        dateiSchreiben(QStringLiteral("SPRACHE.DAT"), "1\r\n");
        QDir(ordner()).mkpath(QStringLiteral("Bilder"));
        ziel = nebenan(QStringLiteral("Sicherung"));
        QDir().mkpath(ziel);
        einstellungen.bildpfad = datei(QStringLiteral("Bilder"));
        // Gives the database one recognisable row, so that a test can tell a copy with content
        // from an empty database: weighing 7 must be counted once in the backup.
        db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Gesamtgewicht) VALUES (7, 21000)");
    }
    // The hooks are global and some hold references to locals of the test that set them. Emptying
    // them here keeps a later test from calling into variables that no longer exist.
    void TearDown() override {
        datenbankdatei::setSchritthaken({});
        setOrdnerdialog({});
        Programmordner::TearDown();
    }

    // Puts a picture with the given modification day, at noon, into the picture folder. The file
    // is written below the program folder but reopened through einstellungen.bildpfad, so both
    // must mean the same "Bilder" folder, as SetUp arranges. A failed ASSERT leaves this helper
    // and marks the test failed, but the test body goes on.
    void bild(const QString& name, const QDate& tag) {
        const QString pfad = QDir(einstellungen.bildpfad).filePath(name);
        dateiSchreiben(QStringLiteral("Bilder/") + name, bildinhalt());
        // The time is set after the content, because writing would move it to the present.
        // setFileTime works on an open file only.
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            datei.setFileTime(QDateTime(tag, QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    // Lists every plain file in the target, not just expected ones, so comparing the whole list
    // also proves that the write test left no TEMP.DAT behind.
    QStringList gesichert() const { return QDir(ziel).entryList(QDir::Files, QDir::Name); }
    // Returns an empty string when nothing was recorded, because last() must not be called on an
    // empty list.
    QString letzteMeldung() const {
        return meldung::aufgezeichnet().isEmpty() ? QString()
                                                  : meldung::aufgezeichnet().last().text;
    }
    // Fetches the expected wording from the program's own texts, so the tests check which message
    // appeared and do not depend on how it is phrased.
    static QString text(const char* control, const char* eigenschaft) {
        return textladen("sichern", control, eigenschaft);
    }

    QString ziel;
};

} // namespace

// The range runs from 1 to 8 April 2016. The pictures of those two days are copied, those of 31
// March and 9 April are not.
TEST_F(SicherungTest, CopiesTheDatabaseAndThePicturesOfTheRangeBothEndsIncluded) {
    bild("00007001.bmp", QDate(2016, 4, 1));
    bild("00007002.BMP", QDate(2016, 4, 8));
    bild("00007003.bmp", QDate(2016, 3, 31));
    bild("00007004.bmp", QDate(2016, 4, 9));
    // This file and the next are dated inside the range and still stay behind, so the date alone
    // does not select a file; the name has to fit too. The extension's case does not matter, as
    // 00007002.BMP shows.
    bild("1.bmp", QDate(2016, 4, 5));
    bild("notiz.txt", QDate(2016, 4, 5));

    const QByteArray vorlage = dateiLesen(QStringLiteral("kelon.neu"));
    Sicherungslauf lauf;
    // Whether the database was still open each time the run told that it began.
    QList<bool> begonnen;
    // Records a value per call, so the list shows both how often the callback came and what state
    // the database was in.
    lauf.begonnen = [&] { begonnen << db::istOffen(mdb()); };
    EXPECT_EQ(lauf.ausfuehren({ziel, true, true, 20160401, 20160408}),
              Sicherungslauf::Ende::Durchgelaufen);

    EXPECT_EQ(gesichert(), QStringList({"00007001.bmp", "00007002.BMP", "kelon.mdb"}));
    EXPECT_EQ(QFileInfo(QDir(ziel).filePath("00007001.bmp")).lastModified(),
              QDateTime(QDate(2016, 4, 1), QTime(12, 0)))
        << "a copied picture keeps its time, by which the next backup chooses it";
    // Nothing of the run is left in the program folder; the template the views let go to is
    // only read.
    for (const char* rest :
         {"kelon.mdb-wal", "kelon.mdb-shm", "kelon.neu-wal", "kelon.neu-shm", "Sicherung.offen"})
        EXPECT_FALSE(QFile::exists(datei(rest))) << rest;
    EXPECT_EQ(dateiLesen(QStringLiteral("kelon.neu")), vorlage);
    EXPECT_TRUE(datenbankdatei::unversehrt(QDir(ziel).filePath("kelon.mdb")));
    EXPECT_EQ(db::wert(QDir(ziel).filePath("kelon.mdb"),
                       "SELECT count(*) FROM Wiegungen WHERE nummer = 7")
                  .toInt(),
              1);
    EXPECT_EQ(letzteMeldung(), text("ok", "ja"));
    EXPECT_EQ(GetSetting(anwendung::titel, "Sichern", "Pfad").toString(), ziel);
    EXPECT_EQ(sicherungsorte::letzterPfad("Sichern"), ziel);
    EXPECT_TRUE(protokoll().contains("Sichern"));
    EXPECT_EQ(protokoll().last(), "Sichern abgeschlossen nach " + QDir::toNativeSeparators(ziel))
        << "said once it is done";
    EXPECT_EQ(begonnen, QList<bool>{true}) << "told once, before the database was let go of";
}

TEST_F(SicherungTest, ARangeWhoseStartLiesAfterItsEndCopiesNoPictureAndSucceeds) {
    bild("00007001.bmp", QDate(2016, 4, 5));
    Sicherungslauf lauf;
    // The picture of 5 April lies between the two swapped bounds. If the run put them in order it
    // would copy the picture, so the list below would show it.
    lauf.ausfuehren({ziel, true, true, 20160409, 20160401});
    EXPECT_EQ(gesichert(), QStringList({"kelon.mdb"}));
    EXPECT_EQ(letzteMeldung(), text("ok", "ja"));
}

// A refusal names the file that failed, the language file or the test file in the folder, and
// the system's cause in the operator's words; never the one file for the other.
TEST_F(SicherungTest, AFolderThatFailsTheWriteTestStartsNothing) {
    // A case without ursache leaves it null, which skips the checks on the named file and the
    // cause. The checks on the message's start, the log and the untouched target apply to every
    // case.
    struct Fall {
        const char* was;
        std::function<void()> vorbereiten;
        QString pfad;
        QString genannt; // the file the cause names, none where the path itself is refused
        const char* ursache = nullptr;
    };
    const QString sprachdatei = datei("SPRACHE.DAT");
    QDir().mkpath(nebenan("schreibgeschuetzt"));
    // Takes the write permission from an existing folder, so this case fails for the missing right
    // and not for a missing folder as in the case of "fehlt".
    QFile::setPermissions(nebenan("schreibgeschuetzt"),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The language file goes last: without it every folder fails.
    const Fall faelle[] = {
        {"no such folder", [] {}, nebenan("fehlt"), nebenan("fehlt/TEMP.DAT"), "76"},
        {"a folder that may not be written", [] {}, nebenan("schreibgeschuetzt"),
         nebenan("schreibgeschuetzt/TEMP.DAT"), "70"},
        {"empty field, which would write to the root", [] {}, "", {}},
        {"relative path", [] {}, ".", {}},
        {"no language file", [&] { QFile::remove(sprachdatei); }, ziel, sprachdatei, "76"},
    };
    for (const Fall& fall : faelle) {
        meldung::skriptStarten();
        fall.vorbereiten();
        Sicherungslauf lauf;
        bool begonnen = false;
        lauf.begonnen = [&] { begonnen = true; };
        {
            // The inner block limits this object to the run itself; it is gone before the messages
            // and the log are examined.
            const DateirechteBindend rechte;
            EXPECT_EQ(lauf.ausfuehren({fall.pfad, true, false, 0, 0}),
                      Sicherungslauf::Ende::Abgelehnt)
                << fall.was;
        }
        EXPECT_EQ(lauf.fehlerstatus, 1);
        const QString meldung = letzteMeldung();
        EXPECT_TRUE(meldung.startsWith(text("pfad", "2").arg(fall.pfad) + "\n\n")) << fall.was;
        // Each case uses a different path, so its message differs from those of the cases before
        // and the count stays at one even though the log is not emptied here.
        EXPECT_EQ(protokoll().count(meldung), 1) << fall.was;
        if (fall.ursache) {
            // Picks the file that is not to blame, so a message naming both files fails as well.
            const QString andere = fall.genannt == sprachdatei ? "TEMP.DAT" : "SPRACHE.DAT";
            EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(fall.genannt)))
                << fall.was << ": " << meldung.toStdString();
            EXPECT_FALSE(meldung.contains(andere)) << fall.was;
            EXPECT_TRUE(meldung.contains(textladen("Fehler", "ursache", fall.ursache)))
                << fall.was << ": " << meldung.toStdString();
        }
        EXPECT_FALSE(begonnen) << fall.was;
        EXPECT_TRUE(db::istOffen(mdb()));
        EXPECT_TRUE(gesichert().isEmpty());
    }
}

// The folder must have room for the database and for what the pictures add to those of their
// names already there; without it nothing is released or written.
TEST_F(SicherungTest, AFolderWithoutRoomForTheCopiesIsRefused) {
    bild("00007001.bmp", QDate(2016, 4, 1));
    bild("00007002.bmp", QDate(2016, 4, 2));
    dateiSchreiben(nebenan("Sicherung/00007002.bmp"), bildinhalt()); // replaced by one of its size
    // The need is the database, its -wal file and one picture: 00007001.bmp is new and counts in
    // full, 00007002.bmp replaces a file of equal size and adds nothing. QFileInfo::size gives 0
    // for a missing file, so the sum also holds without a -wal file.
    const qint64 bedarf =
        QFileInfo(mdb()).size() + QFileInfo(mdb() + "-wal").size() + bildinhalt().size();
    qint64 frei = bedarf - 1;
    // The lambda reads frei by reference, so changing the variable later changes the answer
    // without setting the hook again.
    sicherungsorte::setPlatzabfrage([&](const QString& ordner) {
        EXPECT_EQ(QDir(ordner), QDir(ziel));
        return frei;
    });
    Sicherungslauf lauf;
    bool begonnen = false;
    lauf.begonnen = [&] { begonnen = true; };
    EXPECT_EQ(lauf.ausfuehren({ziel, true, true, 20160401, 20160408}),
              Sicherungslauf::Ende::Abgelehnt);
    EXPECT_EQ(letzteMeldung(), text("pfad", "platz")
                                   .arg(ziel, sicherungsorte::groesse(bedarf, true),
                                        sicherungsorte::groesse(frei, false)));
    EXPECT_EQ(protokoll().count(letzteMeldung()), 1);
    EXPECT_FALSE(begonnen);
    EXPECT_EQ(gesichert(), QStringList({"00007002.bmp"}));

    // Exactly the needed number of bytes is enough, while one byte less was refused above. The
    // same Sicherungslauf is used again, so a refusal must not spoil a later run.
    frei = bedarf;
    EXPECT_EQ(lauf.ausfuehren({ziel, true, true, 20160401, 20160408}),
              Sicherungslauf::Ende::Durchgelaufen);
    EXPECT_EQ(letzteMeldung(), text("ok", "ja"));
}

TEST_F(SicherungTest, AFailedCopyKeepsTheLastBackupAndTheRegistryAndSaysNo) {
    dateiSchreiben(nebenan("Sicherung/kelon.mdb"), "die letzte gute Sicherung");
    SaveSetting(anwendung::titel, "Sichern", "Pfad", "/frueher");
    bild("00007001.bmp", QDate(2016, 4, 8));
    // Pairs the error number thrown into the copy with the first message it must lead to.
    struct Fall {
        int fehler;
        QString meldung;
    };
    for (const Fall& fall : {Fall{fehlernummer::speicherplatzFehlt, text("sicherung", "full")},
                             Fall{fehlernummer::zugriffVerweigert,
                                  text("sicherung", "fehler") + "\nZugriff verweigert"}}) {
        meldung::skriptStarten();
        // Removes the picture copied in the previous round; otherwise its presence would not prove
        // that this round copied it.
        QFile::remove(QDir(ziel).filePath("00007001.bmp"));
        int datenbankkopien = 0;
        datenbankdatei::setSchritthaken([&](const QString& schritt) {
            // The counter rises only at the step "geschrieben", and only its first occurrence
            // throws. Later ones in the same run pass.
            if (schritt == "geschrieben" && datenbankkopien++ == 0) throw Fehler(fall.fehler);
        });
        Sicherungslauf lauf;
        // A failed database copy does not change the returned value: the run still counts as gone
        // through, and the failure shows in the messages and the log.
        EXPECT_EQ(lauf.ausfuehren({ziel, true, true, 20160401, 20160408}),
                  Sicherungslauf::Ende::Durchgelaufen);
        EXPECT_EQ(dateiLesen(nebenan("Sicherung/kelon.mdb")), "die letzte gute Sicherung");
        EXPECT_TRUE(gesichert().contains("00007001.bmp")) << "the pictures are still copied";
        // The first message gives the cause, the second the overall result. The ASSERT also guards
        // first() against an empty list.
        ASSERT_EQ(meldung::aufgezeichnet().size(), 2);
        EXPECT_EQ(meldung::aufgezeichnet().first().text, fall.meldung);
        EXPECT_EQ(letzteMeldung(), text("ok", "nein"));
        EXPECT_EQ(GetSetting(anwendung::titel, "Sichern", "Pfad").toString(), "/frueher");
        // The event log names the target and the cause, not only that a backup ran.
        const QString zeile = QStringLiteral("Sichern: Fehler %1 beim Kopieren nach '%2' (")
                                  .arg(fall.fehler)
                                  .arg(QDir::toNativeSeparators(QDir(ziel).filePath("kelon.mdb")));
        // The error number is part of the line searched for, so the line of the other round does
        // not match and one hit is expected each time.
        EXPECT_EQ(protokolltexte(datei("kelon1.dat")).filter(zeile).size(), 1)
            << protokolltexte(datei("kelon1.dat")).join(u'\n').toStdString();
    }
}

TEST_F(SicherungTest, WindowRefusesTheDataFolderKeepsOneBoxOnAndCancelLogs) {
    SaveSetting(anwendung::titel, "Sichern", "Pfad", ziel);
    // The stored path is offered only if the program folder stored beside it is the current one,
    // so both entries are needed for the field to be filled.
    SaveSetting(anwendung::titel, "Sichern", "Programmordner", anwendung::programmordner());
    bool beendet = false;
    sichern fenster(20160101, 20160408, {}, [&] { beendet = true; });
    EXPECT_EQ(fenster.txtpfad->text(), ziel);
    EXPECT_EQ(fenster.txtdatumvon->datumszahl(), 20160101);
    EXPECT_TRUE(fenster.chkdaten->isChecked());
    EXPECT_FALSE(fenster.chkbilder->isChecked());

    // Clicking the sole checked box clears it, and the window then checks the other one. The
    // second click does the same in the opposite direction, so at least one kind of data stays
    // chosen.
    fenster.chkdaten->click();
    EXPECT_TRUE(fenster.chkbilder->isChecked());
    fenster.chkbilder->click();
    EXPECT_TRUE(fenster.chkdaten->isChecked());

    fenster.show();
    ASSERT_TRUE(echtzeit::fensterSichtbarAbwarten(&fenster));
    Meldungsantworten boxen;
    setOrdnerdialog([&](QWidget*, const QString&) { return ordner() + "/"; });
    // The answer is prepared before the click, because the box opens and has to be closed while
    // the click is still being handled.
    boxen.antworten(Qt::Key_Return);
    QTest::mouseClick(fenster.cmdpfad, Qt::LeftButton);
    // The dialog's trailing separator is gone from the message, and the folder appears twice: as
    // the choice and as the program's folder it falls into.
    EXPECT_EQ(letzteMeldung(), text("pfad", "9").arg(ordner(), ordner()));
    EXPECT_EQ(fenster.txtpfad->text(), ziel);
    // Blanks around the path and the separator at its end are dropped before it reaches the field.
    // No answer is prepared, as this choice must bring no box.
    setOrdnerdialog([&](QWidget*, const QString&) { return QStringLiteral("  ") + ziel + "/ "; });
    QTest::mouseClick(fenster.cmdpfad, Qt::LeftButton);
    EXPECT_EQ(fenster.txtpfad->text(), ziel);
    setOrdnerdialog([](QWidget*, const QString&) { return QString(); });
    boxen.antworten(Qt::Key_Return);
    QTest::mouseClick(fenster.cmdpfad, Qt::LeftButton);
    EXPECT_EQ(letzteMeldung(), text("pfad", "ungültig"));
    // A folder the system fails to give: its box, with the cause, stands in the event log too.
    setOrdnerdialog(
        [](QWidget*, const QString&) -> QString { throw Fehler(fehlernummer::pfadNichtGefunden); });
    boxen.antworten(Qt::Key_Return);
    QTest::mouseClick(fenster.cmdpfad, Qt::LeftButton);
    EXPECT_TRUE(letzteMeldung().startsWith(text("pfad", "1") + "\n\n"))
        << letzteMeldung().toStdString();
    EXPECT_EQ(protokoll().count(letzteMeldung()), 1);
    EXPECT_EQ(fenster.txtpfad->text(), ziel);
    // Three of the four choices open a box: the program folder, the empty result and the thrown
    // error.
    EXPECT_EQ(boxen.texte().size(), 3);
    EXPECT_EQ(boxen.unerwartet(), 0);

    QTest::keyClick(&fenster, Qt::Key_Escape);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(protokoll().contains("    Sicherung beendet"));
    EXPECT_FALSE(beendet);
}

TEST_F(SicherungTest, WindowRunDisablesItsButtonsAndEndsTheProgram) {
    SaveSetting(anwendung::titel, "Sichern", "Pfad", ziel);
    SaveSetting(anwendung::titel, "Sichern", "Programmordner", anwendung::programmordner());
    bool begonnen = false;
    bool beendet = false;
    sichern fenster(
        20160101, 20160408, [&] { begonnen = true; }, [&] { beendet = true; });
    fenster.show();
    // The click returns only after the run has ended, so the results can be checked directly. The
    // buttons stay disabled afterwards.
    fenster.cmdok->click();
    EXPECT_TRUE(begonnen);
    EXPECT_TRUE(beendet);
    EXPECT_FALSE(fenster.cmdok->isEnabled());
    EXPECT_FALSE(fenster.cmdabbrechen->isEnabled());
    // No picture is among the files, because the window starts with only the data box checked.
    EXPECT_EQ(gesichert(), QStringList({"kelon.mdb"}));
    // This line belongs to leaving the window without a backup, so a completed run must not write
    // it.
    EXPECT_FALSE(protokoll().contains("    Sicherung beendet"));
}

// Adds the way of closing as a parameter to the same fixture, so each way starts with a fresh
// program folder and log.
class SicherungTestSchliessen : public SicherungTest,
                                public ::testing::WithParamInterface<Schliessweg> {};

// Abbrechen, Esc and the close box each take the window away, log its end once and end nothing.
TEST_P(SicherungTestSchliessen, JederWegSchliesstUndProtokolliertEinmal) {
    bool beendet = false;
    sichern fenster(20160101, 20160408, {}, [&] { beendet = true; });
    schliessen(fenster, GetParam(), fenster.cmdok, fenster.cmdabbrechen);
    EXPECT_TRUE(fenster.isHidden());
    EXPECT_EQ(protokoll().count("    Sicherung beendet"), 1);
    EXPECT_FALSE(beendet);
}

INSTANTIATE_TEST_SUITE_P(Wege, SicherungTestSchliessen,
                         ::testing::Values(Schliessweg::Abbrechen, Schliessweg::Esc,
                                           Schliessweg::Schliessfeld),
                         [](const auto& info) {
                             // Test names in GoogleTest may not contain blanks, so they are taken
                             // out of the readable name.
                             return wegname(info.param).remove(u' ').toStdString();
                         });
