/*
 * Drives a manual weighing from the button press to its stored rows. The display's raw weight text
 * is set first, because the press is judged by it; then eingangswiegung or ausgangswiegung is
 * called, and man() feeds the scale ticks that open, fill and close the weighing. The results are
 * read from the database, the display, the protocol and the public state of ablauf. Parameterised
 * cases cover the start threshold, a vehicle rolling off and the zeroing of the amplifier.
 */
#include "platform/verstaerker.h"
#include "wiegefixture.h"

namespace wiegeablauf_manuell_test {

namespace {

class ManuellTest : public WiegeTest {
protected:
    // The base SetUp has to come first: it creates the Wiegeablauf and connects it to the display
    // before a mode is chosen there.
    void SetUp() override {
        WiegeTest::SetUp();
        anzeige.betriebsartWaehlen(Betriebsart::manuell);
    }

    // The weight on the scale as the scale tick leaves it in the weight field's tag.
    void auflegen(const char* tag) { anzeige.rohgewichtSetzen(QString::fromLatin1(tag)); }

    // A vehicle standing steadily until the weighing is closed.
    void steht(double kg = 5000) {
        // A block is full at its 100th weight, and the weighing closes two calls later, hence 102.
        // Fewer calls would leave it open.
        for (int i = 0; i < 102; ++i)
            man(kg);
    }

    bool knoepfeFrei() const { return anzeige.manuellknoepfe; }
};

struct Druckfall {
    const char* name;
    const char* tag;
    bool angenommen;
};

class ManuellDruckTest : public ManuellTest, public testing::WithParamInterface<Druckfall> {};

// The press is compared with the fixture's threshold of 200 kg, and the limit itself counts: 200
// is accepted, 199.9 is not. Text that is no number is refused like too small a weight. An
// accepted press sets manuelllinks to 1 and locks the buttons in the same call, before any tick
// arrives; a refused one leaves them free.
TEST_P(ManuellDruckTest, NurAbDerSchwelleAngenommen) {
    auflegen(GetParam().tag);
    ablauf->eingangswiegung();
    EXPECT_EQ(ablauf->manuelllinks == 1, GetParam().angenommen);
    EXPECT_EQ(knoepfeFrei(), !GetParam().angenommen);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ManuellDruckTest,
                         testing::Values(Druckfall{"genauDieSchwelle", " 200", true},
                                         Druckfall{"darunter", " 199.9", false},
                                         Druckfall{"keineZahl", "keine Zahl", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry and an exit weighing in a row, each stored as a weighing of its own with Richtung 0 and
// 1.
TEST_F(ManuellTest, EingangsUndAusgangswiegung) {
    // The fixture leaves this at 0, which means no timed displays; the test needs them to see
    // 888.888.
    einstellungen.gewichtsanzeige = 1;
    waage.eckengewicht = {10, 20, 30, 40};
    QStringList gezeigt;
    Zeitgeber probe;
    // The probe runs on the test clock and notes the display every 500 ms, so warten(1100) gives
    // it two samples. A timed text may be gone again when the wait ends, so looking only
    // afterwards could miss it.
    probe.setInterval(500);
    QObject::connect(&probe, &Zeitgeber::timer, [&] { gezeigt << anzeige.gewicht; });

    auflegen(" 5000");
    ablauf->eingangswiegung();
    steht();
    warten(1100);
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("888.888")));
    EXPECT_TRUE(knoepfeFrei());
    EXPECT_TRUE(modusknoepfeFrei());
    EXPECT_EQ(anzeige.info, text("19m"));

    ablauf->ausgangswiegung();
    steht(7000);

    Datensatzgruppe w(mdb(), QStringLiteral("Select * from Wiegungen order by nummer"));
    ASSERT_EQ(w.recordCount(), 2);
    EXPECT_EQ(w.field(QStringLiteral("Richtung")).toInt(), 0);
    EXPECT_EQ(w.field(QStringLiteral("Ok")).toInt(), 1);
    w.moveNext();
    EXPECT_EQ(w.field(QStringLiteral("Richtung")).toInt(), 1);
    // Manual readings are marked with -2 in Messverfahren, static ones with -1.
    EXPECT_EQ(anzahl("Gewichte", QStringLiteral("Messverfahren = -2")), 2);
    // Ordered by Lnummer, the first row is the reading of the entry weighing, so 5000 is expected
    // here and not 7000.
    Datensatzgruppe punkt(mdb(), QStringLiteral("Select * from Messwerte order by Lnummer"));
    ASSERT_EQ(punkt.recordCount(), 2);
    EXPECT_EQ(punkt.field(QStringLiteral("status")).toInt(), 1);
    EXPECT_DOUBLE_EQ(CDbl(punkt.field(QStringLiteral("Messwert"))), 5000);
    EXPECT_DOUBLE_EQ(CDbl(punkt.field(QStringLiteral("Ecke3"))), 30);
    EXPECT_THAT(protokoll(), testing::Contains(QStringLiteral("Man. Wiegung 2, Achse 1")));
}

// A manual weighing gives up after 11 blocks of 100 weights. The weighing is stored all the same,
// but not Ok and with a single point of status 0 and value 0, and the buttons are released.
TEST_F(ManuellTest, OhneRuhigenBlockNach1100GewichtenAufgegeben) {
    // A band of 0 % makes every block unsteady, even one of equal weights, because a weight has to
    // lie strictly inside the band.
    einstellungen.abweichung = Currency();
    einstellungen.anzeigetyp = 2;
    einstellungen.gewichtsanzeige = 1;
    QStringList gezeigt;
    Zeitgeber probe;
    probe.setInterval(500);
    QObject::connect(&probe, &Zeitgeber::timer, [&] { gezeigt << anzeige.gewicht; });
    auflegen(" 5000");
    ablauf->ausgangswiegung();
    for (int i = 0; i < 1100; ++i)
        man(5000);
    EXPECT_EQ(ablauf->messstatus, 9);
    // As in steht(), two more calls follow the last block: the first already shows the error, and
    // the probe must still find it during the timed display.
    man(5000);
    EXPECT_EQ(anzeige.gewicht, QStringLiteral("Err  3"));
    man(5000);
    warten(1100);
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("Err  3")));
    EXPECT_EQ(ablauf->messstatus, 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), 0);
    EXPECT_EQ(anzahl("Messwerte", QStringLiteral("status = 0 AND Messwert = 0")), 1);
    EXPECT_TRUE(knoepfeFrei());
}

// The vehicle rolls off after the press: a steady weight below the start threshold is the empty
// scale, never the vehicle's reading.
struct Abfahrfall {
    const char* name;
    double danach; // the steady weight once the vehicle moved
    bool ok;
    bool abgefahren; // the remark says that the vehicle left
};

class ManuellAbfahrtTest : public ManuellTest, public testing::WithParamInterface<Abfahrfall> {};

// The 30 weights do not fill a block, so no reading exists when the vehicle moves. The first block
// is then mixed: with 1 kg afterwards its mean is (30 * 5000 + 70 * 1) / 100 = 1500.7, far from
// steady. The decision therefore falls in a later block that holds only the new weight.
TEST_P(ManuellAbfahrtTest, RuhigUnterDerSchwelleIstNichtDasFahrzeug) {
    auflegen(" 5000");
    ablauf->eingangswiegung();
    for (int i = 0; i < 30; ++i)
        man(5000);
    // The bound lies above the 1100 weights after which an unsteady weighing gives up, so that
    // this ending is reached too; it also keeps the test from hanging if the weighing never
    // closes.
    for (int i = 0; i < 1500 && ablauf->wiegungoffen == 1; ++i)
        man(GetParam().danach);
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT Ok FROM Wiegungen")).toInt(), GetParam().ok ? 1 : 0);
    EXPECT_EQ(anzahl("Messwerte", QStringLiteral("status = 1")), GetParam().ok ? 1 : 0);
    const QString anmerkung = wert(QStringLiteral("SELECT Anmerkung FROM Wiegungen")).toString();
    EXPECT_EQ(anmerkung.contains(QStringLiteral("Waage vor einer ruhigen Messung verlassen")),
              GetParam().abgefahren)
        << anmerkung.toStdString();
    EXPECT_TRUE(knoepfeFrei());
}

// The limit is inclusive here as well: a steady 200 is taken as the vehicle's reading. The case of
// 0 kg ends by giving up, so its remark does not speak of leaving.
INSTANTIATE_TEST_SUITE_P(Faelle, ManuellAbfahrtTest,
                         testing::Values(Abfahrfall{"leereWaage", 1, false, true},
                                         Abfahrfall{"knappDarunter", 199.9, false, true},
                                         // no weight is steady within a band of 0 %
                                         Abfahrfall{"null", 0, false, false},
                                         Abfahrfall{"genauDieSchwelle", 200, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a taken reading the scale waits while both barriers are interrupted: the vehicle of the
// last weighing is still moving off.
TEST_F(ManuellTest, NeuerDruckWartetBisEineLichtschrankeFreiIst) {
    auflegen(" 5000");
    ablauf->eingangswiegung();
    steht();
    // The press alone does not open the weighing; wiegungoffen turns 1 only in a tick that finds a
    // barrier free.
    ablauf->eingangswiegung();
    for (int i = 0; i < 20; ++i)
        man(5000, 1, 1);
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    man(5000, 0, 1);
    EXPECT_EQ(ablauf->wiegungoffen, 1);
}

// The trigger makes the storing of the axle fail. Exactly one message may appear although steht()
// keeps feeding weights, and the press must be cleared: if manuelllinks stayed set, the following
// ticks could start the weighing again. No measuring point may remain without its axle.
TEST_F(ManuellTest, NichtGespeicherteWiegungGibtDieKnoepfeWiederFrei) {
    db::sqliteAbfrage(mdb(), QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Gewichte BEGIN "
                                            "SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    auflegen(" 5000");
    ablauf->eingangswiegung();
    steht();
    EXPECT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_TRUE(knoepfeFrei());
    EXPECT_TRUE(modusknoepfeFrei());
    EXPECT_EQ(ablauf->manuelllinks, 0);
    EXPECT_EQ(anzahl("Messwerte"), 0);
}

struct Nullstellfall {
    const char* name;
    short waagentyp;
    double gewicht; // the weight of the closing call
    int nullstellungen;
};

class ManuellNullstellenTest : public ManuellTest,
                               public testing::WithParamInterface<Nullstellfall> {};

// Zeroing depends on the kind of scale and on the weight at the close, not on the reading that was
// taken before.
TEST_P(ManuellNullstellenTest, NurVerstaerkerUndLeereWaage) {
    auto simulation = std::make_unique<SimulierterVerstaerker>();
    // setVerstaerker takes over ownership; the plain pointer is kept to read the counter
    // afterwards and is valid only as long as that amplifier stays installed.
    SimulierterVerstaerker* simuliert = simulation.get();
    setVerstaerker(std::move(simulation));
    simuliert->oeffnen(1, {16, 1024, 1, 57600});
    einstellungen.portwaage = 1;
    einstellungen.schwellenwertt = 20;
    einstellungen.waagentyp = GetParam().waagentyp;
    // SetUp has already chosen a scale for type 3, so the choice must be repeated after the
    // settings have changed.
    waagenartWaehlen();
    auflegen(" 5000");
    ablauf->eingangswiegung();
    // With 101 calls the block is full and the reading settled; the 102nd closes the weighing, and
    // its weight alone differs between the cases.
    for (int i = 0; i < 101; ++i)
        man(5000);
    man(GetParam().gewicht);
    EXPECT_EQ(ablauf->wiegungoffen, 0);
    EXPECT_EQ(simuliert->nullstellungen(), GetParam().nullstellungen);
}

// With schwellenwertt at 20, a closing weight of 15 zeroes the amplifier once and 5000 does not.
// Type 3 has no amplifier to zero, so 15 changes nothing there.
INSTANTIATE_TEST_SUITE_P(Faelle, ManuellNullstellenTest,
                         testing::Values(Nullstellfall{"verstaerkerLeer", 1, 15, 1},
                                         Nullstellfall{"verstaerkerBelastet", 1, 5000, 0},
                                         Nullstellfall{"elektronik", 3, 15, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace wiegeablauf_manuell_test
