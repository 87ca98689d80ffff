#include "datenbankfixture.h"
#include "platform/dateipruefung.h"
#include "platform/datenbankdatei.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <chrono>
#include <future>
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
    zeilen(300000);
    std::promise<void> imGange;
    std::once_flag einmal;
    datenbankdatei::setSchritthaken([&](const QString& schritt) {
        if (schritt == "pruefen") std::call_once(einmal, [&] { imGange.set_value(); });
    });
    Dateipruefung pruefung(datei);
    QSignalSpy gesendet(&pruefung, &Dateipruefung::geprueft);
    imGange.get_future().wait();
    ASSERT_TRUE(QFile::exists(datei + "-wal"));
    db::alleSchliessen();
    EXPECT_FALSE(QFile::exists(datei + "-wal")) << "the check's connection is closed";
    QCoreApplication::processEvents();
    EXPECT_TRUE(gesendet.isEmpty());
}

// A copy that needs the file checked waits for the check that runs beside the program on the
// file as it is, and refuses damage with its finding, naming the file, before it writes anything.
TEST_F(DateipruefungTest, ACopyWaitsForTheRunningCheckAndRefusesWhatItFinds) {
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
    std::promise<void> weiter;
    std::shared_future<void> freigegeben = weiter.get_future().share();
    std::atomic<bool> gelesen{false};
    // The check goes on only once the copy waits for it: released earlier, it could end before
    // the copy looks for it, and the copy would rightly check the file itself. A copy that never
    // waits fails below, after a minute, rather than hanging the run.
    datenbankdatei::setSchritthaken([&](const QString& schritt) {
        if (schritt == "pruefen") freigegeben.wait_for(std::chrono::minutes(1));
        if (schritt == "abwarten") weiter.set_value();
        if (schritt == "lesen") gelesen = true;
    });
    Dateipruefung pruefung(datei);
    std::future<QString> kopie = std::async(std::launch::async, [&] {
        try {
            datenbankdatei::kopieren(datei, ziel);
        } catch (const Fehler& fehler) {
            return fehler.beschreibung();
        }
        return QString();
    });
    EXPECT_EQ(kopie.get(), datei + ": " + befund);
    EXPECT_FALSE(gelesen.load()) << "one check served both";
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "die gute Sicherung");
}

namespace {

// When a write comes between the start of the check beside the program and a copy that waits
// for it: the check stands for the copy's only when the copy reads the state it found sound.
struct Wartefall {
    const char* name;
    const char* modus; // the file's journal mode
    // The step at which rows are written, or none: enough to make the file longer, since a write
    // within one tick of the system's clock leaves the file's time as it was.
    const char* schreiben;
    int pruefungen;      // whole checks in all, the one beside included
    bool quelleGeprueft; // the source itself judged in the state copied
};

class WartefallTest : public DateipruefungTest, public ::testing::WithParamInterface<Wartefall> {};

void PrintTo(const Wartefall& fall, std::ostream* aus) {
    *aus << fall.name;
}

} // namespace

TEST_P(WartefallTest, ACopyTakesTheCheckBesideForItsOwnOnlyForTheStateItFoundSound) {
    const Wartefall& fall = GetParam();
    db::ausfuehren(datei, QStringLiteral("PRAGMA journal_mode = %1").arg(fall.modus));
    // The start copies the log that the last run left into the file before it opens it.
    db::ausfuehren(datei, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::promise<void> weiter, imGange;
    const std::shared_future<void> freigegeben = weiter.get_future().share();
    std::once_flag einmal, losgelassen;
    const auto loslassen = [&] { std::call_once(losgelassen, [&] { weiter.set_value(); }); };
    std::atomic<int> pruefungen{0};
    const QString schreiben = QString::fromLatin1(fall.schreiben);
    // The check waits at its start until the copy waits for it, or reads by itself.
    datenbankdatei::setSchritthaken([&](const QString& schritt) {
        if (schritt == "ganzpruefen") ++pruefungen;
        if (schritt == "pruefen") {
            std::call_once(einmal, [&] { imGange.set_value(); });
            freigegeben.wait_for(std::chrono::minutes(1));
        }
        if (schritt == "abwarten" || schritt == "lesen") loslassen();
        if (schritt == "lesen" && schritt == schreiben) zeilen(200);
    });
    Dateipruefung pruefung(datei);
    imGange.get_future().wait();
    if (schreiben == "pruefen") zeilen(200);
    const QString ziel = pfad("Sicherung.mdb");
    EXPECT_EQ(datenbankdatei::kopieren(datei, ziel), fall.quelleGeprueft);
    loslassen();
    EXPECT_EQ(befundAbwarten(pruefung), "");
    EXPECT_EQ(pruefungen.load(), fall.pruefungen);
    EXPECT_TRUE(datenbankdatei::unversehrt(ziel));
    EXPECT_EQ(db::wert(ziel, "SELECT count(*) FROM t").toInt(),
              db::wert(datei, "SELECT count(*) FROM t").toInt());
}

INSTANTIATE_TEST_SUITE_P(
    Schreiben, WartefallTest,
    // A log written meanwhile leaves the copy to the engine's page for page copy, and its check
    // to the copy's.
    ::testing::Values(Wartefall{"log_unveraendert", "WAL", "", 1, true},
                      Wartefall{"ohneLog_unveraendert", "DELETE", "", 1, true},
                      Wartefall{"log_waehrend_der_pruefung", "WAL", "pruefen", 2, false},
                      Wartefall{"log_vor_dem_lesen", "WAL", "lesen", 2, false},
                      Wartefall{"ohneLog_vor_dem_lesen", "DELETE", "lesen", 2, true}),
    [](const auto& info) { return std::string(info.param.name); });
