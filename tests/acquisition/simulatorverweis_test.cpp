// kelon-sim started as from a shell with --link: the link to its pseudo-terminal is there while it
// runs and goes with it, whichever signal ends it.
#include "support/echtzeit.h"
#include "support/testumgebung.h"

#include <QFileInfo>
#include <QProcess>
#include <csignal>

namespace {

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
    ASSERT_TRUE(simulator.waitForStarted(echtzeit::sicherheitshalt));
    ASSERT_TRUE(echtzeit::abwarten([&] { return QFileInfo(verweis).isSymLink(); }))
        << "no link was made";
    EXPECT_TRUE(QFileInfo(verweis).symLinkTarget().startsWith(QStringLiteral("/dev/pts/")));

    ::kill(pid_t(simulator.processId()), GetParam().nummer);
    ASSERT_TRUE(simulator.waitForFinished(echtzeit::sicherheitshalt))
        << "the simulator did not end";
    EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFileInfo(verweis).isSymLink()) << "the link was left behind";
}

INSTANTIATE_TEST_SUITE_P(Signale, SimulatorverweisTest,
                         testing::Values(Signal{"SIGTERM", SIGTERM}, Signal{"SIGINT", SIGINT},
                                         Signal{"SIGHUP", SIGHUP}),
                         [](const testing::TestParamInfo<Signal>& info) {
                             return std::string(info.param.name);
                         });
