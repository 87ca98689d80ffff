#include "backup/reorganisation.h"
#include "backup/ruecksicherungslauf.h"
#include "backup/sicherungslauf.h"
#include "frame/globale.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "support/programmordner.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Each operation on the main database runs in a child process that is killed with SIGKILL at
// moments spread over its run, at each step of its file work and in a commit on kelon.mdb.
// Whenever it dies, kelon.mdb must open as the program opens it, pass the engine's check and
// hold the old or the new data whole; a backup copy is absent or whole as it lies.
namespace {

constexpr int wiegungen = 4000;
constexpr int zeitpunkte = 30;

class HartesEndeTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        QDir().mkpath(nebenan(QStringLiteral("Sicherung")));
        QDir(ordner()).mkpath(QStringLiteral("Bilder"));
        einstellungen.bildpfad = datei(QStringLiteral("Bilder"));
        dateiSchreiben(QStringLiteral("SPRACHE.DAT"), "1\r\n");
        {
            db::Transaktion transaktion(mdb());
            db::ausfuehren(mdb(),
                           QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                          "FROM n WHERE i < %1) INSERT INTO Wiegungen (nummer, "
                                          "Datum, Gesamtgewicht) SELECT i, '20160402', i FROM n")
                               .arg(wiegungen));
            db::ausfuehren(mdb(), "INSERT INTO Gewichte (Wiegung, achse, Gewicht) SELECT "
                                  "w.Lnummer, a.i, a.i * 1000 FROM Wiegungen w, (SELECT 1 AS i "
                                  "UNION SELECT 2) a");
            db::ausfuehren(mdb(), "INSERT INTO Messwerte (Gewicht, status, Messwert) SELECT "
                                  "g.Lnummer, 0, p.i FROM Gewichte g, (SELECT 1 AS i UNION SELECT "
                                  "2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5) p");
            transaktion.commit();
        }
        // The copy to restore or import holds the same rows under new numbers.
        quelle = nebenan(QStringLiteral("Sicherung/KELON.MDB"));
        datenbankdatei::kopieren(mdb(), quelle);
        db::ausfuehren(quelle, "UPDATE Wiegungen SET nummer = nummer + 100000");
        db::alleSchliessen();
        datenbankdatei::kopieren(quelle, datei(QStringLiteral("quelle.vorlage")));
        datenbankdatei::kopieren(mdb(), datei(QStringLiteral("kelon.vorlage")));
        db::alleSchliessen();
        alt = pruefsumme(mdb());
    }
    void TearDown() override {
        db::alleSchliessen();
        Programmordner::TearDown();
    }

    // Row counts and sums of the weighings, axles and points; empty when the file is not whole.
    static QString pruefsumme(const QString& datei) {
        if (!datenbankdatei::unversehrt(datei)) return QString();
        const QString summe =
            db::wert(datei, "SELECT (SELECT count(*) || '/' || total(nummer) FROM Wiegungen) || ' "
                            "' || (SELECT count(*) || '/' || total(Gewicht) FROM Gewichte) || ' ' "
                            "|| (SELECT count(*) || '/' || total(Messwert) FROM Messwerte)")
                .toString();
        db::alleSchliessen();
        return summe;
    }

    // Puts the database and the copy back as they were before any run.
    void zuruecksetzen() {
        db::alleSchliessen();
        for (const QString& rest : QDir(ordner()).entryList({"kelon.mdb*", "*.MDBr*", "*~"}))
            QFile::remove(datei(rest));
        QDir(nebenan("Sicherung")).removeRecursively();
        QDir().mkpath(nebenan("Sicherung"));
        ASSERT_TRUE(QFile::copy(datei("kelon.vorlage"), mdb()));
        ASSERT_TRUE(QFile::copy(datei("quelle.vorlage"), quelle));
    }

    // Runs the operation in a child that dies with SIGKILL after `nachMs`, at call `beiSchritt`
    // of the step hook (-1: never) or as soon as `bis` holds, asked while the child runs.
    // Returns its lifetime.
    qint64 imKind(const std::function<void()>& operation, qint64 nachMs, int beiSchritt,
                  const std::function<bool()>& bis = {}) {
        db::alleSchliessen();
        QElapsedTimer uhr;
        uhr.start();
        threadpoolLeeren();
        const pid_t kind = fork();
        if (kind == 0) {
            // The child has none of the parent's threads: work that waits for one of them ends
            // the child by the alarm, not the test by a hang.
            ::alarm(120);
            int schritte = 0;
            datenbankdatei::setSchritthaken([&](const QString&) {
                if (schritte++ == beiSchritt) ::raise(SIGKILL);
            });
            for (int i = 0; i < 4; ++i)
                meldung::antwortEinreihen(meldung::Yes);
            operation();
            ::_exit(0);
        }
        if (nachMs >= 0) {
            ::usleep(useconds_t(nachMs * 1000));
            ::kill(kind, SIGKILL);
        }
        int status = 0;
        while (bis && ::waitpid(kind, &status, WNOHANG) == 0) {
            if (bis()) {
                ::kill(kind, SIGKILL);
                break;
            }
            ::usleep(100);
        }
        ::waitpid(kind, &status, 0);
        return uhr.elapsed();
    }

    // Opens the database as the program's next start does and closes it again. A transaction
    // cut short leaves its journal beside the file, and a log may hold commits not yet in it:
    // the opening rolls back the one and takes in the other, the close leaves the file alone,
    // as the check reads it. A file that does not open fails the check.
    void wieBeimStart() {
        try {
            db::wert(mdb(), QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        } catch (const Fehler&) {
        }
        db::alleSchliessen();
    }

    // Kills the operation at each step of its file work, in a commit on the database and at
    // moments spread over its run; after each death the database is the old or the new one,
    // whole.
    void pruefen(const std::function<void()>& operation, bool sicherung = false) {
        zuruecksetzen();
        const qint64 dauer = imKind(operation, -1, -1);
        const QString neu = pruefsumme(mdb());
        ASSERT_FALSE(neu.isEmpty());
        const auto ganz = [&](const QString& wann) {
            wieBeimStart();
            const QString jetzt = pruefsumme(mdb());
            EXPECT_TRUE(jetzt == alt || jetzt == neu)
                << wann.toStdString() << ": " << jetzt.toStdString();
            const QString kopie = nebenan("Sicherung/kelon.mdb");
            if (sicherung && QFile::exists(kopie)) {
                EXPECT_EQ(pruefsumme(kopie), alt) << wann.toStdString();
            }
        };
        for (int schritt = 0; schritt < 6; ++schritt) {
            zuruecksetzen();
            imKind(operation, -1, schritt);
            ganz(QStringLiteral("step %1").arg(schritt));
        }
        // A timed moment seldom falls into a commit on the database; the file that the commit
        // writes beside it shows when one does: a rollback journal once its header is written
        // (the engine then plays it back: its first byte is not 0), a log once it holds more
        // than its 32-byte header.
        const struct {
            const char* datei;
            std::function<bool()> bis;
        } commits[] = {
            {"journal",
             [&] {
                 QFile journal(mdb() + QStringLiteral("-journal"));
                 char erstes = 0;
                 return journal.open(QIODevice::ReadOnly) && journal.getChar(&erstes) &&
                        erstes != 0;
             }},
            {"log", [&] { return QFileInfo(mdb() + QStringLiteral("-wal")).size() > 32; }},
        };
        for (const auto& commit : commits) {
            zuruecksetzen();
            imKind(operation, -1, -1, commit.bis);
            ganz(QStringLiteral("in a commit with a %1").arg(QLatin1String(commit.datei)));
        }
        for (int i = 1; i <= zeitpunkte; ++i) {
            zuruecksetzen();
            imKind(operation, dauer * i / (zeitpunkte + 1), -1);
            ganz(QStringLiteral("moment %1 of %2 ms").arg(i).arg(dauer));
        }
    }

    QString quelle;
    QString alt;
};

} // namespace

TEST_F(HartesEndeTest, Reorganisation) {
    pruefen([] { reorg(); });
}

TEST_F(HartesEndeTest, Backup) {
    pruefen(
        [&] {
            Sicherungslauf lauf;
            lauf.ausfuehren({nebenan("Sicherung"), true, false, 0, 0});
        },
        true);
}

TEST_F(HartesEndeTest, FullRestore) {
    pruefen([&] {
        Ruecksicherungslauf lauf;
        lauf.ausfuehren({quelle, true, false, false, 0, 0});
    });
}

TEST_F(HartesEndeTest, Import) {
    pruefen([&] {
        Ruecksicherungslauf lauf;
        lauf.ausfuehren({quelle, false, false, false, 20160101, 20161231});
    });
}
