#include "platform/fadenuebergabe.h"
#include "support/testumgebung.h"

#include <QThread>
#include <numeric>
#include <stdexcept>
#include <vector>

// A handover that lives in a thread with an event loop of its own, as a serial port's does. Under
// ThreadSanitizer a read or write that the handover does not order fails the run.
class FadenuebergabeTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        uebergabe.moveToThread(&faden);
        faden.start();
    }
    void TearDown() override {
        faden.quit();
        faden.wait();
        KelonTest::TearDown();
    }

    QThread faden;
    Fadenuebergabe uebergabe;
};

// What the caller wrote before handing the work over is what the work reads, in the object's
// thread, and what the work wrote is there when the call returns, call after call.
TEST_F(FadenuebergabeTest, ArbeitLiestWasDerAufruferSchriebUndHinterlaesstIhrErgebnis) {
    std::vector<int> werte;
    QThread* gelaufenIn = nullptr;
    for (int runde = 1; runde <= 200; ++runde) {
        werte.push_back(runde);
        int summe = 0;
        uebergabe.ausfuehren([&] {
            gelaufenIn = QThread::currentThread();
            summe = std::accumulate(werte.begin(), werte.end(), 0);
        });
        ASSERT_EQ(summe, runde * (runde + 1) / 2);
    }
    EXPECT_EQ(gelaufenIn, &faden);
}

// An exception of the work does not end the other thread's event loop: it is raised in the
// caller, and the next work runs.
TEST_F(FadenuebergabeTest, AusnahmeDerArbeitKommtBeimAufruferAn) {
    EXPECT_THROW(uebergabe.ausfuehren([] { throw std::runtime_error("Port weg"); }),
                 std::runtime_error);
    bool gelaufen = false;
    uebergabe.ausfuehren([&] { gelaufen = true; });
    EXPECT_TRUE(gelaufen);
}
