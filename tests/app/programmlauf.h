#pragma once

#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/echtzeit.h"
#include "support/testumgebung.h"

#include <QProcess>
#include <memory>

// The real program (build/bin/kelon) started as a child process in a program folder of its own,
// with kelon.mdb made from its template and set up for the simulated weighbridge electronics,
// whose simulator runs in a thread of its own.
class ProgrammlaufTest : public KelonTest {
protected:
    static constexpr int waagenport = 5;

    void SetUp() override;
    void TearDown() override;

    QString mdb() const { return datei(QStringLiteral("kelon.mdb")); }
    QVariant wert(const QString& sql) const;

    // kelon.ini's [Ports]: the scale's line and further ports (number, line).
    void portsSchreiben(const QList<std::pair<int, QString>>& weitere = {}) const;
    // Starts the program in dynamic mode as an operator does, with no screen and per-user values
    // in the test's folder, and the further environment given.
    void starten(QProcess& programm, const QList<std::pair<QString, QString>>& umgebung = {}) const;
    // Waits until the program has written its start line, which follows the load and the device
    // start (the scale's port is open and read from then on); fails when it ends before.
    void gestartetAbwarten(const QProcess& programm, int startzeilenVorher) const;
    int startzeilen() const;
    // Waits until the program has read the scale's line as it comes: the records the electronics
    // measured before its opening are drained (its log says how many it dropped). On a loaded
    // machine that can be seconds after the start line, and a vehicle sent before it may be
    // taken for one from before the opening.
    void abgeflossenAbwarten(const QProcess& programm, int abflusszeilenVorher) const;
    int abflusszeilen() const;
    static void toeten(QProcess& programm);
    // The simulated electronics' own clock: ms of records it has sent. It runs in its thread on
    // the real clock, but falls behind it when the machine keeps that thread from running.
    qint64 simulatorzeit() const;
    // Waits until the electronics' clock has reached ms.
    bool simulatorzeitAbwarten(qint64 ms) const;
    // A vehicle on its way, on the electronics' clock: it sets off at `ab` (the platform lies
    // beyond its run-up) and has crossed at `bis`.
    struct Fahrt {
        qint64 ab = 0;
        qint64 bis = 0;
    };
    // Sends one vehicle of 6,000 + 9,000 + 9,000 kg on its way.
    Fahrt fahrzeugSenden(qint64 vorlaufMs = 50) const;

    Elektroniksimulator* elektronik = nullptr;
    std::unique_ptr<Simulatorlauf> lauf;
};
