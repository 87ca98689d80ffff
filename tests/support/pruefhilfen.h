#pragma once

#include "platform/currency.h"
#include "platform/fehler.h"

#include <gmock/gmock.h>
#include <ostream>

// Lets GoogleTest show amounts in its messages as plain text.
inline void PrintTo(const Currency& betrag, std::ostream* aus) {
    *aus << betrag.alsText().toStdString();
}

// Matches a callable that raises the program's error with the given number:
// EXPECT_THAT([] { CInt(QVariant()); }, wirftFehler(fehlernummer::nullUnzulaessig));
inline auto wirftFehler(int nummer) {
    return testing::Throws<Fehler>(testing::Property(&Fehler::nummer, nummer));
}
