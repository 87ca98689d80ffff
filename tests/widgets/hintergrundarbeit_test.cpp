#include "support/echtzeit.h"
#include "support/testumgebung.h"
#include "widgets/hintergrundarbeit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <stdexcept>

namespace {

// When the work ends, measured against its window: before the window has been made, once it
// shows, or after it has shown a few values.
enum class Arbeitsende { VorDemFenster, BeimZeigen, NachDemZeigen };

// Set by the work's thread as it ends: its thread-local objects go after everything the thread
// ran, so the work's end has been told to the window's side by then.
std::atomic<bool> fadenBeendet{false};
struct FadenEnde {
    ~FadenEnde() { fadenBeendet = true; }
};

// Sees the progress window being made (as the parent's child) and shown.
struct Fensterbeobachter : QObject {
    QWidget eltern;
    std::function<void()> beimMachen;
    std::atomic<bool> gezeigt{false};
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::ChildAdded && objekt == &eltern && beimMachen) beimMachen();
        if (ereignis->type() == QEvent::Show &&
            objekt->objectName() == QStringLiteral("fortschritt"))
            gezeigt = true;
        return false;
    }
};

class HintergrundarbeitTest : public KelonTest, public testing::WithParamInterface<Arbeitsende> {};
using HintergrundarbeitFehlerTest = KelonTest;

} // namespace

// However the work's end falls against its window, the call returns once the work is over, and
// no window is left waiting for a close that never comes; work over before its window was made
// shows none.
TEST_P(HintergrundarbeitTest, EndetMitDerArbeitWannImmerSieEndet) {
    const Arbeitsende ende = GetParam();
    fadenBeendet = false;
    Fensterbeobachter beobachter;
    qApp->installEventFilter(&beobachter);
    if (ende == Arbeitsende::VorDemFenster)
        beobachter.beimMachen = [] {
            ASSERT_TRUE(echtzeit::abwarten([] { return fadenBeendet.load(); }));
        };
    std::atomic<int> werte{0};
    setFortschrittsbeobachter([&](QWidget*, int) { ++werte; });

    // A window still open long after its work has ended waits for nothing: the test closes it and
    // fails.
    bool haengengeblieben = false;
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [&] {
        for (QWidget* fenster : QApplication::topLevelWidgets()) {
            if (fenster->objectName() != QStringLiteral("fortschritt") || !fenster->isVisible())
                continue;
            haengengeblieben = fadenBeendet.load();
            if (haengengeblieben) static_cast<QDialog*>(fenster)->done(QDialog::Rejected);
        }
        if (!haengengeblieben) notbremse.start(echtzeit::sicherheitshalt);
    });
    notbremse.start(echtzeit::sicherheitshalt);

    imHintergrund(
        QStringLiteral("Arbeit"),
        [&](Fortschritt& fortschritt) {
            thread_local FadenEnde fadenende;
            fortschritt.schritt(QStringLiteral("Schritt"), 10);
            if (ende == Arbeitsende::BeimZeigen) {
                ASSERT_TRUE(echtzeit::abwarten([&] { return beobachter.gezeigt.load(); }));
            }
            if (ende == Arbeitsende::NachDemZeigen) {
                ASSERT_TRUE(echtzeit::abwarten([&] { return werte.load() >= 4; }));
            }
            fortschritt.erledigt(10);
        },
        &beobachter.eltern);
    notbremse.stop();
    qApp->removeEventFilter(&beobachter);

    EXPECT_FALSE(haengengeblieben) << "the window waited after its work had ended";
    for (QWidget* fenster : QApplication::topLevelWidgets())
        EXPECT_FALSE(fenster->objectName() == QStringLiteral("fortschritt") &&
                     fenster->isVisible());
    if (ende == Arbeitsende::VorDemFenster)
        EXPECT_FALSE(beobachter.gezeigt) << "work over before its window was made shows none";
    else
        EXPECT_TRUE(beobachter.gezeigt);
}

INSTANTIATE_TEST_SUITE_P(Arbeitsenden, HintergrundarbeitTest,
                         testing::Values(Arbeitsende::VorDemFenster, Arbeitsende::BeimZeigen,
                                         Arbeitsende::NachDemZeigen),
                         [](const testing::TestParamInfo<Arbeitsende>& info) {
                             switch (info.param) {
                             case Arbeitsende::VorDemFenster:
                                 return "VorDemFenster";
                             case Arbeitsende::BeimZeigen:
                                 return "BeimZeigen";
                             case Arbeitsende::NachDemZeigen:
                                 break;
                             }
                             return "NachDemZeigen";
                         });

// An exception of the work comes out of the call.
TEST_F(HintergrundarbeitFehlerTest, FehlerDerArbeitKommtHeraus) {
    EXPECT_THROW(imHintergrund(QStringLiteral("Arbeit"),
                               [](Fortschritt&) { throw std::runtime_error("kaputt"); }),
                 std::runtime_error);
}
