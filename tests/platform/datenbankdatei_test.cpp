#include "datenbankfixture.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbankdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using db::ausfuehren;

namespace {

class DatenbankdateiTest : public DatenbankTest {
protected:
    void SetUp() override {
        quelle = neueDatenbank(QStringLiteral("quelle.mdb"));
        if (autovacuum() != 0) {
            ausfuehren(quelle, QStringLiteral("PRAGMA auto_vacuum = %1").arg(autovacuum()));
            ausfuehren(quelle, "VACUUM");
            ASSERT_EQ(pragma(quelle, "auto_vacuum"), autovacuum());
        }
        ausfuehren(quelle, "CREATE TABLE t (n INTEGER, text VARCHAR(50))");
        db::Transaktion transaktion(quelle);
        for (int n = 1; n <= 2000; ++n)
            ausfuehren(quelle, "INSERT INTO t VALUES (?, 'Zeile')", {n});
        transaktion.commit();
    }
    void TearDown() override {
        datenbankdatei::setSchritthaken({});
        DatenbankTest::TearDown();
    }

    // The engine's mode of the source: none, or the incremental one the reorganisation leaves.
    virtual int autovacuum() const { return 0; }

    static int pragma(const QString& datei, const char* name) {
        return db::wert(datei, QStringLiteral("PRAGMA %1").arg(QLatin1String(name))).toInt();
    }
    static QString zeilen(const QString& datei) {
        return db::wert(datei, "SELECT count(*) || '/' || sum(n) FROM t").toString();
    }
    static void schreiben(const QString& datei, const QByteArray& inhalt) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static QByteArray lesen(const QString& datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList dateienImOrdner() const {
        return QDir(QFileInfo(quelle).absolutePath()).entryList(QDir::Files, QDir::Name);
    }

    QString quelle;
};

class DatenbankdateiModusTest : public DatenbankdateiTest,
                                public ::testing::WithParamInterface<int> {
protected:
    int autovacuum() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Modus, DatenbankdateiModusTest, ::testing::Values(0, 2),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("ohneAutovacuum")
                                                    : std::string("inkrementell");
                         });

} // namespace

TEST_F(DatenbankdateiTest, CopyOfAnOpenDatabaseIsWholeAndReplacesTheTarget) {
    const QString ziel = pfad("ziel.mdb");
    schreiben(ziel, "die alte Sicherung");
    db::Transaktion offen(quelle);
    ausfuehren(quelle, "DELETE FROM t WHERE n > 1000");
    // An uncommitted change of the program's own connection is not part of the copy.
    datenbankdatei::kopieren(quelle, ziel);
    EXPECT_TRUE(datenbankdatei::unversehrt(ziel));
    EXPECT_EQ(zeilen(ziel), "2000/2001000");
    EXPECT_TRUE(dateienImOrdner().filter("~").isEmpty())
        << qPrintable(dateienImOrdner().join(u' '));
}

// A row committed after the write-ahead log was copied back into the file, and before the copy
// began to read, lies in the log alone: the copy has it all the same.
TEST_P(DatenbankdateiModusTest, ARowCommittedAsTheCopyBeginsIsInTheCopy) {
    ausfuehren(quelle, "PRAGMA journal_mode = WAL");
    datenbankdatei::setSchritthaken([&](const QString& schritt) {
        if (schritt == QLatin1String("lesen"))
            ausfuehren(quelle, "INSERT INTO t VALUES (0, 'neu')");
    });
    for (const auto art : {datenbankdatei::Art::seiten, datenbankdatei::Art::kompakt}) {
        const QString ziel =
            pfad(art == datenbankdatei::Art::seiten ? "seiten.mdb" : "kompakt.mdb");
        datenbankdatei::kopieren(quelle, ziel, art);
        EXPECT_EQ(zeilen(ziel), zeilen(quelle));
        EXPECT_TRUE(datenbankdatei::unversehrt(ziel));
    }
}

namespace {

// Whether another process takes the write lock on the bytes where the engine keeps its locks on
// the file (pending, reserved and shared, from 1 GiB on): any lock this process holds there keeps
// it out, and with it the other program's writes, and its taking the log away as the last
// connection it can see.
bool andererProzessSperrt(const QString& datei) {
    const QByteArray name = QFile::encodeName(datei);
    const pid_t kind = ::fork();
    if (kind == 0) {
        const int fd = ::open(name.constData(), O_RDWR);
        struct flock sperre {};
        sperre.l_type = F_WRLCK;
        sperre.l_whence = SEEK_SET;
        sperre.l_start = 0x40000000;
        sperre.l_len = 512;
        ::_exit(fd >= 0 && ::fcntl(fd, F_SETLK, &sperre) == 0 ? 0 : 1);
    }
    int status = 0;
    return kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

// Every read of a database that the program holds open (a backup's copy, a reorganisation's, the
// copy of a damaged file set aside, the checks) leaves the locks of the program's connection as
// they were: another process still cannot take the file. The connection holds them in the log
// mode while it is open, in the rollback mode while it writes.
TEST_F(DatenbankdateiTest, EveryReadOfAnOpenDatabaseKeepsTheProgramsLocks) {
    struct Lesen {
        const char* name;
        std::function<void()> lesen;
    };
    const Lesen wege[] = {
        {"kopieren", [&] { datenbankdatei::kopieren(quelle, pfad("seiten.mdb")); }},
        {"kompakt",
         [&] {
             datenbankdatei::kopieren(quelle, pfad("kompakt.mdb"), datenbankdatei::Art::kompakt);
         }},
        {"rohKopieren", [&] { datenbankdatei::rohKopieren(quelle, pfad("roh.mdb")); }},
        {"ganzPruefen", [&] { EXPECT_EQ(datenbankdatei::ganzPruefen(quelle), ""); }},
        {"vorDemOeffnenPruefen",
         [&] { EXPECT_EQ(datenbankdatei::vorDemOeffnenPruefen(quelle), ""); }},
    };
    const QString programmordner = anwendung::programmordner();
    const auto zurueck = qScopeGuard([&] { anwendung::setProgrammordner(programmordner); });
    for (const bool log : {true, false}) {
        for (const Lesen& weg : wege) {
            SCOPED_TRACE(std::string(weg.name) + (log ? " im Logmodus" : " schreibend"));
            // Opened anew, as at the program's start. The program's own files keep a write-ahead
            // log, others a rollback journal.
            db::alleSchliessen();
            anwendung::setProgrammordner(log ? QFileInfo(quelle).absolutePath() : pfad("anderswo"));
            ASSERT_EQ(db::wert(quelle, "PRAGMA journal_mode").toString(), log ? "wal" : "delete");
            std::optional<db::Transaktion> schreibt;
            if (!log) {
                schreibt.emplace(quelle);
                ausfuehren(quelle, "INSERT INTO t VALUES (0, 'offen')");
            }
            ASSERT_FALSE(andererProzessSperrt(quelle)) << "held before";
            weg.lesen();
            EXPECT_FALSE(andererProzessSperrt(quelle));
        }
    }
}

TEST_F(DatenbankdateiTest, AFailedCopyLeavesTheOldTargetAndNoTemporaryFile) {
    const QString ziel = pfad("ziel.mdb");
    schreiben(ziel, "die alte Sicherung");
    struct Fall {
        const char* schritt;
        int fehler;
    };
    for (const Fall& fall : {Fall{"geschrieben", fehlernummer::speicherplatzFehlt},
                             Fall{"ersetzen", fehlernummer::datentraegerVoll}}) {
        datenbankdatei::setSchritthaken([&](const QString& schritt) {
            if (schritt == QLatin1String(fall.schritt)) throw Fehler(fall.fehler);
        });
        EXPECT_EQ(fehlernummerVon([&] { datenbankdatei::kopieren(quelle, ziel); }), fall.fehler)
            << fall.schritt;
        EXPECT_EQ(lesen(ziel), "die alte Sicherung") << fall.schritt;
        EXPECT_EQ(dateienImOrdner(), QStringList({"quelle.mdb", "ziel.mdb"})) << fall.schritt;
    }
}

TEST_P(DatenbankdateiModusTest, CheckRefusesDamagedAndForeignFiles) {
    EXPECT_TRUE(datenbankdatei::unversehrt(quelle));
    EXPECT_FALSE(datenbankdatei::unversehrt(pfad("fehlt.mdb")));
    schreiben(pfad("text.mdb"), QByteArray(8192, 'x'));
    EXPECT_FALSE(datenbankdatei::unversehrt(pfad("text.mdb")));
    const qint64 wurzel = db::wert(quelle, "SELECT rootpage FROM sqlite_schema").toLongLong();
    db::schliessen(quelle);
    const QByteArray ganz = lesen(quelle);
    const int seitengroesse =
        qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(ganz.constData()) + 16);
    schreiben(pfad("halb.mdb"), ganz.left(ganz.size() / 2));
    EXPECT_FALSE(datenbankdatei::unversehrt(pfad("halb.mdb")));
    EXPECT_NE(datenbankdatei::vorDemOeffnenPruefen(pfad("halb.mdb")), "");
    EXPECT_NE(datenbankdatei::vorDemOeffnenPruefen(pfad("text.mdb")), "");
    // The root page of the table no longer says what kind of page it is.
    QByteArray kaputt = ganz;
    kaputt[(wurzel - 1) * seitengroesse] = 0x7f;
    schreiben(pfad("kaputt.mdb"), kaputt);
    EXPECT_FALSE(datenbankdatei::unversehrt(pfad("kaputt.mdb")));
    if (autovacuum() == 0) return;
    // The pointer map (the second page) gives the last page another parent, or the table's root
    // another kind: the engine would move these pages wrongly. The compaction writes the rows of
    // such a file anew.
    struct Fall {
        qint64 stelle;
        const char* was;
    };
    const qint64 letzte = ganz.size() / seitengroesse;
    for (const Fall& fall : {Fall{seitengroesse + 5 * (letzte - 3) + 4, "parent of the last page"},
                             Fall{seitengroesse + 5 * (wurzel - 3), "kind of the root"}}) {
        QByteArray karte = ganz;
        karte[fall.stelle] = char(karte.at(fall.stelle) ^ 0x01);
        schreiben(pfad("karte.mdb"), karte);
        EXPECT_FALSE(datenbankdatei::unversehrt(pfad("karte.mdb"))) << fall.was;
        datenbankdatei::kopieren(pfad("karte.mdb"), pfad("ziel.mdb"), datenbankdatei::Art::kompakt);
        EXPECT_TRUE(datenbankdatei::unversehrt(pfad("ziel.mdb"))) << fall.was;
        EXPECT_EQ(zeilen(pfad("ziel.mdb")), "2000/2001000") << fall.was;
    }
}

// A page of random bytes in the middle of a table (not its root) leaves the file one the engine
// opens: the start goes on, and the whole check finds it.
TEST_P(DatenbankdateiModusTest, TheWholeCheckFindsALeafPageOfRandomBytes) {
    EXPECT_EQ(datenbankdatei::ganzPruefen(quelle), "");
    EXPECT_EQ(datenbankdatei::vorDemOeffnenPruefen(quelle), "");
    const qint64 seite = db::wert(quelle, "SELECT max(pageno) FROM (SELECT pageno FROM dbstat "
                                          "WHERE name = 't' AND pagetype = 'leaf' LIMIT 10)")
                             .toLongLong();
    const int seitengroesse = pragma(quelle, "page_size");
    db::schliessen(quelle);
    ASSERT_GT(seite, 1);
    QByteArray inhalt = lesen(quelle);
    for (qint64 i = 0; i < seitengroesse; ++i)
        inhalt[(seite - 1) * seitengroesse + i] = char((i * 7919 + 13) % 251);
    schreiben(quelle, inhalt);
    EXPECT_FALSE(datenbankdatei::unversehrt(quelle));
    EXPECT_EQ(datenbankdatei::vorDemOeffnenPruefen(quelle), "");
    EXPECT_NE(datenbankdatei::ganzPruefen(quelle), "");
}

// An index entry that points to another row leaves every page well formed: the start passes it,
// the whole check compares the index with its table and refuses it, and so does
// a copy. The whole check also asks for the tables the file must hold.
// An index over texts is ordered by the program's NOCASE, which knows the umlauts: the check
// orders by the same, and finds such an index sound, as a backup of any site's names needs.
TEST_F(DatenbankdateiTest, AnIndexOverNamesWithUmlautsIsSound) {
    ausfuehren(quelle, "CREATE TABLE kunden (name VARCHAR(50) COLLATE NOCASE)");
    ausfuehren(quelle, "CREATE INDEX nach_name ON kunden (name)");
    for (const char* name : {"Müller", "MÜLLER", "Zander", "äpfel", "Öhler", "oehler", "Ärger"})
        ausfuehren(quelle, "INSERT INTO kunden VALUES (?)", {QString::fromUtf8(name)});
    db::schliessen(quelle);
    EXPECT_EQ(datenbankdatei::ganzPruefen(quelle, {"kunden"}), "");
}

// The check of a file in the log mode leaves no log files of its own beside it, sound or
// damaged, and keeps those it found.
TEST_F(DatenbankdateiTest, TheCheckLeavesNoLogFilesOfItsOwn) {
    ausfuehren(quelle, "PRAGMA journal_mode = WAL");
    db::schliessen(quelle);
    ASSERT_EQ(dateienImOrdner(), QStringList{"quelle.mdb"});
    EXPECT_EQ(datenbankdatei::ganzPruefen(quelle), "");
    EXPECT_EQ(dateienImOrdner(), QStringList{"quelle.mdb"});
    QByteArray inhalt = lesen(quelle);
    inhalt.replace(inhalt.size() - 4096, 2048, QByteArray(2048, '\xa5'));
    schreiben(quelle, inhalt);
    EXPECT_NE(datenbankdatei::ganzPruefen(quelle), "");
    EXPECT_EQ(dateienImOrdner(), QStringList{"quelle.mdb"});
    schreiben(quelle + "-shm", "");
    datenbankdatei::ganzPruefen(quelle);
    EXPECT_EQ(dateienImOrdner(), (QStringList{"quelle.mdb", "quelle.mdb-shm"}));
}

// The resident size, in kB, of this process's mappings of `datei`; none when it maps none.
std::optional<qint64> abgebildetKb(const QString& datei) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return {};
    const QByteArray pfad = QFileInfo(datei).canonicalFilePath().toUtf8();
    std::optional<qint64> kb;
    bool drin = false;
    for (const QByteArray& zeile : smaps.readAll().split('\n')) {
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        if (teile.size() < 2) continue;
        // A mapping's head begins with its address range, each of its fields with a name and ':'.
        if (!teile.first().endsWith(':'))
            drin = zeile.endsWith(pfad);
        else if (drin && teile.first() == "Rss:")
            kb = kb.value_or(0) + teile.at(1).toLongLong();
    }
    return kb;
}

TEST_F(DatenbankdateiTest, AMappedFilesPagesAreGivenBackWhileItStaysReadable) {
    ausfuehren(quelle, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3* verbindung = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(quelle.toUtf8().constData(), &verbindung, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    const auto schliessen = qScopeGuard([&] { sqlite3_close(verbindung); });
    const auto zeilen = [&] {
        sqlite3_stmt* anweisung = nullptr;
        sqlite3_prepare_v2(verbindung, "SELECT count(*) || '/' || sum(n) FROM t", -1, &anweisung,
                           nullptr);
        const QString text = sqlite3_step(anweisung) == SQLITE_ROW
                                 ? QString::fromUtf8(reinterpret_cast<const char*>(
                                       sqlite3_column_text(anweisung, 0)))
                                 : QString();
        sqlite3_finalize(anweisung);
        return text;
    };
    // Without a mapping there is nothing to give back.
    datenbankdatei::abbildungAbgeben(verbindung);
    EXPECT_EQ(zeilen(), "2000/2001000");

    // The whole file mapped, and its first two pages only, as the engine maps a file larger than
    // its limit.
    for (const char* grenze : {"4000000000", "8192"}) {
        SCOPED_TRACE(grenze);
        ASSERT_EQ(sqlite3_exec(verbindung, QByteArray("PRAGMA mmap_size = ") + grenze, nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(zeilen(), "2000/2001000");
        ASSERT_GT(abgebildetKb(quelle).value_or(0), 0) << "nothing was read through the mapping";
        datenbankdatei::abbildungAbgeben(verbindung);
        EXPECT_EQ(abgebildetKb(quelle), 0) << "the mapping stays, without a page";
        // The pages come back from the file as they are read again.
        EXPECT_EQ(zeilen(), "2000/2001000");
        EXPECT_GT(abgebildetKb(quelle).value_or(0), 0);
    }
}

TEST_F(DatenbankdateiTest, OnlyTheWholeCheckFindsDamagedIndexContentAndAMissingTable) {
    ausfuehren(quelle, "CREATE INDEX nach_n ON t (n)");
    EXPECT_EQ(datenbankdatei::ganzPruefen(quelle, {"t", "T"}), "");
    EXPECT_EQ(datenbankdatei::ganzPruefen(quelle, {"Wiegungen"}), "table 'Wiegungen' missing");
    const qint64 blatt = db::wert(quelle, "SELECT min(pageno) FROM dbstat WHERE name = 'nach_n' "
                                          "AND pagetype = 'leaf'")
                             .toLongLong();
    const int seitengroesse = pragma(quelle, "page_size");
    db::schliessen(quelle);
    ASSERT_GT(blatt, 1);
    QByteArray inhalt = lesen(quelle);
    // The page's last byte is the last of its first entry: the row it points to.
    inhalt[blatt * seitengroesse - 1] = char(inhalt.at(blatt * seitengroesse - 1) ^ 0x01);
    schreiben(quelle, inhalt);
    EXPECT_EQ(datenbankdatei::vorDemOeffnenPruefen(quelle), "");
    const QString befund = datenbankdatei::ganzPruefen(quelle);
    EXPECT_TRUE(befund.contains("nach_n")) << qPrintable(befund);
    const QString ziel = pfad("ziel.mdb");
    schreiben(ziel, "die alte Sicherung");
    try {
        datenbankdatei::kopieren(quelle, ziel);
        ADD_FAILURE() << "copied";
    } catch (const Fehler& fehler) {
        EXPECT_EQ(fehler.beschreibung(), QDir::toNativeSeparators(quelle) + ": " + befund);
    }
    EXPECT_EQ(lesen(ziel), "die alte Sicherung");
}

// A page copy of a source with a damaged free-page list carries the damage, which the check of
// the copy finds: the old target stays, and the failure names the source and the finding. The
// compaction leaves the free pages behind and so makes a sound copy, also of a source in the
// incremental mode, whose pages it would otherwise copy and move into the free ones.
TEST_P(DatenbankdateiModusTest, ACopyOfADamagedSourceIsRefused) {
    // The pages of a second table at the end of the file are what the compaction must move.
    ausfuehren(quelle, "CREATE TABLE u (text VARCHAR(50))");
    ausfuehren(quelle, "INSERT INTO u SELECT text FROM t");
    ausfuehren(quelle, "DELETE FROM t WHERE n > 100");
    db::schliessen(quelle);
    QByteArray inhalt = lesen(quelle);
    const auto zahl = [&](int stelle) {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(inhalt.constData()) + stelle);
    };
    ASSERT_GT(zahl(36), 1u) << "free pages";
    const int seitengroesse =
        qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(inhalt.constData()) + 16);
    // The first free-list page claims far more free pages than the file holds.
    qToBigEndian<quint32>(0xFFFF, reinterpret_cast<uchar*>(inhalt.data()) +
                                      qint64(zahl(32) - 1) * seitengroesse + 4);
    schreiben(quelle, inhalt);
    const QString ziel = pfad("ziel.mdb");
    schreiben(ziel, "die alte Sicherung");
    try {
        datenbankdatei::kopieren(quelle, ziel);
        ADD_FAILURE() << "copied";
    } catch (const Fehler& fehler) {
        EXPECT_EQ(fehler.nummer(), fehlernummer::unbekanntesFormat);
        EXPECT_TRUE(fehler.beschreibung().startsWith(QDir::toNativeSeparators(quelle) + ": "))
            << qPrintable(fehler.beschreibung());
        EXPECT_TRUE(fehler.beschreibung().contains("free")) << qPrintable(fehler.beschreibung());
    }
    EXPECT_EQ(lesen(ziel), "die alte Sicherung");
    EXPECT_EQ(dateienImOrdner(), QStringList({"quelle.mdb", "ziel.mdb"}));

    datenbankdatei::kopieren(quelle, ziel, datenbankdatei::Art::kompakt);
    EXPECT_TRUE(datenbankdatei::unversehrt(ziel));
    EXPECT_EQ(zeilen(ziel), "100/5050");
    EXPECT_LT(QFileInfo(ziel).size(), inhalt.size());
    EXPECT_EQ(pragma(ziel, "auto_vacuum"), 2);
}

// The compaction gives the free pages back and leaves the copy in the incremental mode.
TEST_P(DatenbankdateiModusTest, CompactionGivesBackTheFreePagesAndLeavesTheIncrementalMode) {
    ausfuehren(quelle, "DELETE FROM t WHERE n > 100");
    ASSERT_GT(pragma(quelle, "freelist_count"), 0);
    db::schliessen(quelle);
    const QString ziel = pfad("ziel.mdb");
    datenbankdatei::kopieren(quelle, ziel, datenbankdatei::Art::kompakt);
    EXPECT_EQ(zeilen(ziel), "100/5050");
    EXPECT_EQ(pragma(ziel, "freelist_count"), 0);
    EXPECT_LT(QFileInfo(ziel).size(), QFileInfo(quelle).size());
    EXPECT_EQ(pragma(ziel, "auto_vacuum"), 2);
    EXPECT_TRUE(datenbankdatei::unversehrt(ziel));
    EXPECT_TRUE(dateienImOrdner().filter("~").isEmpty());
}

TEST_F(DatenbankdateiTest, ReplaceDropsAJournalOfTheOldFile) {
    const QString neu = pfad("neu.mdb");
    datenbankdatei::kopieren(quelle, neu);
    db::schliessen(quelle);
    const QString ziel = pfad("kelon.mdb");
    schreiben(ziel, "alt");
    schreiben(ziel + "-journal", "ein Journal der alten Datei");
    datenbankdatei::ersetzen(neu, ziel);
    EXPECT_FALSE(QFile::exists(ziel + "-journal"));
    EXPECT_FALSE(QFile::exists(neu));
    EXPECT_EQ(zeilen(ziel), "2000/2001000");
}

TEST_F(DatenbankdateiTest, PlainFileCopyReplacesWholeOrNotAtAll) {
    schreiben(pfad("bild.bmp"), QByteArray(300000, 'b'));
    schreiben(pfad("ziel.bmp"), "alt");
    datenbankdatei::setSchritthaken([](const QString& schritt) {
        if (schritt == QLatin1String("geschrieben")) throw Fehler(fehlernummer::datentraegerVoll);
    });
    EXPECT_EQ(
        fehlernummerVon([&] { datenbankdatei::dateiKopieren(pfad("bild.bmp"), pfad("ziel.bmp")); }),
        fehlernummer::datentraegerVoll);
    EXPECT_EQ(lesen(pfad("ziel.bmp")), "alt");
    datenbankdatei::setSchritthaken({});
    datenbankdatei::dateiKopieren(pfad("bild.bmp"), pfad("ziel.bmp"));
    EXPECT_EQ(lesen(pfad("ziel.bmp")), QByteArray(300000, 'b'));
    EXPECT_EQ(
        fehlernummerVon([&] { datenbankdatei::dateiKopieren(pfad("fehlt.bmp"), pfad("x.bmp")); }),
        fehlernummer::pfadNichtGefunden);
}

TEST_F(DatenbankdateiTest, ReleasePointsEveryViewOnTheFileAtTheTemplateAndClosesIt) {
    const QString vorlage = neueDatenbank(QStringLiteral("kelon.neu"));
    ausfuehren(vorlage, "CREATE TABLE Einstellungen (portwaage INTEGER)");
    const QString andere = neueDatenbank(QStringLiteral("texte.mdb"));
    ausfuehren(andere, "CREATE TABLE t (n INTEGER)");
    Datenansicht erste, zweite, texte;
    for (Datenansicht* ansicht : {&erste, &zweite}) {
        ansicht->setDatabaseName(quelle);
        ansicht->setRecordSource("SELECT * FROM t");
        ansicht->refresh();
    }
    texte.setDatabaseName(andere);
    texte.setRecordSource("SELECT * FROM t");
    texte.refresh();
    QStringList ereignisse;
    QObject::connect(&erste, &Datenansicht::reposition,
                     [&] { ereignisse << erste.databaseName(); });

    Datenansicht::dateienFreigeben({quelle}, vorlage,
                                   "Select * from Einstellungen where portwaage=-10");

    EXPECT_EQ(ereignisse, QStringList({vorlage}));
    for (Datenansicht* ansicht : {&erste, &zweite}) {
        EXPECT_EQ(ansicht->databaseName(), vorlage);
        EXPECT_EQ(ansicht->recordSource(), "Select * from Einstellungen where portwaage=-10");
        EXPECT_EQ(ansicht->recordset().recordCount(), 0);
    }
    EXPECT_FALSE(db::istOffen(quelle));
    EXPECT_TRUE(db::istOffen(andere));
    EXPECT_EQ(texte.databaseName(), andere);
}
