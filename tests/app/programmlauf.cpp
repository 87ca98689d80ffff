/*
 * Sets up a program folder, feeds its scale port from the simulated electronics and runs the
 * program on it as a child process. SetUp finishes the files and the database before it makes the
 * simulator, and kelon.ini comes last because it names the simulator's line. The program's
 * progress is read from kelon1.dat: a test takes a count of log lines, starts the program and
 * waits for the count to grow. Vehicles are timed on the simulator's clock, not the test's.
 */
#include "programmlauf.h"

#include "frame/globale.h"
#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/wiegebrueckeneinstellung.h"

#include <QFile>
#include <csignal>
#include <functional>

void ProgrammlaufTest::SetUp() {
    KelonTest::SetUp();
    for (const char* datei : {"kelon", "texte.mdb", "kelon.neu", "kelon1.exe"})
        vorlageKopieren(QString::fromLatin1(datei));
    // The child process is run from this copy, so its owner needs the right to execute it.
    QFile::setPermissions(datei("kelon"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    aktuelleHauptdatenbank();
    ASSERT_TRUE(QFile::copy(datei("kelon1.exe"), datei("kelon1.dat")));
    dateiSchreiben("SPRACHE.DAT", "1\r\n");
    // datenbankaktualisieren takes no path, so the shared state must name the folder and database
    // before it is called.
    programm.programmpfad = ordner();
    programm.datenpfad = ordner();
    programm.datenbankname = QStringLiteral("kelon.mdb");
    datenbankaktualisieren();
    simulierteWiegebrueckeEinstellen(mdb(), waagenport, 5);
    db::alleSchliessen();

    auto geraet = std::make_unique<Elektroniksimulator>();
    // Taken before the move: lauf owns the device from then on, and this pointer is good only as
    // long as lauf lives.
    elektronik = geraet.get();
    lauf = std::make_unique<Simulatorlauf>(std::move(geraet), Simulatorlauf::Art::EigenerFaden);
    portsSchreiben();
}

void ProgrammlaufTest::TearDown() {
    lauf.reset();
    db::alleSchliessen();
    KelonTest::TearDown();
}

QVariant ProgrammlaufTest::wert(const QString& sql) const {
    return db::wert(mdb(), sql);
}

void ProgrammlaufTest::portsSchreiben(const QList<std::pair<int, QString>>& weitere) const {
    // Needs lauf, whose line it names. The text is built from nothing each time, so further ports
    // of an earlier call must be passed again.
    QString ini = QStringLiteral("[Ports]\nCOM%1=%2\n").arg(waagenport).arg(lauf->slavePfad());
    for (const auto& [port, leitung] : weitere)
        ini += QStringLiteral("COM%1=%2\n").arg(port).arg(leitung);
    dateiSchreiben("kelon.ini", ini.toUtf8());
}

void ProgrammlaufTest::starten(QProcess& programm,
                               const QList<std::pair<QString, QString>>& weitere) const {
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), datei(QStringLiteral("benutzer")));
    // Inserted last, so a test's value replaces the ones set above.
    for (const auto& [name, wert] : weitere)
        umgebung.insert(name, wert);
    programm.setProcessEnvironment(umgebung);
    programm.setWorkingDirectory(ordner());
    programm.start(datei(QStringLiteral("kelon")), {QStringLiteral("d")});
    ASSERT_TRUE(programm.waitForStarted(echtzeit::sicherheitshalt));
}

// startzeilenVorher must be counted before the start, as lines of earlier runs count too: after
// one run it is 1, and the wait ends at 2. A program that ends also stops the wait, and the state
// check then fails.
void ProgrammlaufTest::gestartetAbwarten(const QProcess& programm, int startzeilenVorher) const {
    ASSERT_TRUE(echtzeit::abwarten([&] {
        return startzeilen() > startzeilenVorher || programm.state() != QProcess::Running;
    }));
    ASSERT_EQ(programm.state(), QProcess::Running) << "the program ended before its start line";
}

namespace {

int protokollzeilen(const QString& protokoll, const std::function<bool(const QString&)>& passt) {
    int anzahl = 0;
    for (const QString& zeile : protokolltexte(protokoll))
        if (passt(zeile)) ++anzahl;
    // Closes this process's connections after each count, so that a polling wait does not keep the
    // log open between its looks.
    db::alleSchliessen();
    return anzahl;
}

} // namespace

int ProgrammlaufTest::startzeilen() const {
    return protokollzeilen(datei(QStringLiteral("kelon1.dat")), [](const QString& zeile) {
        return zeile.startsWith(QStringLiteral("*** Start"));
    });
}

int ProgrammlaufTest::abflusszeilen() const {
    return protokollzeilen(datei(QStringLiteral("kelon1.dat")), [](const QString& zeile) {
        // Searched for anywhere in the line, unlike the start line's text, which must stand at its
        // beginning.
        return zeile.contains(QStringLiteral("Bytes von vorher verworfen"));
    });
}

void ProgrammlaufTest::abgeflossenAbwarten(const QProcess& programm,
                                           int abflusszeilenVorher) const {
    ASSERT_TRUE(echtzeit::abwarten([&] {
        return abflusszeilen() > abflusszeilenVorher || programm.state() != QProcess::Running;
    })) << "the program never read the scale's line as it came";
    ASSERT_EQ(programm.state(), QProcess::Running) << "the program ended while it drained the line";
}

void ProgrammlaufTest::toeten(QProcess& programm) {
    ::kill(pid_t(programm.processId()), SIGKILL);
    // SIGKILL leaves the program no chance to clean up; the wait lets QProcess take note of its
    // end before a test goes on.
    programm.waitForFinished(echtzeit::sicherheitshalt);
}

qint64 ProgrammlaufTest::simulatorzeit() const {
    qint64 ms = 0;
    lauf->mitGeraet([&](Geraet& g) { ms = static_cast<Elektroniksimulator&>(g).zeitMs(); });
    return ms;
}

bool ProgrammlaufTest::simulatorzeitAbwarten(qint64 ms) const {
    return echtzeit::abwarten([&] { return simulatorzeit() >= ms; });
}

ProgrammlaufTest::Fahrt ProgrammlaufTest::fahrzeugSenden(qint64 vorlaufMs) const {
    Ueberfahrt fahrzeug;
    fahrzeug.achslasten = {6000, 9000, 9000};
    fahrzeug.achsabstaende = {3.5, 1.4};
    fahrzeug.geschwindigkeit = 15;
    Fahrt fahrt;
    lauf->mitGeraet([&](Geraet& g) {
        auto& elektronik = static_cast<Elektroniksimulator&>(g);
        elektronik.setUeberfahrt(fahrzeug, vorlaufMs / 1000.0);
        // Read in the same call that sets the vehicle off, so both refer to one clock reading: at
        // 12000 with a run-up of 50, `ab` is 12050, and a crossing of 4.2 s puts `bis` at 16250.
        fahrt.ab = elektronik.zeitMs() + vorlaufMs;
    });
    fahrt.bis = fahrt.ab + qint64(fahrzeug.dauer() * 1000);
    return fahrt;
}
