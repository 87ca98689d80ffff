#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/rueckmeldung.h"
#include "support/testumgebung.h"

#include <QCursor>
#include <QGuiApplication>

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
