#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "support/echtzeit.h"
#include "support/testumgebung.h"
#include "widgets/hintergrundarbeit.h"
#include "widgets/meldungen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <atomic>
#include <thread>

namespace {

class RueckmeldungTest : public KelonTest {};

} // namespace

// What the logic shows and asks goes to the window side's boxes without its setting them up:
// the answer comes back, the box that waits for none stands under its key until it is closed,
// and the wait cursor stands while its guard lives, also when an error ends the work.
TEST_F(RueckmeldungTest, DieMeldungenSindDieFensterseite) {
    meldung::antwortEinreihen(meldung::No);
    EXPECT_EQ(rueckmeldung::frage(QStringLiteral("Weiter?"), meldung::YesNo), meldung::No);
    ASSERT_FALSE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(meldung::aufgezeichnet().last().text, QStringLiteral("Weiter?"));

    rueckmeldung::hinweis(QStringLiteral("platte"), QStringLiteral("Platte voll"));
    EXPECT_TRUE(meldung::hinweisOffen(QStringLiteral("platte")));
    EXPECT_TRUE(rueckmeldung::hinweisOffen(QStringLiteral("platte")));
    rueckmeldung::hinweisSchliessen(QStringLiteral("platte"));
    EXPECT_FALSE(meldung::hinweisOffen(QStringLiteral("platte")));
    EXPECT_FALSE(rueckmeldung::hinweisOffen(QStringLiteral("platte")));

    const auto arbeit = [] {
        const rueckmeldung::Warten warten;
        const QCursor* zeiger = QGuiApplication::overrideCursor();
        EXPECT_TRUE(zeiger && zeiger->shape() == Qt::WaitCursor);
        throw Fehler(fehlernummer::datentraegerVoll);
    };
    EXPECT_THROW(arbeit(), Fehler);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Long work runs on a thread of its own while the window side's progress window shows, and its
// error comes out of the call; the default printer is the system's.
TEST_F(RueckmeldungTest, LangeArbeitUnterDemFortschrittsfenster) {
    std::atomic<int> werte{0};
    setFortschrittsbeobachter([&](QWidget*, int) { ++werte; });
    std::thread::id arbeiter;
    rueckmeldung::imHintergrund(QStringLiteral("Arbeit"), [&](Fortschritt& fortschritt) {
        arbeiter = std::this_thread::get_id();
        fortschritt.schritt(QStringLiteral("Schritt"), 1);
        ASSERT_TRUE(echtzeit::abwarten([&] { return werte.load() > 0; }));
    });
    EXPECT_NE(arbeiter, std::this_thread::get_id());
    EXPECT_GT(werte.load(), 0);

    EXPECT_THROW(rueckmeldung::imHintergrund(
                     QStringLiteral("Arbeit"),
                     [](Fortschritt&) { throw Fehler(fehlernummer::datentraegerVoll); }),
                 Fehler);
    EXPECT_EQ(rueckmeldung::standarddrucker(), QPrinterInfo::defaultPrinterName());
}
