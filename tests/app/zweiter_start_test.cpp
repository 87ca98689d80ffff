// A second start in the same program folder is refused with a message while the first runs, and
// touches none of its files; once the first has ended (also when it was killed), the next start
// runs.
#include "programmlauf.h"

#include <QElapsedTimer>
#include <QThread>

using ZweiterStartTest = ProgrammlaufTest;

TEST_F(ZweiterStartTest, WirdAbgewiesenSolangeDasErsteLaeuft) {
    QProcess erstes;
    starten(erstes);
    gestartetAbwarten(0);

    QProcess zweites;
    starten(zweites);
    QElapsedTimer warten;
    warten.start();
    QByteArray fehlerausgabe;
    while (!fehlerausgabe.contains('\n') && warten.elapsed() < 15000) {
        zweites.waitForReadyRead(100);
        fehlerausgabe += zweites.readAllStandardError();
    }
    EXPECT_TRUE(
        QString::fromUtf8(fehlerausgabe)
            .contains(QStringLiteral("Das Programm läuft bereits in diesem Programmordner")))
        << fehlerausgabe.toStdString();
    toeten(zweites);
    EXPECT_EQ(startzeilen(), 1);
    EXPECT_EQ(erstes.state(), QProcess::Running);

    toeten(erstes);
    QProcess drittes;
    starten(drittes);
    gestartetAbwarten(1);
    toeten(drittes);
}
