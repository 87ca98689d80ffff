#include "acquisition/geraetefund.h"
#include "acquisition/waagenarten.h"
#include "erfassungsfixture.h"
#include "frame/einstellungsregeln.h"
#include "platform/serielleschnittstelle.h"
#include "platform/verstaerker.h"

#include <gtest/gtest.h>
#include <optional>

namespace waagenart_test {

namespace {

enum class Port { keiner, elektronik, anzeiger };

// What each kind answers the program: by the number stored in the settings row.
struct Artfall {
    short nummer;
    short art; // the kind's own number: none for an unknown one
    const char* name;
    bool liest;
    std::optional<bool> nullknopf;
    bool eckenUndSeiten;
    bool diagnosetelegramme;
    Port port;
    bool gesucht;
    bool geraetezeit;
};

class WaagenartTest : public testing::TestWithParam<Artfall> {
protected:
    SerielleSchnittstelle elektronik;
    SerielleSchnittstelle anzeiger;
    Geraetefund fund;
};

} // namespace

TEST_P(WaagenartTest, NummerWaehltDieArtUndIhreAntworten) {
    const Artfall& f = GetParam();
    const auto art = waagenartErzeugen(f.nummer, {elektronik, anzeiger, fund});
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->nummer(), f.art);
    EXPECT_EQ(waagenarteintrag(f.nummer).name, QString::fromUtf8(f.name));
    EXPECT_EQ(art->liest(), f.liest);
    EXPECT_EQ(art->nullknopf(), f.nullknopf);
    EXPECT_EQ(art->eckenUndSeiten(), f.eckenUndSeiten);
    EXPECT_EQ(art->diagnosetelegramme(), f.diagnosetelegramme);
    const SerielleSchnittstelle* port = f.port == Port::elektronik ? &elektronik
                                        : f.port == Port::anzeiger ? &anzeiger
                                                                   : nullptr;
    EXPECT_EQ(art->port(), port);
    EXPECT_EQ(art->gesucht(), f.gesucht);
    EXPECT_EQ(art->geraetezeit(), f.geraetezeit);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WaagenartTest,
    testing::Values(
        Artfall{0, 0, "-", false, std::nullopt, false, false, Port::keiner, false, false},
        Artfall{1, 1, "QUOLVA Dazuzorevazor bis BJ 2014", true, true, false, false, Port::keiner,
                false, false},
        Artfall{2, 2, "QUOLVA KV7 / XK3", true, false, false, false, Port::anzeiger, false, false},
        Artfall{3, 3, "QUOLVA Dazuzorevazor ab BJ 2015", true, true, true, true, Port::elektronik,
                true, true},
        Artfall{4, 0, "-", false, std::nullopt, false, false, Port::keiner, false, false},
        Artfall{-1, 0, "-", false, std::nullopt, false, false, Port::keiner, false, false},
        Artfall{99, 0, "-", false, std::nullopt, false, false, Port::keiner, false, false}),
    [](const auto& info) {
        const short n = info.param.nummer;
        return n < 0 ? std::string("minus") + std::to_string(-n) : "nummer" + std::to_string(n);
    });

// The settings window lists the kinds at the positions of their numbers, "none" first; each
// entry makes its own kind, and the settings row's rule accepts each number and no other.
TEST(WaagenartenTest, ListeStehtInDerFolgeDerNummern) {
    SerielleSchnittstelle elektronik;
    SerielleSchnittstelle anzeiger;
    Geraetefund fund;
    const std::vector<Waagenarteintrag>& arten = waagenarten();
    ASSERT_EQ(arten.size(), 4u);
    const einstellungsregeln::Regel* regel = einstellungsregeln::regelVonSpalte("Waage");
    ASSERT_TRUE(regel);
    EXPECT_EQ(regel->min, 0);
    EXPECT_EQ(regel->max, double(arten.size() - 1));
    for (std::size_t i = 0; i < arten.size(); ++i) {
        EXPECT_EQ(arten[i].nummer, short(i));
        EXPECT_EQ(arten[i].erzeugen({elektronik, anzeiger, fund})->nummer(), short(i));
    }
}

// The settings window reloads the settings once it has saved them: a kind or a port saved while
// the program runs takes effect at the next start, so that the tick goes on reading the device it
// opened.
TEST_F(ErfassungTest, GespeicherteArtGiltErstAbDemNaechstenStart) {
    auto simulation = std::make_unique<SimulierterVerstaerker>();
    SimulierterVerstaerker* verstaerker = simulation.get();
    setVerstaerker(std::move(simulation));
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 1;
    starten();
    anzeige.betriebsartWaehlen(Betriebsart::statisch);
    std::vector<double> werte;
    erfassung->messwertstat = [&](double& messwert, short&, short&) { werte.push_back(messwert); };

    einstellungen.waagentyp = 3;
    einstellungen.portwaage = 5;
    verstaerker->einreihen(500);
    laufen(200);
    EXPECT_EQ(erfassung->waagenart().nummer(), 1);
    EXPECT_FALSE(werte.empty()) << "the amplifier is still read";
    EXPECT_EQ(verstaerker->wartend(), 0);
}

} // namespace waagenart_test
