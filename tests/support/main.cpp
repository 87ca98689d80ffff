#include "platform/fensteraktivierung.h"
#include "support/leckpruefung.h"
#include "support/schleifenwache.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Testanwendung app(argc, argv);
    fensteraktivierung::einrichten();
    ::testing::InitGoogleTest(&argc, argv);
    // The leak check goes before the printer, so that the case it fails is printed as failed.
    ::testing::TestEventListeners& zuhoerer = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* drucker = zuhoerer.Release(zuhoerer.default_result_printer());
    zuhoerer.Append(new Leckpruefung);
    if (drucker) zuhoerer.Append(drucker);
    return RUN_ALL_TESTS();
}
