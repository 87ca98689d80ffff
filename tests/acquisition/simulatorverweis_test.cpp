// kelon-sim started as from a shell with --link: the link to its pseudo-terminal is there while it
// runs and goes with it, whichever signal ends it.
#include "support/testumgebung.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>

namespace {

// Bounds only a simulator that hangs: the test waits for what the simulator does, however busy the
// machine is.
constexpr int sicherheitshalt = 180000;

struct Signal {
    const char* name;
    int nummer;
};

class SimulatorverweisTest : public KelonTest, public testing::WithParamInterface<Signal> {};

} // namespace

TEST_P(SimulatorverweisTest, VerweisGehtMitDemSimulator) {
    const QString verweis = datei(QStringLiteral("waage"));
    QProcess simulator;
    simulator.start(QStringLiteral(KELON_SIM),
                    {QStringLiteral("elektronik"), QStringLiteral("--link"), verweis});
    ASSERT_TRUE(simulator.waitForStarted(sicherheitshalt));
    QElapsedTimer warten;
    warten.start();
    while (!QFileInfo(verweis).isSymLink() && warten.elapsed() < sicherheitshalt)
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo(verweis).isSymLink()) << "no link was made";
    EXPECT_TRUE(QFileInfo(verweis).symLinkTarget().startsWith(QStringLiteral("/dev/pts/")));

    ::kill(pid_t(simulator.processId()), GetParam().nummer);
    ASSERT_TRUE(simulator.waitForFinished(sicherheitshalt)) << "the simulator did not end";
    EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFileInfo(verweis).isSymLink()) << "the link was left behind";
}

INSTANTIATE_TEST_SUITE_P(Signale, SimulatorverweisTest,
                         testing::Values(Signal{"SIGTERM", SIGTERM}, Signal{"SIGINT", SIGINT},
                                         Signal{"SIGHUP", SIGHUP}),
                         [](const testing::TestParamInfo<Signal>& info) {
                             return std::string(info.param.name);
                         });
