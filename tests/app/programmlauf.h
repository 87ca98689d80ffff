#pragma once

#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/testumgebung.h"

#include <QProcess>
#include <functional>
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
    // What a child program says (a line, a file) is waited for, however busy the machine is;
    // this bound only ends the wait for a program that hangs.
    static constexpr int sicherheitshalt = 180000;
    // Waits until the condition holds; whether it does (false after the safety stop).
    static bool abwarten(const std::function<bool()>& bedingung);
    // Waits until the program has written its start line, which follows the load and the device
    // start (the scale's port is open and read from then on); fails when it ends before.
    void gestartetAbwarten(const QProcess& programm, int startzeilenVorher) const;
    int startzeilen() const;
    static void toeten(QProcess& programm);
    // Sends one vehicle of 6,000 + 9,000 + 9,000 kg on its way and returns how long it takes
    // to cross.
    double fahrzeugSenden() const;

    Elektroniksimulator* elektronik = nullptr;
    std::unique_ptr<Simulatorlauf> lauf;
};
