#include "wiegefixture.h"

namespace {

class SchrittprotokollTest : public WiegeTest {
protected:
    void SetUp() override {
        WiegeTest::SetUp();
        anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    }
};

} // namespace

// A step of the close-out that fails is passed over, and the next steps run as before; the event
// log names the step and its error.
TEST_F(SchrittprotokollTest, EinUebergangenerSchrittDesAbschlussesStehtImProtokoll) {
    db::sqliteAbfrage(mdb(), QStringLiteral("CREATE TRIGGER abgelehnt BEFORE UPDATE OF Ok ON "
                                            "Gewichte BEGIN SELECT RAISE(ABORT, 'Ok abgelehnt'); "
                                            "END"));
    achse(6000, 4);
    abwarten();
    const QStringList zeilen = protokoll().filter(QStringLiteral("Schritt übergangen"));
    ASSERT_FALSE(zeilen.isEmpty()) << protokoll().join(u'\n').toStdString();
    EXPECT_TRUE(zeilen.first().contains(QStringLiteral("abschluss.cpp:")) &&
                zeilen.first().contains(QStringLiteral("Ok abgelehnt")))
        << zeilen.first().toStdString();
}
