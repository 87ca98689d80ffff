#include "records/mehrfachspeichern.h"
#include "records/wiegungspeichern.h"
#include "support/achsdaten.h"

#include <QGuiApplication>

TEST(Richtungswert, NurGenauRechts) {
    EXPECT_EQ(richtungswert("rechts"), 1);
    for (const char* tag : {"links", "", "Rechts", "rechts "})
        EXPECT_EQ(richtungswert(tag), 0) << tag;
}

class Mehrfachspeichern : public Achsdaten {};

// Each listed weighing gets the value as it stands, blanks kept; a gone key is passed over and
// weighings not listed keep theirs.
TEST_F(Mehrfachspeichern, SpalteInJedeGelisteteWiegung) {
    const int a = wiegungAnlegen(1, "alt");
    const int b = wiegungAnlegen(2, "alt");
    const int c = wiegungAnlegen(3, "alt");
    mehrfachspeichern({b, 4711, a}, "Anmerkung", QStringLiteral("  x"));
    EXPECT_EQ(wiegungsfeld(a, "Anmerkung").toString(), "  x");
    EXPECT_EQ(wiegungsfeld(b, "Anmerkung").toString(), "  x");
    EXPECT_EQ(wiegungsfeld(c, "Anmerkung").toString(), "alt");

    mehrfachspeichern({a, c}, "Richtung", richtungswert("rechts"));
    EXPECT_EQ(wiegungsfeld(a, "Richtung").toInt(), 1);
    EXPECT_EQ(wiegungsfeld(b, "Richtung").toInt(), 0);
    EXPECT_EQ(wiegungsfeld(c, "Richtung").toInt(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
