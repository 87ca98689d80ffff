#include "acquisition/erfassung.h"
#include "app/start.h"
#include "frame/globale.h"
#include "frame/start.h"
#include "frame/texte.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "settings/frmeinst.h"
#include "simulatoren/pseudoterminal.h"
#include "support/dateirechte.h"
#include "support/fremdesprogramm.h"
#include "support/meldungsantworten.h"
#include "support/testumgebung.h"
#include "support/warnungen.h"
#include "widgets/meldungen.h"
#include "widgets/spracheneu.h"
#include "widgets/zahlenfeld.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <optional>
#include <sqlite3.h>

class StartTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        vorlageKopieren("texte.mdb");
        vorlageKopieren("kelon1.exe");
    }

    // Runs the start; returns the exit code when the program stopped early, -1 otherwise.
    int starten() {
        try {
            Main();
        } catch (const anwendung::ProgrammEnde& ende) {
            return ende.code;
        }
        return -1;
    }
};

TEST_F(StartTest, OhneVorlageUndDatenbankMeldungUndFruehesEnde) {
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    dateiSchreiben("Status.dat", "alter Inhalt");
    EXPECT_EQ(starten(), anwendung::abbruchcode);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet()[0].text.startsWith("'kelon.neu' "));
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
    EXPECT_EQ(protokolltexte(datei("kelon1.dat")).count(meldung::aufgezeichnet()[0].text), 1);
    EXPECT_EQ(dateiLesen("Status.dat"), QByteArray("0\r\n"));
}

TEST_F(StartTest, OhneVorlageMitDatenbankLaeuftDieLadefolgeVorDerMeldung) {
    vorlageKopieren("kelon.neu");
    QFile::rename(datei("kelon.neu"), datei("kelon.mdb"));
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    EXPECT_EQ(starten(), anwendung::abbruchcode);
    EXPECT_TRUE(haupt().istGeladen());
    EXPECT_EQ(sprache.titelbedienungsfehler, "Quolva-Dazuzorevazor - Bedienungsfehler");
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, sprache.titelbedienungsfehler);
    EXPECT_EQ(dateiLesen("Status.dat"), QByteArray("0\r\n"));
}

TEST_F(StartTest, MitVorlageStartetDasProgrammUndLegtDieDateienAn) {
    vorlageKopieren("kelon.neu");
    dateiSchreiben("SPRACHE.DAT", "2\r\n");
    EXPECT_EQ(starten(), -1);
    EXPECT_TRUE(haupt().isVisible());
    EXPECT_TRUE(QFile::exists(datei("kelon.mdb")));
    EXPECT_TRUE(QFile::exists(datei("kelon1.dat")));
    EXPECT_FALSE(QFile::exists(datei("Status.dat")));
    EXPECT_EQ(sprache.sprachnummer, 2);
    EXPECT_EQ(sprache.titelwarnung, "Quolva-Dazuzorevazor - Warning");
}

TEST_F(StartTest, SprachdateiWirdGelesenUndZurueckgeschrieben) {
    vorlageKopieren("kelon.neu");
    struct Fall {
        QByteArray inhalt;
        short sprache;
        QByteArray danach;
        const char* keineSprache = nullptr; // the field a box names, where it names no language
    };
    const Fall faelle[] = {{"3\r\n", 3, "3\r\n"},        {"12\r\n", 1, "1\r\n", "12"},
                           {"99\r\n", 1, "1\r\n", "99"}, {"x\r\n", 1, "1\r\n", "x"},
                           {"-1\r\n", 1, "1\r\n", "-1"}, {"  7\r\n", 7, "7\r\n"},
                           {"\"7\"\r\n", 7, "7\r\n"}};
    for (const Fall& f : faelle) {
        hauptFreigeben();
        meldung::skriptStarten();
        dateiSchreiben("SPRACHE.DAT", f.inhalt);
        haupt();
        EXPECT_EQ(sprache.sprachnummer, f.sprache) << f.inhalt.constData();
        EXPECT_EQ(dateiLesen("SPRACHE.DAT"), f.danach) << f.inhalt.constData();
        // A number that names no language is not read as its first digit: the start goes on in
        // German and says so, naming the file and what it holds.
        QStringList boxen;
        for (const auto& m : meldung::aufgezeichnet())
            boxen << m.text;
        if (f.keineSprache)
            EXPECT_EQ(boxen, QStringList{textladen("Module1", "Sprachdatei", "keine")
                                             .arg(QDir::toNativeSeparators(datei("SPRACHE.DAT")),
                                                  f.keineSprache, "Einstellungen")});
        else
            EXPECT_TRUE(boxen.isEmpty()) << boxen.join(u'\n').toStdString();
    }
}

TEST_F(StartTest, OhneSprachdateiFragtDasSprachfenster) {
    vorlageKopieren("kelon.neu");
    QString titel;
    meldung::setModalHandler([&](QDialog* fenster) {
        auto* sprache = static_cast<Spracheneu*>(fenster);
        titel = sprache->windowTitle();
        EXPECT_EQ(sprache->lstsprachen->count(), 9);
        EXPECT_EQ(sprache->lstsprachen->currentRow(), 0);
        sprache->lstsprachen->setCurrentRow(3);
        sprache->cmdok->click();
        return sprache->result();
    });
    haupt();
    EXPECT_EQ(titel, "Sprache auswählen / Select Language");
    EXPECT_EQ(sprache.sprachnummer, 4);
    EXPECT_EQ(dateiLesen("SPRACHE.DAT"), QByteArray("4\r\n"));
}

// Neither the event log nor its template: the load cannot go on, so the program says why, with
// the error's number, and ends instead of showing a window without data.
TEST_F(StartTest, OhneProtokollUndVorlageMeldungUndEnde) {
    vorlageKopieren("kelon.neu");
    QFile::remove(datei("kelon1.exe"));
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    EXPECT_EQ(starten(), 1);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet()[0].text.startsWith(
        "Das Programm konnte nicht gestartet werden.\n\n53 "));
    EXPECT_TRUE(
        meldung::aufgezeichnet()[0].text.contains(QDir::toNativeSeparators(datei("kelon1.exe"))))
        << meldung::aufgezeichnet()[0].text.toStdString();
    EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
}

// The files of the start say what is wrong with them before anything writes into them: an empty
// main database is named and made anew, and the texts are only read.
TEST_F(StartTest, DieLeereDatenbankWirdGenanntUndNeuAngelegt) {
    vorlageKopieren("kelon.neu");
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    const QByteArray texte = dateiLesen("texte.mdb");
    const QString name = QDir::toNativeSeparators(datei("kelon.mdb"));

    dateiSchreiben("kelon.mdb", "");
    EXPECT_EQ(starten(), -1);
    ASSERT_FALSE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(meldung::aufgezeichnet()[0].text,
              "Die Datenbank '" + name +
                  "' ist leer (0 Bytes). Sie wird aus der Vorlage 'kelon.neu' neu angelegt.");
    EXPECT_EQ(db::wert(datei("kelon.mdb"), "SELECT datenbankversion3 FROM Einstellungen").toInt(),
              34);
    EXPECT_EQ(dateiLesen("texte.mdb"), texte);
    EXPECT_FALSE(QFile::exists(datei("texte.mdb-wal")));
    EXPECT_FALSE(QFile::exists(datei("texte.mdb-shm")));
}

namespace {
struct Startsprache {
    const char* name;
    QByteArray sprachdatei;
    const char* knoepfe; // the box's buttons, joined by "|"
    const char* anfang;  // the box and the event log begin so, before the file's name
};

void PrintTo(const Startsprache& s, std::ostream* aus) {
    *aus << s.name;
}

class BeschaedigteDatenbankTest : public StartTest,
                                  public testing::WithParamInterface<Startsprache> {
protected:
    // A main database whose every page is well formed, with an index entry that points to
    // another row: only the whole check finds it.
    QByteArray beschaedigteDatenbank() {
        vorlageKopieren("kelon.neu");
        QFile::copy(datei("kelon.neu"), datei("kelon.mdb"));
        db::ausfuehren(datei("kelon.mdb"), "CREATE TABLE Ballast (x TEXT)");
        db::ausfuehren(datei("kelon.mdb"), "CREATE INDEX Ballastordnung ON Ballast (x)");
        db::ausfuehren(
            datei("kelon.mdb"),
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO Ballast SELECT hex(randomblob(40)) FROM n");
        const qint64 groesse = db::wert(datei("kelon.mdb"), "PRAGMA page_size").toLongLong();
        const qint64 blatt =
            db::wert(datei("kelon.mdb"), "SELECT min(pageno) FROM dbstat WHERE name = "
                                         "'Ballastordnung' AND pagetype = 'leaf'")
                .toLongLong();
        db::alleSchliessen();
        QByteArray inhalt = dateiLesen("kelon.mdb");
        // The page's last byte is the last of its first entry: the row it points to.
        inhalt[blatt * groesse - 1] = char(inhalt.at(blatt * groesse - 1) ^ 0x01);
        dateiSchreiben("kelon.mdb", inhalt);
        return inhalt;
    }
};
} // namespace

// A main database with damaged index content starts: the main window is up before the whole
// check has read the file, which then names the file and the finding at once, in a box and in the
// event log, in the language of the last run, while the window goes on.
TEST_P(BeschaedigteDatenbankTest, DerBefundKommtNebenDemFensterInDerSpracheDesLetztenLaufs) {
    const Startsprache& fall = GetParam();
    beschaedigteDatenbank();
    dateiSchreiben("SPRACHE.DAT", fall.sprachdatei);
    const QString name = QDir::toNativeSeparators(datei("kelon.mdb"));

    Meldungsantworten boxen;
    boxen.antworten(Qt::Key_Return);
    ASSERT_EQ(starten(), -1);
    EXPECT_TRUE(haupt().isVisible());
    // Only a guard against a hang: the check takes what it takes on a loaded machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxen.texte().isEmpty(); }, 60000));
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_TRUE(boxen.texte()[0].startsWith(fall.anfang + name + "'"))
        << boxen.texte()[0].toStdString();
    EXPECT_TRUE(boxen.texte()[0].contains("Ballastordnung")) << boxen.texte()[0].toStdString();
    EXPECT_EQ(boxen.knoepfe()[0].join(u'|').toStdString(), fall.knoepfe);
    EXPECT_TRUE(protokolltexte(datei("kelon1.dat")).last().startsWith(fall.anfang + name + "'"));
    EXPECT_TRUE(haupt().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Sprachen, BeschaedigteDatenbankTest,
    testing::Values(Startsprache{"deutsch", "1\r\n", "OK", "Die Datenbank '"},
                    Startsprache{"franzoesisch", "3\r\n", "OK", "La base de données '"}),
    [](const testing::TestParamInfo<Startsprache>& info) { return std::string(info.param.name); });

// A main database cut short cannot be opened at all: the box offers to set it aside and start on
// a new one, into which the last backup is restored. Nein ends the program and leaves the file;
// Ja keeps the damaged file beside as it was, starts on a new database and says so in the log.
class AbgeschnitteneDatenbank : public BeschaedigteDatenbankTest {};

TEST_P(AbgeschnitteneDatenbank, WirdAufWunschBeiseitegelegt) {
    const Startsprache& fall = GetParam();
    const bool ja = std::string_view(fall.name) == "ja";
    beschaedigteDatenbank();
    dateiSchreiben("SPRACHE.DAT", fall.sprachdatei);
    const QByteArray ganz = dateiLesen("kelon.mdb");
    const QByteArray abgeschnitten = ganz.left(ganz.size() / 2);
    dateiSchreiben("kelon.mdb", abgeschnitten);
    int code = -1;
    {
        Meldungsantworten boxen;
        boxen.antworten(ja ? Qt::Key_J : Qt::Key_Return);
        code = starten();
        ASSERT_GE(boxen.texte().size(), 1);
        EXPECT_TRUE(boxen.texte()[0].contains("kann nicht geöffnet werden") &&
                    boxen.texte()[0].contains("kelon.neu"))
            << boxen.texte()[0].toStdString();
        EXPECT_EQ(boxen.unerwartet(), 0) << boxen.texte().join('\n').toStdString();
        EXPECT_EQ(boxen.knoepfe()[0].join(u'|').toStdString(), fall.knoepfe);
    }
    db::alleSchliessen();
    const QStringList beiseite = QDir(ordner()).entryList({"kelon_beschaedigt_*.mdb"});
    if (!ja) {
        EXPECT_EQ(code, anwendung::abbruchcode);
        EXPECT_EQ(dateiLesen("kelon.mdb"), abgeschnitten);
        EXPECT_TRUE(beiseite.isEmpty());
        return;
    }
    EXPECT_EQ(code, -1) << "the program started";
    ASSERT_EQ(beiseite.size(), 1);
    EXPECT_EQ(dateiLesen(beiseite[0]), abgeschnitten) << "kept as it was";
    EXPECT_GE(db::wert(datei("kelon.mdb"), "SELECT count(*) FROM Einstellungen").toInt(), 1);
    EXPECT_FALSE(protokolltexte(datei("kelon1.dat")).filter(beiseite[0]).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Antworten, AbgeschnitteneDatenbank,
                         testing::Values(Startsprache{"nein", "1\r\n", "&Ja|&Nein", ""},
                                         Startsprache{"ja", "1\r\n", "&Ja|&Nein", ""}),
                         [](const testing::TestParamInfo<Startsprache>& info) {
                             return std::string(info.param.name);
                         });

// A main database that another program holds for itself cannot be read before it is opened: the
// box names the file and the lock, not damage, and offers nothing; the file stays as it is.
TEST_F(StartTest, EineGesperrteDatenbankWirdNichtAlsBeschaedigtBeiseitegelegt) {
    QFile::copy(datei("kelon.neu"), datei("kelon.mdb"));
    dateiSchreiben("SPRACHE.DAT", "2\r\n");
    sqlite3* andere = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(datei("kelon.mdb")).constData(), &andere), SQLITE_OK);
    // Its last commit is still in the log, which the start would take into the file first.
    ASSERT_EQ(sqlite3_exec(andere,
                           "PRAGMA journal_mode = WAL; PRAGMA locking_mode = EXCLUSIVE; "
                           "CREATE TABLE Fremd (x); INSERT INTO Fremd VALUES (1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QByteArray vorher = dateiLesen("kelon.mdb");
    int code = -1;
    QStringList texte;
    {
        Meldungsantworten boxen;
        boxen.antworten(Qt::Key_Return);
        code = starten();
        texte = boxen.texte();
        EXPECT_EQ(boxen.unerwartet(), 0) << texte.join('\n').toStdString();
    }
    EXPECT_EQ(dateiLesen("kelon.mdb"), vorher) << "the start leaves the file as it is";
    sqlite3_close(andere);
    db::alleSchliessen();
    EXPECT_EQ(code, anwendung::abbruchcode);
    ASSERT_EQ(texte.size(), 1) << texte.join('\n').toStdString();
    const QString name = QDir::toNativeSeparators(datei("kelon.mdb"));
    EXPECT_TRUE(texte[0].startsWith("The database '" + name + "' cannot be read: "))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains("locked")) << texte[0].toStdString();
    EXPECT_FALSE(texte[0].contains("damaged")) << texte[0].toStdString();
    EXPECT_TRUE(QDir(ordner()).entryList({"kelon_beschaedigt_*.mdb"}).isEmpty());
}

namespace {

// How another program's lock on the main database ends while the start's upgrade waits for it,
// and the language of the last run.
struct UpgradeSperreFall {
    const char* name;
    bool frei; // the lock is freed; else it is held for good and the operator gives up
    short sprache;
};

class UpgradeUnterSperre : public StartTest,
                           public ::testing::WithParamInterface<UpgradeSperreFall> {};

} // namespace

// A main database that is due for its upgrade while another program holds its write lock: the
// start waits on a notice that names the file, with nothing written meanwhile. Freed, the file is
// upgraded whole and the start goes on; given up, the file is byte for byte as it was, and the
// one box names the file and the lock in the language of the last run, not an error number.
TEST_P(UpgradeUnterSperre, DerStartWartetUndDieDateiBleibtGanz) {
    const UpgradeSperreFall fall = GetParam();
    vorlageKopieren("kelon.neu");
    const QString mdb = datei("kelon.mdb");
    ASSERT_TRUE(QFile::copy(datei("kelon.neu"), mdb));
    // A file the program has used before keeps its write-ahead log, in which readers pass a writer.
    fremdAusfuehren(mdb, "PRAGMA journal_mode = WAL");
    dateiSchreiben("SPRACHE.DAT", QByteArray::number(fall.sprache) + "\r\n");
    const QByteArray vorher = dateiLesen("kelon.mdb");
    const QString name = QDir::toNativeSeparators(mdb);
    const auto zeile = [&](const char* schluessel) {
        return textladen("haupt", "aktualisierungWartet", schluessel).arg("34", name);
    };
    std::optional<Fremdsperre> sperre(std::in_place, mdb);
    QString notiz;
    int fenster = 0;
    meldung::setModalHandler([&](QDialog* dialog) {
        ++fenster;
        EXPECT_EQ(dialog->objectName(), "sperrwarten");
        for (int i = 0; i < 3; ++i) {
            uhr::vorstellen(1000);
            ereignisseAbarbeiten();
        }
        EXPECT_TRUE(dialog->isVisible());
        notiz = dialog->findChild<QLabel*>()->text();
        EXPECT_EQ(dateiLesen("kelon.mdb"), vorher) << "nothing is written while it waits";
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
        if (fall.frei)
            sperre.reset();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        uhr::vorstellen(1000);
        ereignisseAbarbeiten();
        EXPECT_FALSE(dialog->isVisible());
        return dialog->result();
    });
    const int code = starten();
    meldung::setModalHandler({});
    sperre.reset();
    EXPECT_EQ(fenster, 1);
    EXPECT_EQ(notiz, zeile("info"));
    ASSERT_EQ(zeile("info").contains("locked by another program"), fall.sprache == 2);
    const QStringList protokoll = protokolltexte(datei("kelon1.dat"));
    const qsizetype wartet = protokoll.indexOf(zeile("info"));
    EXPECT_GE(wartet, 0) << protokoll.join('\n').toStdString();
    if (fall.frei) {
        EXPECT_EQ(code, -1);
        EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
        EXPECT_GT(protokoll.indexOf(zeile("durch")), wartet) << protokoll.join('\n').toStdString();
        EXPECT_EQ(db::wert(mdb, "SELECT datenbankversion3 FROM Einstellungen").toInt(), 34);
        EXPECT_EQ(db::wert(mdb, "SELECT COUNT(*) FROM Sender").toInt(), 1);
    } else {
        db::alleSchliessen();
        EXPECT_EQ(code, anwendung::abbruchcode);
        EXPECT_EQ(dateiLesen("kelon.mdb"), vorher);
        EXPECT_GT(protokoll.indexOf(zeile("aufgegeben")), wartet)
            << protokoll.join('\n').toStdString();
        ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
        EXPECT_EQ(meldung::aufgezeichnet()[0].text,
                  textladen("Aktualisierung", "meldung", "gesperrt").arg(name, "34"));
        EXPECT_EQ(meldung::aufgezeichnet()[0].flags, meldung::Critical);
    }
}

INSTANTIATE_TEST_SUITE_P(Enden, UpgradeUnterSperre,
                         ::testing::Values(UpgradeSperreFall{"FreiDeutsch", true, 1},
                                           UpgradeSperreFall{"FreiEnglisch", true, 2},
                                           UpgradeSperreFall{"AufgegebenDeutsch", false, 1},
                                           UpgradeSperreFall{"AufgegebenEnglisch", false, 2}),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST_F(StartTest, ProgrammbeendenSchreibtStatusdatei) {
    programm.programmpfad = ordner();
    EXPECT_THROW(programmbeenden(), anwendung::ProgrammEnde);
    EXPECT_EQ(dateiLesen("Status.dat"), QByteArray("0\r\n"));
    programm.programmpfad = datei("gibtsnicht");
    EXPECT_THROW(programmbeenden(), anwendung::ProgrammEnde) << "ends even without a status file";
}

// A damaged event log is set aside with the date and replaced by a new one from its template; the
// program starts and writes its start line into the new log.
TEST_F(StartTest, BeschaedigtesProtokollWirdBeiseitegelegtUndNeuAngelegt) {
    vorlageKopieren("kelon.neu");
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    const QByteArray kaputt = QByteArray("SQLite format 3") + QByteArray(2000, '\x01');
    dateiSchreiben("kelon1.dat", kaputt);
    EXPECT_EQ(starten(), -1);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const QString text = meldung::aufgezeichnet()[0].text;
    EXPECT_TRUE(text.contains(datei("kelon1.dat"))) << text.toStdString();
    EXPECT_TRUE(text.contains("beschädigt") && text.contains("kelon1.exe")) << text.toStdString();

    const QStringList beiseite = QDir(ordner()).entryList({"kelon1_*.dat"});
    ASSERT_EQ(beiseite.size(), 1);
    EXPECT_TRUE(text.contains(beiseite[0]));
    EXPECT_EQ(dateiLesen(beiseite[0]), kaputt) << "the damaged log is kept as it was";
    EXPECT_GE(db::wert(datei("kelon1.dat"), "Select count(*) from Protokoll").toInt(), 1);
}

// A damaged event log is not made anew from a damaged template: the box names the template and
// its damage, and the start, which needs a log, stops naming the template, not the log.
TEST_F(StartTest, BeschaedigtesProtokollNichtAusBeschaedigterVorlage) {
    vorlageKopieren("kelon.neu");
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    dateiSchreiben("kelon1.dat", QByteArray("SQLite format 3") + QByteArray(2000, '\x01'));
    const QByteArray vorlage(8192, 'x');
    dateiSchreiben("kelon1.exe", vorlage);
    EXPECT_EQ(starten(), 1);
    const QString vorlagenname = QStringLiteral("'%1'").arg(datei("kelon1.exe"));
    ASSERT_EQ(meldung::aufgezeichnet().size(), 2);
    const QString beiseite = meldung::aufgezeichnet()[0].text;
    EXPECT_TRUE(beiseite.contains("Die Vorlage " + vorlagenname + " ist beschädigt") &&
                !beiseite.contains("neu angelegt"))
        << beiseite.toStdString();
    const QString ende = meldung::aufgezeichnet()[1].text;
    EXPECT_TRUE(ende.contains("Die Vorlage " + vorlagenname + " ist beschädigt"))
        << ende.toStdString();
    EXPECT_FALSE(QFile::exists(datei("kelon1.dat")));
    EXPECT_EQ(dateiLesen("kelon1.exe"), vorlage);
}

// Every message about a file that keeps the program from starting names the file and the cause,
// and leaves the file as it was.
namespace {
struct Dateifall {
    const char* name;
    const char* datei;
    QByteArray inhalt; // empty: the file is missing, or has 0 bytes where `leer` says so
    const char* ursache;
    const char* ziel = nullptr; // a file the start makes from the template `datei`
    bool leer = false;
};

void PrintTo(const Dateifall& f, std::ostream* aus) {
    *aus << f.name;
}

class StartDateiTest : public StartTest, public testing::WithParamInterface<Dateifall> {
protected:
    // The message the operator gets: a message box of the start, or the error that the entry
    // point shows before it exits.
    QString startmeldung() {
        try {
            Main();
        } catch (const anwendung::ProgrammEnde&) {
        } catch (const Fehler& fehler) {
            return fehler.beschreibung();
        }
        QStringList texte;
        for (const auto& m : meldung::aufgezeichnet())
            texte << m.text;
        return texte.join(u'\n');
    }
};
} // namespace

TEST_P(StartDateiTest, MeldungNenntDateiUndUrsache) {
    const Dateifall& f = GetParam();
    vorlageKopieren("kelon.neu");
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    QFile::remove(datei(f.datei));
    if (!f.inhalt.isEmpty() || f.leer) dateiSchreiben(f.datei, f.inhalt);
    // The start's one box, shown for real, is answered by Esc: a damaged main database is not set
    // aside here (Nein to the offer); a message is closed.
    Meldungsantworten boxen;
    boxen.antworten(Qt::Key_Escape);

    const QString meldung = startmeldung();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(boxen.offen(), 0);
    EXPECT_TRUE(meldung.contains(QStringLiteral("'%1'").arg(datei(f.datei))))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QString::fromUtf8(f.ursache))) << meldung.toStdString();
    if (f.inhalt.isEmpty() && !f.leer)
        EXPECT_FALSE(QFile::exists(datei(f.datei)));
    else
        EXPECT_EQ(dateiLesen(f.datei), f.inhalt);
    if (f.ziel) {
        EXPECT_FALSE(QFile::exists(datei(f.ziel))) << "not made from a damaged template";
        EXPECT_FALSE(meldung.contains(QStringLiteral("'%1'").arg(datei(f.ziel))) &&
                     !meldung.contains(QStringLiteral("Vorlage")))
            << "the template is blamed, not the file made from it: " << meldung.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, StartDateiTest,
    testing::Values(
        Dateifall{"texte_fehlt", "texte.mdb", {}, "fehlt"},
        Dateifall{"texte_beschaedigt", "texte.mdb", QByteArray(3000, 'x'), "ist beschädigt"},
        Dateifall{"kelon_beschaedigt", "kelon.mdb",
                  QByteArray("SQLite format 3") + QByteArray(3000, '\x02'), "ist beschädigt"},
        // A template is judged whole before the start makes a file from it.
        Dateifall{"vorlage_leer", "kelon.neu", {}, "die Datei hat 0 Bytes", "kelon.mdb", true},
        Dateifall{"vorlage_rauschen", "kelon.neu", QByteArray(8192, 'x'), "Vorlage", "kelon.mdb"},
        Dateifall{"vorlage_seiten", "kelon.neu",
                  QByteArray("SQLite format 3") + QByteArray(4081, '\x02'), "Vorlage", "kelon.mdb"},
        Dateifall{
            "protokollvorlage_leer", "kelon1.exe", {}, "die Datei hat 0 Bytes", "kelon1.dat", true},
        Dateifall{"protokollvorlage_rauschen", "kelon1.exe", QByteArray(8192, 'x'), "Vorlage",
                  "kelon1.dat"}),
    [](const testing::TestParamInfo<Dateifall>& info) { return std::string(info.param.name); });

// A damaged database that cannot be set aside, as the program folder may not be written: no log
// opens in that folder, and the box's text goes to the standard error output with the lines that
// wait for the log.
TEST_F(StartTest, UnbeweglicheBeschaedigteDatenbankStehtAufDerFehlerausgabe) {
    vorlageKopieren("kelon.neu");
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    ASSERT_TRUE(QFile::copy(datei("kelon1.exe"), datei("kelon1.dat")));
    dateiSchreiben("kelon.mdb", QByteArray("SQLite format 3") + QByteArray(3000, '\x02'));
    const auto zurueck = qScopeGuard([this] {
        QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const DateirechteBindend rechte;
    QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::ExeOwner);
    if (QFile probe(datei("probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "permissions do not bind this process";
    }
    meldung::antwortEinreihen(meldung::Yes);
    const Warnungen warnungen;
    EXPECT_EQ(starten(), anwendung::abbruchcode);

    QString box;
    for (const auto& m : meldung::aufgezeichnet())
        if (m.text.contains("kann nicht umbenannt werden")) box = m.text;
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(warnungen.geschrieben().filter(box).size(), 1)
        << warnungen.geschrieben().join(u'|').toStdString();
}

// A damaged text table ends the start before the event log is looked at: a log that is there
// takes the box's text; without one, the standard error output keeps it.
class TexttabelleBeschaedigt : public StartTest, public testing::WithParamInterface<bool> {};

TEST_P(TexttabelleBeschaedigt, DieMeldungBleibtErhalten) {
    const bool mitProtokoll = GetParam();
    vorlageKopieren("kelon.neu");
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    if (mitProtokoll) {
        ASSERT_TRUE(QFile::copy(datei("kelon1.exe"), datei("kelon1.dat")));
    }
    QFile::remove(datei("texte.mdb"));
    dateiSchreiben("texte.mdb", QByteArray(3000, 'x'));
    const Warnungen warnungen;
    EXPECT_NE(starten(), -1);
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    const QString box = meldung::aufgezeichnet()[0].text;
    EXPECT_TRUE(box.contains(datei("texte.mdb"))) << box.toStdString();
    if (mitProtokoll) {
        EXPECT_EQ(protokolltexte(datei("kelon1.dat")).count(box), 1);
    } else {
        EXPECT_EQ(warnungen.geschrieben().count(box), 1)
            << warnungen.geschrieben().join(u'|').toStdString();
        EXPECT_FALSE(QFile::exists(datei("kelon1.dat")));
    }
}

INSTANTIATE_TEST_SUITE_P(Protokoll, TexttabelleBeschaedigt, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "MitProtokoll" : "OhneProtokoll");
});

// The main window's settings button opens the settings window, in which the trial's weighbridge
// is set up and stored: the values of the trial in the README.
TEST_F(StartTest, EinstellungenAusDemHauptfenster) {
    vorlageKopieren("kelon.neu");
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    ASSERT_EQ(starten(), -1);
    ASSERT_TRUE(haupt().befehlsleiste().cmdeinstellungen()->isEnabled());
    QString geoeffnet;
    meldung::setModalHandler([&](QDialog* fenster) {
        geoeffnet = fenster->objectName();
        auto* einstellungen = qobject_cast<Frmeinst*>(fenster);
        einstellungen->cbowaage->setCurrentIndex(3);
        einstellungen->cboportwaage->setCurrentIndex(5);
        einstellungen->cbolichtschranken->setCurrentIndex(1);
        einstellungen->txtkalfaktor->setText("1000");
        for (const auto& [feld, wert] :
             {std::pair{"txtmitteln", "1"}, std::pair{"txtmittelna", "1"},
              std::pair{"txtabstand", "600"}})
            qobject_cast<QLineEdit*>(einstellungen->control(feld))->setText(wert);
        einstellungen->cmdok_Click();
        return 0;
    });
    haupt().befehlsleiste().cmdeinstellungen()->click();
    EXPECT_EQ(geoeffnet, "frmeinst");
    const QString mdb = datei("kelon.mdb");
    EXPECT_EQ(db::wert(mdb, "SELECT Waage FROM Einstellungen").toInt(), 3);
    EXPECT_EQ(db::wert(mdb, "SELECT Portwaage FROM Einstellungen").toInt(), 5);
    EXPECT_EQ(db::wert(mdb, "SELECT Lichtschranken FROM Einstellungen").toInt(), 1);
    EXPECT_EQ(db::wert(mdb, "SELECT Kalfaktor FROM Einstellungen").toDouble(), 1000);
    EXPECT_EQ(db::wert(mdb, "SELECT Mitteln FROM Einstellungen").toInt(), 1);
    EXPECT_EQ(db::wert(mdb, "SELECT Mittelna FROM Einstellungen").toInt(), 1);
    EXPECT_EQ(db::wert(mdb, "SELECT Abstand FROM Einstellungen").toInt(), 600);
    EXPECT_EQ(meldung::aufgezeichnet().last().text, textladen("frmeinst", "cmdok", "1"));
}

// The scale's port opens, and nothing answers on it: the scale search goes on after the start.
class StartMitWaagensuche : public StartTest {
protected:
    Pseudoterminal waage;
};

// The window shows while the devices start; in edit mode its settings button opens the settings
// at once, the first click right after the start too, which a scale not found is set up in.
TEST_F(StartMitWaagensuche, EinstellungenGleichNachDemStart) {
    vorlageKopieren("kelon.neu");
    ASSERT_TRUE(QFile::copy(datei("kelon.neu"), datei("kelon.mdb")));
    db::sqliteAbfrage(datei("kelon.mdb"), "UPDATE Einstellungen SET Waage = 3, Portwaage = 5");
    setKelonIniWert("Ports", "COM5", waage.slavePfad());
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    ASSERT_EQ(starten(), -1);
    ASSERT_TRUE(haupt().erfassung().startLaeuft());
    EXPECT_TRUE(haupt().wiege().optbearbeiten()->isChecked());
    QString geoeffnet;
    meldung::setModalHandler([&](QDialog* fenster) {
        geoeffnet = fenster->objectName();
        qobject_cast<Frmeinst*>(fenster)->cmdabbrechen_Click();
        return 0;
    });
    QTest::mouseClick(haupt().befehlsleiste().cmdeinstellungen(), Qt::LeftButton);
    EXPECT_EQ(geoeffnet, "frmeinst");
}
