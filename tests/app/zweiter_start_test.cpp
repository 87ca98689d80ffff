// A second start in the same program folder is refused with a message while the first runs, and
// touches none of its files; once the first has ended (also when it was killed), the next start
// runs.
#include "programmlauf.h"

#include <QFile>

using ZweiterStartTest = ProgrammlaufTest;

TEST_F(ZweiterStartTest, WirdAbgewiesenSolangeDasErsteLaeuft) {
    QProcess erstes;
    starten(erstes);
    gestartetAbwarten(erstes, 0);

    // The refusal speaks the language the folder's last run chose.
    dateiSchreiben("SPRACHE.DAT", "2\r\n");
    QProcess zweites;
    // Its error output goes to a file, read without waiting on the process: a wait for output
    // from a program that has ended could hang the test.
    const QString ausgabedatei = datei(QStringLiteral("zweites.err"));
    zweites.setStandardErrorFile(ausgabedatei);
    starten(zweites);
    // A warning of the platform may come first: the output is read until the refusal is in it;
    // the time only bounds a program that hangs.
    const QString abweisung =
        QStringLiteral("The program is already running in this program folder");
    QByteArray fehlerausgabe;
    echtzeit::abwarten([&] {
        QFile ausgabe(ausgabedatei);
        fehlerausgabe = ausgabe.open(QIODevice::ReadOnly) ? ausgabe.readAll() : QByteArray();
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
