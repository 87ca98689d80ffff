#include "endezuende.h"

#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "schema/datenbankaktualisieren.h"
#include "support/rahmendaten.h"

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
    rahmendaten::simulierteWiegebruecke(mdb(), waagenport, 5);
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
