#pragma once

#include "support/testumgebung.h"

#include <memory>

class Elektroniksimulator;
class Simulatorlauf;

// A program folder for the tests that run the whole program: the shipped templates, the language
// file, and kelon.mdb made from its template, upgraded and set up for the simulated weighbridge
// electronics on COM5.
class EndeZuEndeTest : public KelonTest {
protected:
    static constexpr int waagenport = 5;

    void SetUp() override;
    // kelon.ini: the scale's port on the simulator's line, every other port on a missing device.
    void portsZuordnen(const QString& waagenleitung);
    QString mdb() const { return datei(QStringLiteral("kelon.mdb")); }
    // Starts the program and lets the virtual clock run until its devices have started.
    void programmStarten();
};

// The whole program in dynamic weighing (`d`) on the simulated weighbridge electronics, which
// the program reads on a thread of its own; the simulator and the program end with the case.
class ElektronikEndeZuEndeTest : public EndeZuEndeTest {
protected:
    ElektronikEndeZuEndeTest();
    ~ElektronikEndeZuEndeTest() override;
    void SetUp() override;
    void TearDown() override;

    Elektroniksimulator* elektronik = nullptr;
    std::unique_ptr<Simulatorlauf> lauf;
};
