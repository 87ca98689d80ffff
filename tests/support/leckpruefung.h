#pragma once

#include <QStringList>
#include <gtest/gtest.h>

// What a test case left behind once the shared fixture has reset the program's state: a
// top-level window, an open database connection, a data view or a running timer. Each line
// names one, with its object name.
QStringList hinterlassenes();

// Fails the current case with one failure per thing left behind, then puts those things aside
// (windows hidden, timers stopped, connections closed) and leaves them out of later checks, so
// that one leak fails one case.
void hinterlassenesMelden();

// Runs the checks around every case: after the case (fixture already destroyed) it fails the
// case that left something behind.
class Leckpruefung : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override;
};
