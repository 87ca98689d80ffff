#include "platform/fehler.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The event log's writer stands in for the frame's for the case's length.
class SchrittTest : public ::testing::Test {
protected:
    void SetUp() override {
        setFehlerprotokoll([this](const QString& zeile) {
            if (logVoll) throw Fehler(fehlernummer::datentraegerVoll);
            zeilen << zeile;
        });
    }
    void TearDown() override { setFehlerprotokoll({}); }

    QStringList zeilen;
    bool logVoll = false;
};

} // namespace

// A step that fails is passed over and the next runs; the event log names the step by its place
// and the error by number and text. A step that succeeds writes nothing, and a log that cannot
// be written stops nothing.
TEST_F(SchrittTest, EinUebergangenerSchrittHinterlaesstSeineZeile) {
    int gelaufen = 0;
    schritt([&] { ++gelaufen; });
    schritt([] { throw Fehler(fehlernummer::nullUnzulaessig); });
    const int zeile = __LINE__ - 1;
    schritt([&] { ++gelaufen; });
    EXPECT_EQ(gelaufen, 2);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].startsWith("Schritt übergangen in ")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("(schritt_test.cpp:%1)").arg(zeile)))
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].endsWith("Fehler 94 (Unzulässige Verwendung von Null)"))
        << zeilen[0].toStdString();

    logVoll = true;
    EXPECT_NO_THROW(schritt([] { throw Fehler(fehlernummer::doppelterSchluessel); }));
    schritt([&] { ++gelaufen; });
    EXPECT_EQ(gelaufen, 3);
}
