// A second start in the same program folder is refused with a message while the first runs, and
// touches none of its files; once the first has ended (also when it was killed), the next start
// runs.
#include "programmlauf.h"

using ZweiterStartTest = ProgrammlaufTest;

TEST_F(ZweiterStartTest, WirdAbgewiesenSolangeDasErsteLaeuft) {
    QProcess erstes;
    starten(erstes);
    gestartetAbwarten(erstes, 0);

    // The refusal speaks the language the folder's last run chose.
    dateiSchreiben("SPRACHE.DAT", "2\r\n");
    QProcess zweites;
    starten(zweites);
    // A warning of the platform may come first, in a read of its own on a busy machine: the
    // output is read until the refusal is in it; the time only bounds a program that hangs.
    const QString abweisung =
        QStringLiteral("The program is already running in this program folder");
    QByteArray fehlerausgabe;
    echtzeit::abwarten([&] {
        zweites.waitForReadyRead(20);
        fehlerausgabe += zweites.readAllStandardError();
        return QString::fromUtf8(fehlerausgabe).contains(abweisung);
    });
    EXPECT_TRUE(QString::fromUtf8(fehlerausgabe).contains(abweisung))
        << fehlerausgabe.toStdString();
    toeten(zweites);
    EXPECT_EQ(startzeilen(), 1);
    EXPECT_EQ(erstes.state(), QProcess::Running);

    toeten(erstes);
    QProcess drittes;
    starten(drittes);
    gestartetAbwarten(drittes, 1);
    toeten(drittes);
}
