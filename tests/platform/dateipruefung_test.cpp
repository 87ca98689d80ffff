#include "datenbankfixture.h"
#include "platform/dateipruefung.h"
#include "platform/datenbankdatei.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace {

// The program's main database, in the write-ahead mode, with a table and its index.
class DateipruefungTest : public DatenbankTest {
protected:
    void SetUp() override {
        datei = neueDatenbank(QStringLiteral("kelon.mdb"));
        db::ausfuehren(datei, "PRAGMA journal_mode = WAL");
        db::ausfuehren(datei, "CREATE TABLE t (n INTEGER, text TEXT)");
        db::ausfuehren(datei, "CREATE INDEX nach_n ON t (n)");
        zeilen(2000);
    }
    void TearDown() override {
        datenbankdatei::setSchritthaken({});
        DatenbankTest::TearDown();
    }
    void zeilen(int anzahl) const {
        db::ausfuehren(datei,
                       "WITH RECURSIVE z(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM z WHERE i < "
                       "?) INSERT INTO t SELECT i, hex(randomblob(30)) FROM z",
                       {anzahl});
    }
    // Sets the steps' hook. With `halten`, the check beside is held at its start until a stop
    // for it comes, so that the stop always meets it running (let go, it could reach its end
    // first); a stop that never comes lets it go after a minute, failing the case rather than
    // hanging the run. `gehalten` says whether it is held now. Every step then goes on to
    // `schritt`. Returns what is set once the check is held.
    std::future<void> schritteVerfolgen(bool halten,
                                        std::function<void(const QString&)> schritt = {}) {
        struct Halt {
            std::promise<void> weiter, imGange;
            std::shared_future<void> angehalten = weiter.get_future().share();
            std::once_flag einmal, losgelassen;
        };
        auto halt = std::make_shared<Halt>();
        std::future<void> imGange = halt->imGange.get_future();
        datenbankdatei::setSchritthaken([this, halten, halt, schritt](const QString& name) {
            if (halten && name == "pruefen") {
                gehalten = true;
                std::call_once(halt->einmal, [&] { halt->imGange.set_value(); });
                halt->angehalten.wait_for(std::chrono::minutes(1));
                gehalten = false;
            }
            if (halten && name == "angehalten")
                std::call_once(halt->losgelassen, [&] { halt->weiter.set_value(); });
            if (schritt) schritt(name);
        });
        return imGange;
    }
    // The finding the check beside sends to the event loop; the wait only guards against a hang.
    static QString befundAbwarten(Dateipruefung& pruefung) {
        QSignalSpy gesendet(&pruefung, &Dateipruefung::geprueft);
        if (!gesendet.wait(600000)) return QStringLiteral("nothing sent");
        return gesendet.first().first().toString();
    }
    qint64 ersteSeite(const char* name) const {
        return db::wert(datei, QStringLiteral("SELECT min(pageno) FROM dbstat WHERE name = '%1' "
                                              "AND pagetype = 'leaf'")
                                   .arg(QLatin1String(name)))
            .toLongLong();
    }

    QString datei;
    std::atomic<bool> gehalten{false};
};

// What each damage leaves to which check: the start looks only at what the engine needs to open
// the file, the check beside the window judges it whole, as the one judge of every copy does.
struct Seiten {
    qint64 groesse, index, tabelle; // the size, the first leaves of the index and of the table
};
struct Schadensfall {
    const char* name;
    bool startFindet; // the start stops before it opens the file
    void (*schaden)(QByteArray& inhalt, const Seiten& seiten);
};

class DateipruefungFall : public DateipruefungTest,
                          public ::testing::WithParamInterface<Schadensfall> {};

void PrintTo(const Schadensfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

} // namespace

TEST_P(DateipruefungFall, TheCheckBesideJudgesAsTheOneJudgeAndTheStartOnlyWhatItCannotOpen) {
    const Schadensfall& fall = GetParam();
    const Seiten seiten{db::wert(datei, "PRAGMA page_size").toLongLong(), ersteSeite("nach_n"),
                        ersteSeite("t")};
    ASSERT_GT(seiten.index, 1);
    db::alleSchliessen();
    if (fall.schaden) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray inhalt = f.readAll();
        f.close();
        fall.schaden(inhalt, seiten);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }
    const QString richter = datenbankdatei::ganzPruefen(datei);
    EXPECT_EQ(datenbankdatei::vorDemOeffnenPruefen(datei).isEmpty(), !fall.startFindet);
    EXPECT_EQ(richter.isEmpty(), fall.schaden == nullptr) << richter.toStdString();
    Dateipruefung pruefung(datei);
    EXPECT_EQ(befundAbwarten(pruefung).toStdString(), richter.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Schaeden, DateipruefungFall,
    ::testing::Values(
        Schadensfall{"unversehrt", false, nullptr},
        // The last byte of the index's first leaf is the row its first entry points to.
        Schadensfall{"indexinhalt", false,
                     [](QByteArray& inhalt, const Seiten& s) {
                         const qint64 ende = s.index * s.groesse - 1;
                         inhalt[ende] = char(inhalt.at(ende) ^ 1);
                     }},
        Schadensfall{"tabellenseite", false,
                     [](QByteArray& inhalt, const Seiten& s) {
                         for (qint64 i = 0; i < s.groesse; ++i)
                             inhalt[(s.tabelle + 2) * s.groesse + i] = char((i * 7919 + 13) % 251);
                     }},
        Schadensfall{"abgeschnitten", true,
                     [](QByteArray& inhalt, const Seiten& s) {
                         inhalt.truncate(inhalt.size() / s.groesse / 2 * s.groesse + 100);
                     }},
        // The kind of the first page, which holds the schema.
        Schadensfall{"schema", true,
                     [](QByteArray& inhalt, const Seiten&) { inhalt[100] = 0x7f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's end stops a running check, which then sends nothing: its connection is closed
// before the program's own, so that the file's log goes with the program's last connection.
TEST_F(DateipruefungTest, TheProgramsEndStopsARunningCheck) {
    std::future<void> imGange = schritteVerfolgen(true);
    Dateipruefung pruefung(datei);
    QSignalSpy gesendet(&pruefung, &Dateipruefung::geprueft);
    imGange.wait();
    ASSERT_TRUE(QFile::exists(datei + "-wal"));
    db::alleSchliessen();
    EXPECT_FALSE(QFile::exists(datei + "-wal")) << "the check's connection is closed";
    QCoreApplication::processEvents();
    EXPECT_TRUE(gesendet.isEmpty());
}

namespace {

// A check beside the program when a copy comes that needs the file checked: run to its end (its
// finding stands for the copy's) or still running (stopped: the copy checks the file itself,
// rather than wait for a thread of the lowest priority).
struct Vorlauf {
    const char* name;
    bool laufend;
};

class VorlaufTest : public DateipruefungTest, public ::testing::WithParamInterface<Vorlauf> {
protected:
    // Starts the check beside: run to its end, or held at its start until the copy stops it.
    // `schritt` goes on to the hook for every step.
    std::unique_ptr<Dateipruefung> beiseitePruefen(std::function<void(const QString&)> schritt) {
        const bool laufend = GetParam().laufend;
        std::future<void> gestartet = schritteVerfolgen(laufend, std::move(schritt));
        auto pruefung = std::make_unique<Dateipruefung>(datei);
        if (laufend)
            gestartet.wait();
        else
            EXPECT_NE(befundAbwarten(*pruefung), "nothing sent");
        return pruefung;
    }
};

void PrintTo(const Vorlauf& fall, std::ostream* aus) {
    *aus << fall.name;
}

} // namespace

// A copy refuses the damage that the check beside found, naming the file, before it writes
// anything; a copy that stopped a running check finds the damage itself.
TEST_P(VorlaufTest, ACopyRefusesTheDamageOfTheCheckBesideOrStopsItAndFindsItItself) {
    const qint64 groesse = db::wert(datei, "PRAGMA page_size").toLongLong();
    const qint64 index = ersteSeite("nach_n");
    db::alleSchliessen();
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(index * groesse - 1));
        const char byte = f.read(1).at(0);
        ASSERT_TRUE(f.seek(index * groesse - 1));
        f.write(QByteArray(1, char(byte ^ 1)));
    }
    const QString befund = datenbankdatei::ganzPruefen(datei);
    ASSERT_TRUE(befund.contains("nach_n")) << befund.toStdString();
    const QString ziel = pfad("Sicherung.mdb");
    {
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("die gute Sicherung");
    }
    std::atomic<bool> gelesen{false};
    const auto pruefung = beiseitePruefen([&](const QString& schritt) {
        if (schritt == "lesen") gelesen = true;
    });
    QSignalSpy gesendet(pruefung.get(), &Dateipruefung::geprueft);
    QString meldung;
    try {
        datenbankdatei::kopieren(datei, ziel);
    } catch (const Fehler& fehler) {
        meldung = fehler.beschreibung();
    }
    EXPECT_EQ(meldung, datei + ": " + befund);
    EXPECT_EQ(gelesen.load(), GetParam().laufend) << "the finished check served the copy";
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "die gute Sicherung");
    QCoreApplication::processEvents();
    EXPECT_TRUE(gesendet.isEmpty()) << "a stopped check sends nothing";
}

INSTANTIATE_TEST_SUITE_P(Pruefungen, VorlaufTest,
                         ::testing::Values(Vorlauf{"fertig", false}, Vorlauf{"laufend", true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// When a write comes between the start of the check beside the program and a copy: the check
// stands for the copy's only when it ran to its end and the copy reads the state it found sound.
struct Wartefall {
    const char* name;
    const char* modus; // the file's journal mode
    bool laufend;      // the check beside still runs when the copy comes, and is stopped
    // When rows are written: "danach" after the check beside and before the copy, "lesen" as
    // the copy begins to read, or never. Enough to make the file longer, since a write within
    // one tick of the system's clock leaves the file's time as it was.
    const char* schreiben;
    int pruefungen;      // whole checks begun in all, the one beside included
    bool quelleGeprueft; // the source itself judged in the state copied
};

class WartefallFall : public DateipruefungTest, public ::testing::WithParamInterface<Wartefall> {};

void PrintTo(const Wartefall& fall, std::ostream* aus) {
    *aus << fall.name;
}

} // namespace

TEST_P(WartefallFall, ACopyTakesTheCheckBesideForItsOwnOnlyForTheStateItFoundSound) {
    const Wartefall& fall = GetParam();
    db::ausfuehren(datei, QStringLiteral("PRAGMA journal_mode = %1").arg(fall.modus));
    // The start copies the log that the last run left into the file before it opens it.
    db::ausfuehren(datei, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::atomic<int> pruefungen{0};
    const QString schreiben = QString::fromLatin1(fall.schreiben);
    // A running check is held at its start until the copy has stopped it.
    std::future<void> imGange = schritteVerfolgen(fall.laufend, [&](const QString& schritt) {
        if (schritt == "ganzpruefen") ++pruefungen;
        if (schritt == "lesen" && schritt == schreiben) zeilen(200);
    });
    Dateipruefung pruefung(datei);
    QSignalSpy gesendet(&pruefung, &Dateipruefung::geprueft);
    if (fall.laufend)
        imGange.wait();
    else
        EXPECT_EQ(befundAbwarten(pruefung), "");
    if (schreiben == "danach") zeilen(200);
    const QString ziel = pfad("Sicherung.mdb");
    EXPECT_EQ(datenbankdatei::kopieren(datei, ziel), fall.quelleGeprueft);
    QCoreApplication::processEvents();
    EXPECT_EQ(gesendet.size(), fall.laufend ? 0 : 1) << "a stopped check sends nothing";
    EXPECT_EQ(pruefungen.load(), fall.pruefungen);
    EXPECT_TRUE(datenbankdatei::unversehrt(ziel));
    EXPECT_EQ(db::wert(ziel, "SELECT count(*) FROM t").toInt(),
              db::wert(datei, "SELECT count(*) FROM t").toInt());
}

INSTANTIATE_TEST_SUITE_P(
    Schreiben, WartefallFall,
    // A log written as the copy begins leaves the copy to the engine's page for page copy, and
    // its check to the copy's.
    ::testing::Values(Wartefall{"log_unveraendert", "WAL", false, "", 1, true},
                      Wartefall{"ohneLog_unveraendert", "DELETE", false, "", 1, true},
                      Wartefall{"log_laufend_angehalten", "WAL", true, "", 2, true},
                      Wartefall{"ohneLog_laufend_angehalten", "DELETE", true, "", 2, true},
                      Wartefall{"log_nach_der_pruefung", "WAL", false, "danach", 2, true},
                      Wartefall{"ohneLog_nach_der_pruefung", "DELETE", false, "danach", 2, true},
                      Wartefall{"log_vor_dem_lesen", "WAL", false, "lesen", 2, false},
                      Wartefall{"ohneLog_vor_dem_lesen", "DELETE", false, "lesen", 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Before a backup or a reorganisation the window's thread closes the program's connection without
// waiting for the check beside, whose thread has the lowest priority: the copy stops the check
// off that thread, and takes the rows the program left in the file's log.
TEST_F(DateipruefungTest, TheWindowClosesItsConnectionWithoutWaitingAndTheCopyStopsTheCheck) {
    std::future<void> imGange = schritteVerfolgen(true);
    Dateipruefung pruefung(datei);
    imGange.wait();
    zeilen(300);
    ASSERT_GT(QFileInfo(datei + "-wal").size(), 0);
    db::verbindungSchliessen(datei);
    EXPECT_TRUE(gehalten.load()) << "the close waited for the check";
    const QString ziel = pfad("Sicherung.mdb");
    EXPECT_TRUE(datenbankdatei::kopieren(datei, ziel));
    EXPECT_FALSE(gehalten.load());
    EXPECT_EQ(db::wert(ziel, "SELECT count(*) FROM t").toInt(), 2300);
    EXPECT_FALSE(QFile::exists(datei + "-wal")) << "the copy took the log into the file";
}
