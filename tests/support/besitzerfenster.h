#pragma once

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A main window shown and active a little away from the screen's centre, so that a window
// centred over it is told apart from one centred on the screen.
std::unique_ptr<QWidget> besitzerfenster();

// Whether a window fits 1366×768, starts on its screen and is centred over its owner (within a few
// pixels) on each axis where the screen's edge does not hold it back.
::testing::AssertionResult zentriertUeber(const QWidget& fenster, const QWidget& besitzer);
