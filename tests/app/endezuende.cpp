#include "endezuende.h"

#include "acquisition/erfassung.h"
#include "app/start.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/uhr.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/wiegebrueckeneinstellung.h"

#include <QFile>

void EndeZuEndeTest::SetUp() {
    KelonTest::SetUp();
    for (const char* vorlage : {"texte.mdb", "kelon.neu", "kelon1.exe"})
        vorlageKopieren(QString::fromLatin1(vorlage));
    dateiSchreiben(QStringLiteral("SPRACHE.DAT"), "1\r\n");
    ASSERT_TRUE(QFile::copy(datei(QStringLiteral("kelon.neu")), mdb()));
    programm.programmpfad = ordner();
    programm.datenpfad = ordner();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    hauptOhneLaden();
    datenbankaktualisieren();
    hauptFreigeben();
    simulierteWiegebrueckeEinstellen(mdb(), waagenport, 5);
}

void EndeZuEndeTest::programmStarten() {
    Main();
    const qint64 frist = uhr::virtuellVergangen() + 200000;
    while (haupt().erfassung->startLaeuft() && uhr::virtuellVergangen() < frist)
        uhr::nachrichtenVerarbeiten();
    ASSERT_FALSE(haupt().erfassung->startLaeuft());
}

void EndeZuEndeTest::portsZuordnen(const QString& waagenleitung) {
    QByteArray ini = "[Ports]\n";
    for (int n = 1; n <= 32; ++n)
        ini += QStringLiteral("COM%1=%2\n")
                   .arg(n)
                   .arg(n == waagenport ? waagenleitung : datei(QStringLiteral("kein-geraet")))
                   .toUtf8();
    dateiSchreiben(QStringLiteral("kelon.ini"), ini);
}
