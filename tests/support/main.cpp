#include "support/leckpruefung.h"
#include "support/schleifenwache.h"
#include "widgets/fensteraktivierung.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A port without an entry in kelon.ini is a device of this run's own (none), for the run and
    // the programs it starts: never a device of the machine that another program holds.
    const QTemporaryDir geraete;
    qputenv("KELON_GERAETEORDNER", geraete.path().toLocal8Bit());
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
