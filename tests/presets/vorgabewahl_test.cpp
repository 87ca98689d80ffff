#include "frame/globale.h"
#include "presets/vorgabewahl.h"

#include <gtest/gtest.h>

using namespace vorgabewahl;

namespace {

struct Fall {
    const char* name;
    int funk;
    int erster;
    std::optional<int> einstellung;
    Wahl erwartet;
};

} // namespace

// The transmitter wins when it differs from the first record; then a settings preset that is
// neither 0 nor the first record; else the first record.
TEST(Vorgabewahl, FeldNimmtSenderDannEinstellungDannErstenSatz) {
    const Fall faelle[] = {
        {"Sender weicht ab", 7, 3, 9, {7, Quelle::Funk}},
        {"Sender gleich erstem Satz", 3, 3, 9, {9, Quelle::Einstellung}},
        {"Sender gleich erstem, Einstellung gleich erstem", 3, 3, 3, {3, Quelle::Keine}},
        {"Einstellung 0", 3, 3, 0, {3, Quelle::Keine}},
        {"Einstellung leer", 3, 3, std::nullopt, {3, Quelle::Keine}},
        {"Sender 0 weicht vom ersten Satz ab", 0, 3, 9, {0, Quelle::Funk}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Wahl w = feld(f.funk, f.erster, f.einstellung);
        EXPECT_EQ(w.schluessel, f.erwartet.schluessel);
        EXPECT_EQ(w.quelle, f.erwartet.quelle);
    }
}

// Linked article and address: a settings key the linked database does not hold shows the
// default row, still as a settings preset; the default row named in the settings is none.
TEST(Vorgabewahl, VerknuepftFaelltAufDieStandardzeileZurueck) {
    Wahl w = verknuepft(9, 4, false);
    EXPECT_EQ(w.schluessel, 4);
    EXPECT_EQ(w.quelle, Quelle::Einstellung);
    w = verknuepft(9, 4, true);
    EXPECT_EQ(w.schluessel, 9);
    EXPECT_EQ(w.quelle, Quelle::Einstellung);
    w = verknuepft(4, 4, true);
    EXPECT_EQ(w.schluessel, 4);
    EXPECT_EQ(w.quelle, Quelle::Keine);
    w = verknuepft(std::nullopt, 4, false);
    EXPECT_EQ(w.schluessel, 4);
    EXPECT_EQ(w.quelle, Quelle::Keine);
}

// A transmitter switches tare use on, never off.
TEST(Vorgabewahl, LeergewichtVomSenderNurEin) {
    const struct {
        short funk;
        std::optional<short> einstellung;
        short wert;
        Quelle quelle;
    } faelle[] = {{1, 0, 1, Quelle::Funk},
                  {0, 1, 1, Quelle::Einstellung},
                  {0, 0, 0, Quelle::Keine},
                  {0, std::nullopt, 0, Quelle::Keine}};
    for (const auto& f : faelle) {
        const Leergewicht l = leergewicht(f.funk, f.einstellung);
        EXPECT_EQ(l.wert, f.wert);
        EXPECT_EQ(l.quelle, f.quelle);
    }
}

TEST(Vorgabewahl, FarbenInDerReihenfolgeBlauGruenRot) {
    EXPECT_EQ(farbe(Quelle::Funk), QColor(0xC0, 0xC0, 0xFF));
    EXPECT_EQ(farbe(Quelle::Einstellung), QColor(0xC0, 0xFF, 0xFF));
    EXPECT_EQ(farbe(Quelle::Keine), QColor(0xFF, 0xFF, 0xC0));
}

TEST(Vorgabewahl, FunkpanelZeigtSenderUndTasteOderNummer) {
    Funkvorgabe f;
    EXPECT_FALSE(funkpanel(f));
    f.sender = 12;
    f.taste = 7;
    EXPECT_EQ(funkpanel(f), QStringLiteral(" Sender 12, Taste 7"));
    f.taste = 305;
    f.eingabeschritt = 1;
    EXPECT_EQ(funkpanel(f), QStringLiteral(" Sender 12, Nr: 305"));
}
