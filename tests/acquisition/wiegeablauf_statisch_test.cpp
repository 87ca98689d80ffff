/*
 * Checks static weighing on two levels. BlockTest calls blockFuellen and blockRuhig directly on a
 * Wiegungsstand; the other tests send whole vehicles through stat() and read the stored rows, the
 * display and the protocol. A vehicle stands in one or more positions, each of which becomes an
 * axle, and the weighing is closed by a tick after the wait for further axles has run out.
 */
#include "acquisition/wiegeablauf.h"
#include "platform/verstaerker.h"
#include "wiegefixture.h"

namespace {

// One block of 100 weights, half at each value, and whether it counts as steady.
struct Blockfall {
    const char* name;
    double abweichung;
    double unten; // the first 50 weights
    double oben;  // the last 50
    short l1;     // barrier 1 at the last weight
    bool ruhig;
};

class BlockTest : public testing::TestWithParam<Blockfall> {};

// The block reports full at its 100th weight and not before. For 990 and 1010 the mean is 1000 and
// each weight is 10 away from it: inside a band of 2 % (20), but exactly on the edge of 1 % (10),
// which no longer counts.
TEST_P(BlockTest, RuhigNurStrengInnerhalbDesBandesUndOhneLichtschranke) {
    const Blockfall& fall = GetParam();
    Wiegungsstand s;
    for (int i = 1; i <= 100; ++i) {
        const bool voll = wiegeablauf::blockFuellen(s, i <= 50 ? fall.unten : fall.oben,
                                                    i == 100 ? fall.l1 : 0, 0);
        EXPECT_EQ(voll, i == 100);
    }
    EXPECT_EQ(wiegeablauf::blockRuhig(s, fall.abweichung), fall.ruhig);
    EXPECT_DOUBLE_EQ(s.messwertpuffer[0], (fall.unten + fall.oben) / 2);
}

// Equal weights are not enough: with a band of 0 nothing lies strictly inside, and one interrupted
// barrier, even only at the last weight, spoils the whole block.
INSTANTIATE_TEST_SUITE_P(Faelle, BlockTest,
                         testing::Values(Blockfall{"innerhalb", 2, 990, 1010, 0, true},
                                         Blockfall{"aufDemRand", 1, 990, 1010, 0, false},
                                         Blockfall{"ohneAbweichung", 0, 1000, 1000, 0, false},
                                         Blockfall{"lichtschranke", 2, 1000, 1000, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class StatischTest : public WiegeTest {
protected:
    void SetUp() override {
        WiegeTest::SetUp();
        anzeige.betriebsartWaehlen(Betriebsart::statisch);
    }

    // A position needs 100 undisturbed weights for a reading; smaller counts, or an interrupted
    // barrier, leave it without one.
    void stehen(double kg, int anzahl, short l1 = 0, short l2 = 0) {
        for (int i = 0; i < anzahl; ++i)
            stat(kg, l1, l2);
    }
    // 50 kg is below the threshold of 200 and ends the position. The 5100 ms then exceed the 5 s
    // wait for further axles, and the second tick is needed for the weighing to notice this and
    // close.
    void abfahren() {
        stat(50);
        warten(5100);
        stat(50);
    }
};

// Two positions in one weighing, the second reached without the scale ever becoming empty.
TEST_F(StatischTest, JedeStandpositionGibtEinenMesspunkt) {
    waage.gewicht2 = 5004;
    stat(5000, 1, 0);
    EXPECT_EQ(anzeige.gewicht, QStringLiteral("111111"));
    stat(5000);
    EXPECT_EQ(anzeige.gewicht, QStringLiteral("5.000"));
    // With the two ticks above this makes 100 weights, so the next call starts a new block at
    // 5002.
    stehen(5000, 98);
    EXPECT_EQ(ablauf->messstatus, 0); // the barrier made the first block unsteady
    stehen(5002, 100);
    EXPECT_EQ(ablauf->messstatus, 1);
    stat(5002);
    EXPECT_EQ(anzeige.gewicht, QStringLiteral("0"));

    // Both barriers interrupted: the vehicle moves on to its next position.
    stat(9000, 1, 1);
    // The axle is closed although 9000 kg are still on the scale; both barriers interrupted have
    // the same effect as a weight below the threshold.
    EXPECT_EQ(ablauf->achseoffen, 0);
    stehen(9000, 100);
    EXPECT_EQ(ablauf->achsenanzahl, 2);
    abfahren();

    Datensatzgruppe punkte(mdb(), QStringLiteral("Select * from Messwerte order by Lnummer"));
    ASSERT_EQ(punkte.recordCount(), 2);
    EXPECT_EQ(punkte.field(QStringLiteral("status")).toInt(), 1);
    EXPECT_DOUBLE_EQ(CDbl(punkte.field(QStringLiteral("Messwert"))), 5002);
    // A reading that was taken stores 0 as its time, whereas a position given up leaves the field
    // null.
    EXPECT_EQ(punkte.field(QStringLiteral("zeit")).toInt(), 0);
    EXPECT_TRUE(punkte.field(QStringLiteral("Ecke1")).isNull());
    EXPECT_EQ(anzahl("Gewichte", QStringLiteral("Messverfahren = -1")), 2);
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), 1);
    // The total is stored rounded: 5002 + 9000 = 14002 becomes 14000, while the measuring point
    // keeps the exact 5002.
    EXPECT_EQ(CCur(wert(QStringLiteral("SELECT Gesamtgewicht FROM Wiegungen"))),
              Currency::ausGanzzahl(14000));
    EXPECT_THAT(protokoll(), testing::IsSupersetOf({QStringLiteral("Stat. Wiegung 1, Achse 1"),
                                                    QStringLiteral("Stat. Wiegung 1, Achse 2")}));
    EXPECT_TRUE(modusknoepfeFrei());
    EXPECT_EQ(anzeige.gewicht, QStringLiteral("0"));
}

// A static position is given up after 61 blocks of 100 weights, much later than a manual weighing
// with its 11. The 6099th weight still leaves messstatus at 0 and the 6100th sets it to 9.
TEST_F(StatischTest, UnruhigePositionWirdNach61BloeckenAufgegeben) {
    // With a band of 0 % the constant 5000 can never be steady; the remark at the end quotes this
    // limit as 0,0%.
    einstellungen.abweichung = Currency();
    einstellungen.anzeigetyp = 2;
    waage.eckengewicht = {1, 2, 3, 4};
    stehen(5000, 6099);
    EXPECT_EQ(ablauf->messstatus, 0);
    stat(5000);
    EXPECT_EQ(ablauf->messstatus, 9);
    EXPECT_EQ(ablauf->statischfehler, 9);
    stat(5000);
    EXPECT_EQ(anzeige.gewicht, QStringLiteral("Err  3"));
    // Leaving the scale clears the error from the display at once, before the weighing is closed.
    stat(50);
    EXPECT_EQ(anzeige.gewicht, QStringLiteral("0"));
    warten(5100);
    stat(50);

    Datensatzgruppe punkt(mdb(), QStringLiteral("Select * from Messwerte"));
    ASSERT_EQ(punkt.recordCount(), 1);
    EXPECT_EQ(punkt.field(QStringLiteral("status")).toInt(), 0);
    EXPECT_DOUBLE_EQ(CDbl(punkt.field(QStringLiteral("Messwert"))), 0);
    EXPECT_DOUBLE_EQ(CDbl(punkt.field(QStringLiteral("Ecke4"))), 4);
    EXPECT_TRUE(punkt.field(QStringLiteral("zeit")).isNull());
    Datensatzgruppe w(mdb(), QStringLiteral("Select * from Wiegungen"));
    EXPECT_EQ(w.field(QStringLiteral("Ok")).toInt(), 0);
    EXPECT_EQ(w.field(QStringLiteral("Anmerkung")).toString(),
              QStringLiteral(" Achse 1: Messwerte schwanken mehr als 0,0%. "));
}

// The protocol is printed after each stored weighing, only while a protocol printer is set.
TEST_F(StatischTest, ProtokollNachJederWiegungMitProtokolldrucker) {
    // 100 of the 150 weights give the reading; the rest only prolong the stand and add no second
    // axle.
    stehen(5000, 150);
    abfahren();
    EXPECT_TRUE(anzeige.protokolle.isEmpty());
    // The fixture sets "-", which stands for no printer, so the first weighing prints nothing. The
    // printer is set only now, and exactly one protocol is expected, that of the newest weighing.
    einstellungen.druckername2 = QStringLiteral(" Drucker2 ");
    stehen(5000, 150);
    abfahren();
    ASSERT_EQ(anzeige.protokolle.size(), 1);
    EXPECT_EQ(anzeige.protokolle[0],
              wert(QStringLiteral("SELECT max(Lnummer) FROM Wiegungen")).toInt());
}

// 150 steady weights would normally be stored; with these radio settings and no sender logged in,
// no row is created at all.
TEST_F(StatischTest, OhneAngemeldetenSenderKeineWiegung) {
    einstellungen.funkbetrieb = 1;
    einstellungen.funkmodus = 3;
    stehen(5000, 150);
    abfahren();
    EXPECT_EQ(anzahl("Wiegungen"), 0);
}

// The failed insert is reported once while the vehicle is still standing, although further weights
// follow. After it has left, the scale must be ready again: nothing open, mode buttons free and no
// measuring point without its axle.
TEST_F(StatischTest, FehlerLaesstDieWaageBereit) {
    db::sqliteAbfrage(mdb(), QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Gewichte BEGIN "
                                            "SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    stehen(5000, 150);
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
    abfahren();
    EXPECT_EQ(anzahl("Messwerte"), 0);
    EXPECT_TRUE(modusknoepfeFrei());
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_EQ(anzeige.info, text("19"));
}

// The amplifier is zeroed after a static weighing only while the scale is nearly empty.
TEST_F(StatischTest, NullstellenNurBeiLeererWaage) {
    auto simulation = std::make_unique<SimulierterVerstaerker>();
    SimulierterVerstaerker* simuliert = simulation.get();
    setVerstaerker(std::move(simulation));
    simuliert->oeffnen(1, {16, 1024, 1, 57600});
    einstellungen.waagentyp = 1;
    einstellungen.portwaage = 1;
    // Has to follow the change of waagentyp, as SetUp chose the scale for the old one.
    waagenartWaehlen();
    einstellungen.schwellenwertt = 20;
    stehen(5000, 100);
    // 50 kg ends the position but is above the zeroing limit of 20, so this weighing closes
    // without zeroing.
    stat(50);
    warten(5100);
    stat(50);
    EXPECT_EQ(simuliert->nullstellungen(), 0);
    stehen(5000, 100);
    stat(10);
    warten(5100);
    // The limit applies to both signs: -10 is within 20 of zero. The counter runs over both
    // weighings, so the 1 comes from this one alone.
    stat(-10);
    EXPECT_EQ(simuliert->nullstellungen(), 1);
}

// A position the vehicle leaves before a steady block (it crept on, it stood too briefly) has no
// reading: its axle counts nothing, so the weighing is not Ok and its remark names the position.
struct Positionen {
    const char* name;
    QList<std::pair<double, int>> positionen; // weight and values; a negative count: barrier 1
                                              // interrupted throughout, as a creeping vehicle
    int gesamt;
    const char* anmerkung; // nullptr: Ok
};

class UngelesenePositionTest : public StatischTest,
                               public testing::WithParamInterface<Positionen> {};

// Each position is ended by a tick of 50 kg without a wait, which keeps all of them in one
// weighing; only the wait after the loop closes it.
TEST_P(UngelesenePositionTest, MachtDieWiegungNichtOk) {
    const Positionen& fall = GetParam();
    for (const auto& [kg, werte] : fall.positionen) {
        stehen(kg, std::abs(werte), werte < 0 ? 1 : 0);
        stat(50);
    }
    warten(5100);
    stat(50);
    Datensatzgruppe w(mdb(), QStringLiteral("Select * from Wiegungen"));
    ASSERT_EQ(w.recordCount(), 1);
    // A position without a reading still gets its axle row, so the numbering in the remark matches
    // the vehicle.
    EXPECT_EQ(anzahl("Gewichte"), fall.positionen.size());
    EXPECT_EQ(CCur(w.field(QStringLiteral("Gesamtgewicht"))), Currency::ausGanzzahl(fall.gesamt));
    EXPECT_EQ(w.field(QStringLiteral("Ok")).toInt(), fall.anmerkung ? 0 : 1);
    if (fall.anmerkung) {
        EXPECT_EQ(w.field(QStringLiteral("Anmerkung")).toString(),
                  QString::fromUtf8(fall.anmerkung))
            << w.field(QStringLiteral("Anmerkung")).toString().toStdString();
    }
}

// In mittlere_kriecht the total is 6000 + 8000 = 14000, as axle 2 adds nothing. In erste_zu_kurz
// 60 weights do not fill a block. In alle_kriechen 400 weights fill four blocks per position, but
// the barrier spoils each, so the total is 0 and the remark names all three axles.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UngelesenePositionTest,
    testing::Values(
        Positionen{"alle_gelesen", {{6000, 150}, {9000, 150}, {8000, 150}}, 23000, nullptr},
        Positionen{"mittlere_kriecht",
                   {{6000, 150}, {9000, -150}, {8000, 150}},
                   14000,
                   " Achse 2: Fahrzeug hat die Waage vor einer ruhigen Messung verlassen. "},
        Positionen{"erste_zu_kurz",
                   {{6000, 60}, {9000, 150}},
                   9000,
                   " Achse 1: Fahrzeug hat die Waage vor einer ruhigen Messung verlassen. "},
        Positionen{"alle_kriechen",
                   {{6000, -400}, {9000, -400}, {8000, -400}},
                   0,
                   " Achse 1: Fahrzeug hat die Waage vor einer ruhigen Messung verlassen. Achse 2: "
                   "Fahrzeug hat die Waage vor einer ruhigen Messung verlassen. Achse 3: Fahrzeug "
                   "hat die Waage vor einer ruhigen Messung verlassen. "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
