// SIGTERM, SIGHUP and SIGINT sent to the running program, idle and in the middle of a weighing:
// it ends as the exit button ends it, with the end line, the grid layout saved, the traffic
// light off, each database one file again and the weighing cut off marked.
#include "programmlauf.h"

#include "platform/datenbank.h"
#include "simulatoren/ampelsimulator.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <csignal>

namespace {

constexpr int ampelport = 6;

struct Fall {
    const char* name;
    int signal;
    bool waehrendWiegung;
};

class BeendigungTest : public ProgrammlaufTest, public testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        ProgrammlaufTest::SetUp();
        auto geraet = std::make_unique<Ampelsimulator>();
        ampel = geraet.get();
        ampellauf =
            std::make_unique<Simulatorlauf>(std::move(geraet), Simulatorlauf::Art::EigenerFaden);
        db::ausfuehren(mdb(), "UPDATE Einstellungen SET Ampel = 1, ampelcomport = ?", {ampelport});
        db::alleSchliessen();
        portsSchreiben({{ampelport, ampellauf->slavePfad()}});
    }

    void TearDown() override {
        ampellauf.reset();
        ProgrammlaufTest::TearDown();
    }

    QStringList ampeltelegramme() const {
        QStringList telegramme;
        ampellauf->mitGeraet(
            [&](Geraet& g) { telegramme = static_cast<Ampelsimulator&>(g).telegramme(); });
        return telegramme;
    }

    Ampelsimulator* ampel = nullptr;
    std::unique_ptr<Simulatorlauf> ampellauf;
};

} // namespace

TEST_P(BeendigungTest, EndetWieDerEndeknopf) {
    const Fall fall = GetParam();
    QProcess programm;
    starten(programm);
    gestartetAbwarten(programm, 0);
    // The light's telegrams reach its simulator on a line of their own.
    const auto zuletzt = [&](const QString& telegramm) {
        return echtzeit::abwarten(
            [&] { return ampeltelegramme().value(ampeltelegramme().size() - 1) == telegramm; });
    };
    ASSERT_TRUE(zuletzt(QStringLiteral("gruen"))) << ampeltelegramme().join(u' ').toStdString();
    if (fall.waehrendWiegung) {
        // Sent before the program reads the line as it comes, the vehicle may be taken for one
        // from before the opening.
        abgeflossenAbwarten(programm, 0);
        fahrzeugSenden();
        // The first axle opens the weighing.
        if (!echtzeit::abwarten([&] { return QFile::exists(datei("Wiegung.offen")); }))
            toeten(programm);
        ASSERT_TRUE(QFile::exists(datei("Wiegung.offen"))) << "no weighing was opened";
    }
    ::kill(pid_t(programm.processId()), fall.signal);
    ASSERT_TRUE(programm.waitForFinished(echtzeit::sicherheitshalt)) << "the program did not end";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0);

    EXPECT_EQ(protokolltexte(datei("kelon1.dat")).last(), "*** Ende Quolva-Dazuzorevazor ***");
    EXPECT_TRUE(QFile::exists(datei("haupt.grx")));
    EXPECT_TRUE(zuletzt(QStringLiteral("aus"))) << ampeltelegramme().join(u' ').toStdString();
    db::alleSchliessen();
    EXPECT_EQ(QDir(ordner()).entryList({"*-wal", "*-shm", "*-journal"}, QDir::Files),
              QStringList());
    if (fall.waehrendWiegung) {
        EXPECT_FALSE(QFile::exists(datei("Wiegung.offen")));
        EXPECT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 1);
        EXPECT_EQ(wert("SELECT Ok FROM Wiegungen").toInt(), 0);
        EXPECT_TRUE(wert("SELECT Anmerkung FROM Wiegungen")
                        .toString()
                        .startsWith(QStringLiteral("Nicht abgeschlossen")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signale, BeendigungTest,
    testing::Values(Fall{"SIGTERM_ruhend", SIGTERM, false}, Fall{"SIGHUP_ruhend", SIGHUP, false},
                    Fall{"SIGINT_ruhend", SIGINT, false}, Fall{"SIGTERM_wiegend", SIGTERM, true},
                    Fall{"SIGHUP_wiegend", SIGHUP, true}, Fall{"SIGINT_wiegend", SIGINT, true}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

namespace {

// The program on a slow disk: the close-out's sync of the main database's log is held until the
// log is removed or a few seconds have passed, and the file layer writes down what happened to
// the log.
class LangsamePlatteTest : public ProgrammlaufTest {
protected:
    QStringList logereignisse() const {
        QFile datei(ereignisse);
        if (!datei.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(datei.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    const QString ereignisse = datei(QStringLiteral("syncbremse.txt"));
};

} // namespace

// SIGTERM while the weighing just closed is still on its way to the disk: the program ends once
// the sync has ended, the log is merged only after it, and the weighing is there whole.
TEST_F(LangsamePlatteTest, EndeWartetAufDenSyncDesAbschlusses) {
    QProcess programm;
    starten(programm, {{QStringLiteral("LD_PRELOAD"), QStringLiteral(KELON_SYNCBREMSE)},
                       {QStringLiteral("KELON_SYNCBREMSE"), ereignisse}});
    gestartetAbwarten(programm, 0);
    abgeflossenAbwarten(programm, 0);
    fahrzeugSenden();
    if (!echtzeit::abwarten([&] { return !logereignisse().isEmpty(); })) toeten(programm);
    ASSERT_EQ(logereignisse().join(", "), "halt") << "the close-out's sync was not held";

    ::kill(pid_t(programm.processId()), SIGTERM);
    ASSERT_TRUE(programm.waitForFinished(echtzeit::sicherheitshalt)) << "the program did not end";
    EXPECT_EQ(programm.exitCode(), 0);
    EXPECT_EQ(logereignisse().join(", "), "halt, sync 0 0, weg")
        << "the log was closed while its sync still ran";

    db::alleSchliessen();
    EXPECT_EQ(QDir(ordner()).entryList({"*-wal", "*-shm"}, QDir::Files), QStringList());
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 1);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Gewichte").toInt(), 3);
    EXPECT_GT(wert("SELECT MIN(Gewicht) FROM Gewichte").toDouble(), 0) << "every axle evaluated";
    EXPECT_GT(wert("SELECT COUNT(*) FROM Messwerte").toInt(), 3);
    EXPECT_NEAR(wert("SELECT Gesamtgewicht FROM Wiegungen").toDouble(), 24000, 100)
        << "the close-out's evaluation is stored";
    // Its number was never shown: the end marks it as cut off.
    EXPECT_EQ(wert("SELECT Ok FROM Wiegungen").toInt(), 0);
    EXPECT_EQ(protokolltexte(datei("kelon1.dat")).last(), "*** Ende Quolva-Dazuzorevazor ***");
}

// SIGTERM while a box of the start stands (the extra display's port cannot be opened): the box
// closes and the program ends in order, with its end line, the folder's lock released and each
// database one file again.
TEST_F(ProgrammlaufTest, SignalWaehrendEinerStartmeldung) {
    constexpr int anzeigeport = 9;
    db::ausfuehren(mdb(), "UPDATE Einstellungen SET Anzeige = 2, Portanzeige = ?", {anzeigeport});
    db::alleSchliessen();
    portsSchreiben({{anzeigeport, datei(QStringLiteral("keine-anzeige"))}});
    QProcess programm;
    starten(programm);
    // The box comes soon after the folder is locked; a signal before it ends the start as well.
    if (!echtzeit::abwarten([&] { return QFile::exists(datei("kelon.lck")); })) toeten(programm);
    QThread::msleep(3000);
    ::kill(pid_t(programm.processId()), SIGTERM);
    ASSERT_TRUE(programm.waitForFinished(echtzeit::sicherheitshalt)) << "the program did not end";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0);
    const QStringList zeilen = protokolltexte(datei("kelon1.dat"));
    EXPECT_EQ(zeilen.value(zeilen.size() - 1).toStdString(), "*** Ende Quolva-Dazuzorevazor ***")
        << zeilen.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(datei("kelon.lck")));
    db::alleSchliessen();
    EXPECT_EQ(QDir(ordner()).entryList({"*-wal", "*-shm", "*-journal"}, QDir::Files),
              QStringList());
}

// SIGTERM while the running program's "scale does not answer" stands (no scale on its line): the
// notice goes with the program, which ends in order and says in its event log what it closed.
TEST_F(ProgrammlaufTest, SignalWaehrendDieWaageNichtAntwortet) {
    dateiSchreiben("kelon.ini", QStringLiteral("[Ports]\nCOM%1=%2\n")
                                    .arg(waagenport)
                                    .arg(datei(QStringLiteral("keine-waage")))
                                    .toUtf8());
    QProcess programm;
    starten(programm);
    gestartetAbwarten(programm, 0);
    // The notice comes as the start ends, with its line.
    QThread::msleep(1000);
    ::kill(pid_t(programm.processId()), SIGTERM);
    ASSERT_TRUE(programm.waitForFinished(echtzeit::sicherheitshalt)) << "the program did not end";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0);
    const QStringList zeilen = protokolltexte(datei("kelon1.dat"));
    EXPECT_EQ(zeilen.value(zeilen.size() - 1).toStdString(), "*** Ende Quolva-Dazuzorevazor ***");
    EXPECT_TRUE(std::any_of(zeilen.cbegin(), zeilen.cend(), [](const QString& zeile) {
        return zeile.startsWith(QStringLiteral("Beim Programmende geschlossen: ")) &&
               zeile.contains(QStringLiteral("Die Waage antwortet nicht."));
    })) << zeilen.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(datei("kelon.lck")));
}
