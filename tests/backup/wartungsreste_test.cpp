// What a killed backup, restore, import or reorganisation left is removed at the next start and
// named in the event log; the databases and other files stay.
#include "backup/reorganisation.h"
#include "backup/ruecksicherungslauf.h"
#include "backup/sicherungslauf.h"
#include "backup/wartungsreste.h"
#include "frame/globale.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"

#include <QDir>
#include <QRegularExpression>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using WartungsresteTest = Programmordner;

TEST_F(WartungsresteTest, EntferntUndProtokolliert) {
    const QStringList reste{"kelon.mdbr",       "kelon.mdbr.4711~", "kelon.mdbr.4711~-journal",
                            "KELON.MDBr",       "KELON.SIC",        "KELON.SIC.815~",
                            "kelon.mdb.99~-wal"};
    const QStringList bleiben{"kelon.mdb", "kelon1.dat", "texte.mdb", "notiz~", "kelon.mdb.txt"};
    for (const QString& name : reste + bleiben)
        if (!QFile::exists(datei(name))) dateiSchreiben(name, "x");
    programm.datenpfad = ordner();

    const QStringList entfernt = wartungsresteEntfernen();

    EXPECT_EQ(entfernt.size(), reste.size());
    for (const QString& name : reste)
        EXPECT_FALSE(QFile::exists(datei(name))) << name.toStdString();
    for (const QString& name : bleiben)
        EXPECT_TRUE(QFile::exists(datei(name))) << name.toStdString();
    const QStringList zeilen = protokoll().filter("Reste einer unterbrochenen");
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].contains(QDir::toNativeSeparators(datei("KELON.SIC"))));

    EXPECT_TRUE(wartungsresteEntfernen().isEmpty());
    EXPECT_EQ(protokoll().filter("Reste einer unterbrochenen").size(), 1)
        << "nothing left, no line";
}

// A note of the backup's folder that cannot be written (a folder in its place) leaves a line
// that names it, the cause and the folder whose leftovers the next start will not look for.
TEST_F(WartungsresteTest, NichtGeschriebeneNotizWirdProtokolliert) {
    programm.programmpfad = ordner();
    ASSERT_TRUE(QDir(ordner()).mkdir(QStringLiteral("Sicherung.offen")));
    sicherungszielMerken(nebenan(QStringLiteral("Ziel")));
    const QStringList zeilen = protokoll().filter(QStringLiteral("nicht geschrieben"));
    ASSERT_EQ(zeilen.size(), 1) << protokoll().join(u'\n').toStdString();
    EXPECT_TRUE(zeilen[0].contains(QDir::toNativeSeparators(datei("Sicherung.offen"))));
    EXPECT_TRUE(zeilen[0].contains(QDir::toNativeSeparators(nebenan(QStringLiteral("Ziel")))));
}

namespace {

// Each maintenance run is killed in a child process once its first copy is written under its
// temporary name; the next start then finds every file the run left in the program and data
// folder and in the backup folder, removes it and names it in the event log.
class AbgebrocheneWartungTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        dateiSchreiben(QStringLiteral("SPRACHE.DAT"), "1\r\n");
        QDir().mkpath(nebenan(QStringLiteral("Sicherung")));
        einstellungen.bildpfad = nebenan(QStringLiteral("Sicherung"));
        db::ausfuehren(mdb(), "INSERT INTO Wiegungen (nummer, Datum) VALUES (1, '20160402')");
        datenbankdatei::kopieren(mdb(), quelle());
        db::alleSchliessen();
    }
    void TearDown() override {
        db::alleSchliessen();
        Programmordner::TearDown();
    }

    QString quelle() const { return nebenan(QStringLiteral("Sicherung/KELON.MDB")); }

    // The run in a child that dies by SIGKILL at its first copy's end; its questions come as
    // boxes and are answered Ja by their key.
    static void getoetet(int fragen, const std::function<void()>& lauf) {
        db::alleSchliessen();
        threadpoolLeeren();
        const pid_t kind = fork();
        if (kind == 0) {
            // A box that no key closes ends the child by the alarm, not the test by a hang.
            ::alarm(60);
            datenbankdatei::setSchritthaken([](const QString& schritt) {
                if (schritt == QLatin1String("geschrieben")) ::raise(SIGKILL);
            });
            Meldungsantworten boxen;
            for (int i = 0; i < fragen; ++i)
                boxen.antworten(jaTaste());
            lauf();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    // The files of the program folder and the backup folder that are no database and no file
    // of the test's own making.
    QStringList reste() const {
        static const QRegularExpression rest(QStringLiteral(R"(~|mdbr|\.sic|\.offen)"),
                                             QRegularExpression::CaseInsensitiveOption);
        QStringList gefunden;
        for (const QString& pfad : {ordner(), nebenan(QStringLiteral("Sicherung"))})
            for (const QString& name : QDir(pfad).entryList(QDir::Files | QDir::Hidden))
                if (rest.match(name).hasMatch()) gefunden << QDir(pfad).filePath(name);
        return gefunden;
    }
};

} // namespace

TEST_F(AbgebrocheneWartungTest, NaechsterStartEntferntUndProtokolliertAlleReste) {
    struct Lauf {
        const char* name;
        int fragen;
        std::function<void()> ausfuehren;
    };
    const std::vector<Lauf> laeufe{
        {"backup", 0,
         [&] {
             Sicherungslauf lauf;
             lauf.ausfuehren({nebenan(QStringLiteral("Sicherung")), true, false, 0, 0});
         }},
        {"full restore", 2,
         [&] {
             Ruecksicherungslauf lauf;
             lauf.ausfuehren({quelle(), true, false, false, 0, 0});
         }},
        {"import", 1,
         [&] {
             Ruecksicherungslauf lauf;
             lauf.ausfuehren({quelle(), false, false, false, 20160101, 20161231});
         }},
        {"reorganisation", 0, [] { reorg(); }},
    };
    for (const auto& [name, fragen, lauf] : laeufe) {
        getoetet(fragen, lauf);
        const QStringList vorher = reste();
        EXPECT_FALSE(vorher.isEmpty()) << name << ": the kill left nothing to find";

        const QStringList entfernt = wartungsresteEntfernen();

        EXPECT_TRUE(reste().isEmpty()) << name << ": " << reste().join(", ").toStdString();
        const QString zeile = protokoll().filter("Reste einer unterbrochenen").value(0);
        for (const QString& datei : vorher) {
            if (datei.endsWith(QLatin1String(".offen"))) continue; // the note itself
            EXPECT_TRUE(entfernt.contains(QDir::toNativeSeparators(datei))) << name;
            EXPECT_TRUE(protokoll().filter(QDir::toNativeSeparators(datei)).size() == 1)
                << name << ": " << datei.toStdString();
        }
        EXPECT_FALSE(zeile.isEmpty()) << name;
        EXPECT_TRUE(datenbankdatei::unversehrt(mdb())) << name;
        db::alleSchliessen();
    }
}
