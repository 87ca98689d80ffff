/*
 * Checks the release of the main database, which moves the views off it and closes it, and the
 * reorganisation that shrinks the file and needs that release. The fixture fills the database with
 * 3000 long rows and points a view at them, so there is something to let go of and something to
 * compact. Failures are raised through the callback or through the step hook, and afterwards the
 * tests compare the file's bytes, the recorded messages and the log.
 */
#include "backup/freigabe.h"
#include "backup/reorganisation.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "support/programmordner.h"
#include "widgets/meldungen.h"

#include <QFile>
#include <QFileInfo>

namespace {

class ReorganisationTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        // The failure test compares box titles, so the two texts must be set and must differ; if
        // both were empty, either title would pass.
        sprache.titelinformation = QStringLiteral("Information");
        sprache.titelbedienungsfehler = QStringLiteral("Bedienungsfehler");
        // The 200 characters in each row make the file large enough for deleted rows to leave
        // whole pages free. The single transaction spares 3000 separate commits.
        db::Transaktion transaktion(mdb());
        for (int n = 1; n <= 3000; ++n)
            db::ausfuehren(mdb(),
                           "INSERT INTO Wiegungen (nummer, Gesamtgewicht, Anmerkung) VALUES (?, "
                           "20000, ?)",
                           {n, QString(200, u'x')});
        transaktion.commit();
        // Opens a view on the main database, so that the release has a view it must move away.
        datenbestand().datwiegungen->setRecordSource(QStringLiteral("Select * from Wiegungen"));
        datenbestand().datwiegungen->refresh();
    }
    void TearDown() override {
        datenbankdatei::setSchritthaken({});
        Programmordner::TearDown();
    }

    QStringList meldungstexte() const {
        QStringList texte;
        for (const auto& m : meldung::aufgezeichnet())
            texte << m.text;
        return texte;
    }
};

} // namespace

TEST_F(ReorganisationTest, ReleaseLeavesTextsAndLogWorkingAndTheDatabaseClosed) {
    // Whether the database was still open each time the release told that it began.
    QList<bool> begonnen;
    datenbankfreigeben([&] { begonnen << db::istOffen(mdb()); });
    EXPECT_EQ(begonnen, QList<bool>{true}) << "told once, before the views let go";
    EXPECT_FALSE(db::istOffen(mdb()));
    // The view is not left without a database: it now runs the release's query on the template
    // file, so the main database can be closed while the view still exists.
    EXPECT_EQ(datenbestand().datwiegungen->recordSource(), freigabeabfrage);
    EXPECT_EQ(QFileInfo(datenbestand().datwiegungen->databaseName()).fileName(), "kelon.neu");
    EXPECT_FALSE(
        textladen(QStringLiteral("haupt"), QStringLiteral("cmdlöschen"), QStringLiteral("1"))
            .isEmpty());
}

TEST_F(ReorganisationTest, ReleaseWithoutTemplateStopsWithTheError) {
    QFile::remove(datei(QStringLiteral("kelon.neu")));
    int begonnen = 0;
    // The template is where the views are parked. With it gone the release throws, but only after
    // the callback has run once.
    EXPECT_THROW(datenbankfreigeben([&] { ++begonnen; }), Fehler);
    EXPECT_EQ(begonnen, 1) << "told before the release failed";
}

// The first reorganisation writes the rows of the file made from the template anew, into the
// engine's incremental mode; a later one copies its pages and gives the free ones back.
TEST_F(ReorganisationTest, CompactsAfterDeletionsAndLogsBeforeTheRelease) {
    // The first round goes from 3000 rows to 1000, the second from 1000 to 100. The second starts
    // from the file the first one wrote, so both ways of compacting are taken.
    for (const int bleiben : {1000, 100}) {
        // Starts a new record of messages, so that each round can expect exactly one.
        meldung::skriptStarten();
        // A leftover from an earlier run must neither stop the reorganisation nor still be there
        // afterwards.
        dateiSchreiben(QStringLiteral("KELON.SIC"), "ein alter Rest");
        db::ausfuehren(mdb(), "DELETE FROM Wiegungen WHERE nummer > ?", {bleiben});
        // Without free pages there would be nothing to give back, and the size comparison below
        // would prove nothing.
        ASSERT_GT(wert(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
        // Closed before the size is read, so that it is measured on a file no connection is
        // writing to.
        db::schliessen(mdb());
        const qint64 vorher = QFileInfo(mdb()).size();
        bool geschlossen = false;
        datenbankReorganisieren([&] { geschlossen = true; });

        EXPECT_TRUE(geschlossen);
        EXPECT_LT(QFileInfo(mdb()).size(), vorher * 3 / 4) << bleiben;
        EXPECT_EQ(wert(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
        // 2 is SQLite's incremental mode, and it must still be set after the second round.
        EXPECT_EQ(wert(QStringLiteral("PRAGMA auto_vacuum")).toInt(), 2);
        EXPECT_EQ(anzahl(QStringLiteral("Wiegungen")), bleiben);
        EXPECT_FALSE(QFile::exists(datei(QStringLiteral("KELON.SIC"))));
        EXPECT_EQ(meldungstexte(),
                  QStringList({"Die Datenbank '" + mdb() +
                               "' wurde ordnungsgemäß reorganisiert, das Programm wird beendet."}));
    }
    EXPECT_TRUE(protokoll().contains("Datenbankreorganisation"));
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Status.dat"))));
}

// Both before and after the first reorganisation, which puts the file into another mode.
TEST_F(ReorganisationTest, AFailureLeavesTheDatabaseAsItWasWithItsMessages) {
    struct Fall {
        int fehler;
        QStringList meldungen;
    };
    const QString abbruch = QStringLiteral("ACHTUNG: Die Reorganisation wurde abgebrochen.");
    const Fall faelle[] = {
        {fehlernummer::speicherplatzFehlt,
         {"Ihre Festplatte ist voll.", abbruch,
          "Zum Reorganisieren der Datenbank brauchen Sie mindestens so viel freien "
          "Festplattenspeicher wie für die Datenbank selbst."}},
        {fehlernummer::datentraegerVoll,
         {"Ihre Festplatte ist voll.", abbruch,
          "Zum Reorganisieren der Datenbank brauchen Sie mindestens so viel freien "
          "Festplattenspeicher wie für die Datenbank selbst."}},
        {fehlernummer::zugriffVerweigert,
         {"Fehler beim Reorganisieren der Datenbank: kelon.mdb\nim Datenpfad: " + ordner() +
              "\nZugriff verweigert",
          abbruch}},
    };
    for (const bool umgestellt : {false, true}) {
        if (umgestellt) {
            datenbankdatei::setSchritthaken({});
            ASSERT_TRUE(reorg());
        }
        // The comma operator fixes the order: the database is closed first and its bytes are read
        // after that. The later comparison is byte for byte, which is stricter than counting rows.
        const QByteArray vorher = (db::schliessen(mdb()), dateiLesen(QStringLiteral("kelon.mdb")));
        for (const Fall& fall : faelle) {
            meldung::skriptStarten();
            // Throws at the step where the new file would take the old one's place, after the
            // compacting work, so the original must still be whole.
            datenbankdatei::setSchritthaken([&](const QString& schritt) {
                if (schritt == QLatin1String("ersetzen")) throw Fehler(fall.fehler);
            });
            EXPECT_FALSE(reorg());
            EXPECT_EQ(meldungstexte(), fall.meldungen) << umgestellt;
            const auto& erste = meldung::aufgezeichnet().first();
            // A denied access comes under the information title, a full disk under the operating
            // error title.
            EXPECT_EQ(erste.titel, fall.fehler == fehlernummer::zugriffVerweigert
                                       ? sprache.titelinformation
                                       : sprache.titelbedienungsfehler);
            EXPECT_EQ(dateiLesen(QStringLiteral("kelon.mdb")), vorher) << umgestellt;
        }
    }
}

// A failure before the reorganisation (the views or the main window do not let go) and one of the
// reorganisation itself: each is in the event log once, with its number and cause.
TEST_F(ReorganisationTest, JederFehlerStehtEinmalImProtokoll) {
    const QString zeile = QStringLiteral("Datenbankreorganisation: Fehler 70 (Zugriff)");
    // The first way fails in the callback, before the file is touched, the second while the file
    // is replaced. The order matters, since the second leaves its hook set until TearDown.
    const std::function<void()> wege[] = {
        [] {
            datenbankReorganisieren(
                [] { throw Fehler(fehlernummer::zugriffVerweigert, "Zugriff"); });
        },
        [] {
            datenbankdatei::setSchritthaken([](const QString& schritt) {
                if (schritt == QLatin1String("ersetzen"))
                    throw Fehler(fehlernummer::zugriffVerweigert, "Zugriff");
            });
            datenbankReorganisieren([] {});
        },
    };
    int erwartet = 0;
    for (const auto& weg : wege) {
        meldung::skriptStarten();
        weg();
        // The log is not emptied between the two ways, so the expected count rises with each: 1,
        // then 2. A failure logged twice would show at once.
        EXPECT_EQ(protokoll().count(zeile), ++erwartet) << protokoll().join(u'|').toStdString();
        // value(1) gives an empty text if there is no second message, so the test fails there
        // without reading past the list.
        EXPECT_EQ(meldungstexte().value(1), "ACHTUNG: Die Reorganisation wurde abgebrochen.");
    }
}
