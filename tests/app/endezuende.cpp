/*
 * Prepares the program folder of a whole-program test, starts the program in it and can put a
 * simulated weighbridge on its scale port. The base setup upgrades kelon.mdb and releases the main
 * object again; the electronics setup then adds the simulator, the port table and the command
 * line, all of which must stand before programmStarten calls Main. Teardown goes the other way:
 * the program first, then the simulator it reads from, then the database connections.
 */
#include "endezuende.h"

#include "acquisition/erfassung.h"
#include "app/start.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "simulatoren/wiegebrueckeneinstellung.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>

void EndeZuEndeTest::SetUp() {
    KelonTest::SetUp();
    for (const char* vorlage : {"texte.mdb", "kelon.neu", "kelon1.exe"})
        vorlageKopieren(QString::fromLatin1(vorlage));
    dateiSchreiben(QStringLiteral("SPRACHE.DAT"), "1\r\n");
    aktuelleHauptdatenbank();
    programm.programmpfad = ordner();
    programm.datenpfad = ordner();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    // The upgrade needs a main object but no loaded program, so this one is released before Main
    // runs.
    hauptOhneLaden();
    datenbankaktualisieren();
    hauptFreigeben();
    simulierteWiegebrueckeEinstellen(mdb(), waagenport, 5);
}

void EndeZuEndeTest::programmStarten() {
    Main();
    // A scale's port read in a thread of its own takes the answer on the real clock: while the
    // search waits for it, the virtual clock goes no faster than the real one, so that a busy
    // machine gives the reader the time a real start gives it.
    QElapsedTimer echt;
    echt.start();
    const qint64 anfang = uhr::virtuellVergangen();
    // The limit of 200 virtual seconds turns a search that never ends into a failed assertion
    // below instead of a hanging test.
    while (haupt().erfassung().startLaeuft() && uhr::virtuellVergangen() < anfang + 200000) {
        // With 150 ms gone on the virtual clock and 100 ms on the real one the lead is 50 ms: it
        // sleeps 20 ms, handles messages and measures again.
        const qint64 vorsprung = uhr::virtuellVergangen() - anfang - echt.elapsed();
        if (vorsprung > 0) QThread::msleep(std::min<qint64>(vorsprung, 20));
        uhr::nachrichtenVerarbeiten();
    }
    ASSERT_FALSE(haupt().erfassung().startLaeuft());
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

ElektronikEndeZuEndeTest::ElektronikEndeZuEndeTest() = default;
ElektronikEndeZuEndeTest::~ElektronikEndeZuEndeTest() = default;

void ElektronikEndeZuEndeTest::SetUp() {
    EndeZuEndeTest::SetUp();
    auto geraet = std::make_unique<Elektroniksimulator>();
    // Taken before the move, since lauf then owns the simulator; the pointer must not be used once
    // lauf is reset.
    elektronik = geraet.get();
    lauf = std::make_unique<Simulatorlauf>(std::move(geraet));
    lauf->setProgrammLiestImFaden();
    portsZuordnen(lauf->slavePfad());
    anwendung::setBefehlszeile(QStringLiteral("d"));
}

void ElektronikEndeZuEndeTest::TearDown() {
    hauptFreigeben();
    lauf.reset();
    db::alleSchliessen();
    KelonTest::TearDown();
}
