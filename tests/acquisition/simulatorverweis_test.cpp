// kelon-sim started as from a shell with --link: the link to its pseudo-terminal is there while it
// runs and goes with it, whichever signal ends it.
#include "support/echtzeit.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

namespace {

// The name becomes the test's suffix, the number is what kill() sends.
struct Signal {
    const char* name;
    int nummer;
};

class SimulatorverweisTest : public KelonTest, public testing::WithParamInterface<Signal> {};

} // namespace

// Ends the running simulator with one signal per instance and checks both how the process ended
// and what is left at the link's path.
TEST_P(SimulatorverweisTest, VerweisGehtMitDemSimulator) {
    const QString verweis = datei(QStringLiteral("waage"));
    // QProcess kills a process that is still running when it is destroyed, so an ASSERT that
    // returns early leaves no simulator behind.
    QProcess simulator;
    simulator.start(QStringLiteral(KELON_SIM),
                    {QStringLiteral("elektronik"), QStringLiteral("--link"), verweis});
    // Must hold before kill() below: processId() is 0 without a running process, and kill(0, ...)
    // would signal the test's own process group.
    ASSERT_TRUE(simulator.waitForStarted(echtzeit::sicherheitshalt));
    // A started process has not necessarily made its link yet, so the link is polled for.
    ASSERT_TRUE(echtzeit::abwarten([&] { return QFileInfo(verweis).isSymLink(); }))
        << "no link was made";
    EXPECT_TRUE(QFileInfo(verweis).symLinkTarget().startsWith(QStringLiteral("/dev/pts/")));

    ::kill(pid_t(simulator.processId()), GetParam().nummer);
    ASSERT_TRUE(simulator.waitForFinished(echtzeit::sicherheitshalt))
        << "the simulator did not end";
    // QProcess reports CrashExit for a process that a signal terminated by its default action.
    // NormalExit therefore shows that the simulator caught the signal and exited by itself.
    EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
    // isSymLink() looks at the link itself, so a link whose terminal is already gone still counts;
    // exists() would follow it and miss it.
    EXPECT_FALSE(QFileInfo(verweis).isSymLink()) << "the link was left behind";
}

INSTANTIATE_TEST_SUITE_P(Signale, SimulatorverweisTest,
                         testing::Values(Signal{"SIGTERM", SIGTERM}, Signal{"SIGINT", SIGINT},
                                         Signal{"SIGHUP", SIGHUP}),
                         [](const testing::TestParamInfo<Signal>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// What stands at the link's path before the simulator starts.
struct Vorher {
    const char* name;
    // Puts the case's object at pfad; ordner is the test's directory, for cases that need a second
    // file.
    std::function<void(const QString& pfad, const QString& ordner)> anlegen;
    bool ersetzt; // a simulator's leftover is replaced; the user's own file stays
};

// Without this GoogleTest would print the parameter's raw bytes.
void PrintTo(const Vorher& v, std::ostream* aus) {
    *aus << v.name;
}

// Also the fixture of the plain TEST_F below, which has no parameter: shared members must not call
// GetParam().
class SimulatorverweisVorherTest : public KelonTest, public testing::WithParamInterface<Vorher> {
protected:
    // Empty when pfad is no symbolic link, so it can be compared without checking first.
    static QString ziel(const QString& pfad) { return QFileInfo(pfad).symLinkTarget(); }
};

} // namespace

TEST_P(SimulatorverweisVorherTest, NurDerVerweisEinesSimulatorsWirdErsetzt) {
    const QString verweis = datei(QStringLiteral("waage"));
    GetParam().anlegen(verweis, ordner());
    const bool warVerweis = QFileInfo(verweis).isSymLink();
    const QString vorherZiel = ziel(verweis);
    // Read only where no link stands, since reading would follow the link. For the directory case
    // the value is never compared.
    const QByteArray vorherInhalt = warVerweis ? QByteArray() : dateiLesen(QStringLiteral("waage"));

    QProcess simulator;
    simulator.start(QStringLiteral(KELON_SIM),
                    {QStringLiteral("elektronik"), QStringLiteral("--link"), verweis});
    ASSERT_TRUE(simulator.waitForStarted(echtzeit::sicherheitshalt));
    if (!GetParam().ersetzt) {
        // A simulator that refuses the path ends without a signal.
        ASSERT_TRUE(simulator.waitForFinished(echtzeit::sicherheitshalt));
        EXPECT_EQ(simulator.exitCode(), 1);
        const QString fehler = QString::fromLocal8Bit(simulator.readAllStandardError());
        // Only the text up to the colon is compared; the reason after it is left open.
        EXPECT_TRUE(fehler.contains("cannot make the link " + verweis + ": "))
            << fehler.toStdString();
        EXPECT_EQ(QFileInfo(verweis).isSymLink(), warVerweis);
        if (warVerweis) {
            EXPECT_EQ(ziel(verweis), vorherZiel);
        } else if (QFileInfo(verweis).isFile()) {
            EXPECT_EQ(dateiLesen(QStringLiteral("waage")), vorherInhalt);
        }
        return;
    }
    // The prefix alone would not do: the orphaned link already points to /dev/pts/999999 and would
    // pass before the simulator had touched it.
    ASSERT_TRUE(echtzeit::abwarten([&] {
        return ziel(verweis).startsWith(QStringLiteral("/dev/pts/")) && ziel(verweis) != vorherZiel;
    })) << "the link was not replaced";
    ::kill(pid_t(simulator.processId()), SIGTERM);
    ASSERT_TRUE(simulator.waitForFinished(echtzeit::sicherheitshalt));
    EXPECT_FALSE(QFileInfo(verweis).isSymLink()) << "the link was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SimulatorverweisVorherTest,
    testing::Values(Vorher{"verwaister_verweis",
                           [](const QString& pfad, const QString&) {
                               QFile::link(QStringLiteral("/dev/pts/999999"), pfad);
                           },
                           true},
                    Vorher{"datei",
                           [](const QString& pfad, const QString&) {
                               QFile datei(pfad);
                               // An ASSERT in this lambda leaves only the lambda; the failure is
                               // recorded, but the test body goes on.
                               ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
                               datei.write("Daten des Benutzers");
                           },
                           false},
                    Vorher{"ordner",
                           [](const QString& pfad, const QString&) { QDir().mkpath(pfad); }, false},
                    Vorher{"verweis_auf_eine_datei",
                           [](const QString& pfad, const QString& ordner) {
                               const QString datei =
                                   QDir(ordner).filePath(QStringLiteral("kelon.mdb"));
                               QFile ziel(datei);
                               ASSERT_TRUE(ziel.open(QIODevice::WriteOnly));
                               ziel.write("Datenbank");
                               ziel.close();
                               // Unlike the orphaned link, this one leads to an existing file
                               // outside /dev/pts, so it must survive with its target unchanged.
                               QFile::link(datei, pfad);
                           },
                           false}),
    [](const testing::TestParamInfo<Vorher>& info) { return std::string(info.param.name); });

// A second simulator over the link of one that still runs takes the link over; the first one
// leaves it to the second as it ends, and the second removes it at its own end.
TEST_F(SimulatorverweisVorherTest, EinZweiterSimulatorUebernimmtDenVerweis) {
    const QString verweis = datei(QStringLiteral("waage"));
    QProcess erster;
    QProcess zweiter;
    const QStringList argumente{QStringLiteral("elektronik"), QStringLiteral("--link"), verweis};
    // Each simulator names its terminal on its first line; the link is waited for by that name,
    // so that a slow start on a busy machine is not taken for the other simulator's link.
    const auto terminal = [](QProcess& simulator) {
        // One waitForReadyRead() may bring only part of a line, so it loops until a line end has
        // arrived.
        while (!simulator.canReadLine())
            if (!simulator.waitForReadyRead(echtzeit::sicherheitshalt)) return QString();
        // Trimmed, because the line end would spoil the comparison with the link's target.
        return QString::fromLocal8Bit(simulator.readLine()).trimmed();
    };
    erster.start(QStringLiteral(KELON_SIM), argumente);
    ASSERT_TRUE(erster.waitForStarted(echtzeit::sicherheitshalt));
    const QString ersterZiel = terminal(erster);
    // The second simulator may start only now, so that it meets a link already in use.
    ASSERT_TRUE(echtzeit::abwarten([&] { return ziel(verweis) == ersterZiel; }));
    zweiter.start(QStringLiteral(KELON_SIM), argumente);
    ASSERT_TRUE(zweiter.waitForStarted(echtzeit::sicherheitshalt));
    const QString zweiterZiel = terminal(zweiter);
    // With equal names the next wait would be met at once by the first simulator's link.
    ASSERT_NE(zweiterZiel, ersterZiel);
    ASSERT_TRUE(echtzeit::abwarten([&] { return ziel(verweis) == zweiterZiel; }));

    ::kill(pid_t(erster.processId()), SIGTERM);
    // Only after the first process has ended is its cleanup over, and the link's target then tells
    // whether it spared the second's link.
    ASSERT_TRUE(erster.waitForFinished(echtzeit::sicherheitshalt));
    EXPECT_EQ(ziel(verweis), zweiterZiel) << "the first simulator took the second's link";
    ::kill(pid_t(zweiter.processId()), SIGTERM);
    ASSERT_TRUE(zweiter.waitForFinished(echtzeit::sicherheitshalt));
    EXPECT_FALSE(QFileInfo(verweis).isSymLink());
}
