#include "erfassungsfixture.h"
#include "platform/anwendung.h"
#include "platform/verstaerker.h"
#include "platform/widgets/textfeld.h"
#include "simulatoren/elektroniksimulator.h"

namespace {

class GeraetestartTest : public ErfassungTest {
protected:
    void SetUp() override {
        ErfassungTest::SetUp();
        auto v = std::make_unique<SimulierterVerstaerker>();
        verstaerkerSim = v.get();
        setVerstaerker(std::move(v));
    }

    SimulierterVerstaerker* verstaerkerSim = nullptr;
};

} // namespace

TEST_F(GeraetestartTest, BaudrateAusDerBefehlszeile) {
    struct Fall {
        const char* zeile;
        int baudrate;
    };
    for (const Fall& f : {Fall{"", 57600}, Fall{"b9600", 9600}, Fall{"xb 19200", 1920},
                          Fall{"B9600", 57600}, Fall{"bx", 0}}) {
        anwendung::setBefehlszeile(QString::fromLatin1(f.zeile));
        waagentyp = 1;
        portwaage = 1;
        erfassung->geraeteStarten();
        EXPECT_EQ(baudrate, f.baudrate) << f.zeile;
        EXPECT_EQ(verstaerkerSim->letzterBlock(), (std::array<int, 4>{16, 1024, 1, f.baudrate}));
    }
}

TEST_F(GeraetestartTest, OhneGeraeteLaesstNurDenWaechterAn) {
    anwendung::setBefehlszeile("o");
    waagentyp = 1;
    portwaage = 1;
    anzeigetyp = 1;
    ampeltyp = 1;
    funkbetrieb = 1;
    kameraaktiv = 1;
    erfassung->geraeteStarten();
    EXPECT_EQ(waagentyp + anzeigetyp + ampeltyp + funkbetrieb + kameraaktiv, 0);
    EXPECT_FALSE(verstaerkerSim->istOffen(1));
    EXPECT_TRUE(erfassung->timerwaageok.isEnabled());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
    EXPECT_EQ(einstellung("Waage").toInt(), 0) << "the settings row keeps its values";
}

TEST_F(GeraetestartTest, VerstaerkerAufAnderemKanalGefunden) {
    verstaerkerSim->setVorhandeneKanaele({3});
    verstaerkerSim->setFaktor(0.5);
    waagentyp = 1;
    portwaage = 5;
    erfassung->geraeteStarten();
    EXPECT_EQ(portwaage, 3);
    EXPECT_EQ(einstellung("Portwaage").toInt(), 3);
    EXPECT_EQ(waageok, 1);
    EXPECT_EQ(verstaerkerfaktor, 0.5);
    EXPECT_TRUE(erfassung->Timer1.isEnabled());

    erfassung->geraeteSchliessen();
    EXPECT_FALSE(verstaerkerSim->istOffen(3));
    EXPECT_FALSE(erfassung->Timer1.isEnabled());
    EXPECT_FALSE(erfassung->timerwaageok.isEnabled());
}

// Without an amplifier the start looks for the weighbridge electronics and keeps them as the
// scale from then on.
TEST_F(GeraetestartTest, OhneVerstaerkerWirdDieElektronikDieWaage) {
    verstaerkerSim->setVorhandeneKanaele({});
    geraet(4, std::make_unique<Elektroniksimulator>());
    waagentyp = 1;
    portwaage = 2;
    erfassung->geraeteStarten();
    EXPECT_EQ(waagentyp, 3);
    EXPECT_EQ(einstellung("Waage").toInt(), 3);
    EXPECT_EQ(portwaage, 4);
    EXPECT_EQ(waageok, 1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(GeraetestartTest, OhneJedeWaageMeldungUndTaktAus) {
    verstaerkerSim->setVorhandeneKanaele({});
    waagentyp = 1;
    portwaage = 2;
    erfassung->geraeteStarten();
    EXPECT_EQ(waagentyp, 1);
    EXPECT_EQ(verstaerkerfaktor, 1.0);
    EXPECT_FALSE(erfassung->Timer1.isEnabled());
    EXPECT_TRUE(erfassung->timerwaageok.isEnabled());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(meldungstexte()[0].endsWith("\n\nQUOLVA Dazuzorevazor bis BJ 2014"));
}

// Letter t with the electronics: the raw readings of a fresh tick become the zero.
TEST_F(GeraetestartTest, NullstellenBeimStartMitElektronik) {
    auto g = std::make_unique<Elektroniksimulator>();
    g->setRuhelast(500);
    geraet(4, std::move(g));
    anwendung::setBefehlszeile("t");
    waagentyp = 3;
    portwaage = 2;
    waage.eckennachfuehrung = {0.25, 0.25, 0.25, 0.25};
    erfassung->geraeteStarten();
    const qint32 roh = qint32(std::lround(500 / 4.0 * Elektroniksimulator::rohProKg));
    EXPECT_EQ(waage.eckennull,
              (std::array<double, 4>{double(roh), double(roh), double(roh), double(roh)}));
    laufen(300);
    EXPECT_EQ(fenster->txtgewicht->text(), "0");
}

TEST_F(GeraetestartTest, NullstellenBeimStartMitVerstaerker) {
    anwendung::setBefehlszeile("t");
    waagentyp = 1;
    portwaage = 1;
    verstaerkerSim->setNullstellenErgebnis(0);
    erfassung->geraeteStarten();
    EXPECT_EQ(verstaerkerSim->nullstellungen(), 1);
    EXPECT_EQ(meldungstexte(), QStringList{"Die Waage konnte nicht genullt werden."});

    // Without a scale that opened nothing is zeroed.
    meldung::skriptStarten();
    waagentyp = 0;
    erfassung->geraeteStarten();
    EXPECT_EQ(verstaerkerSim->nullstellungen(), 1);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(GeraetestartTest, ZusatzanzeigeOhnePortMeldetUndStartetWeiter) {
    anzeigetyp = 2;
    portanzeige = 9;
    baudanzeige = 9600;
    intervall = 500;
    erfassung->geraeteStarten();
    EXPECT_FALSE(erfassung->timera.isEnabled());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_TRUE(
        meldungstexte()[0].startsWith("Die Zusatzanzeige konnte nicht geöffnet werden.\n\n8002 "));
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, titelbedienungsfehler);
    EXPECT_TRUE(fenster->optbearbeiten->isChecked()) << "the start went on";
}

TEST_F(GeraetestartTest, StartmodusNachDenBuchstaben) {
    struct Fall {
        const char* zeile;
        const char* modus;
    };
    for (const Fall& f :
         {Fall{"", "optbearbeiten"}, Fall{"dm", "optwiegen"}, Fall{"sd", "optwiegen"},
          Fall{"ns", "optwiegens"}, Fall{"n", "optmanuell"}}) {
        anwendung::setBefehlszeile(QString::fromLatin1(f.zeile));
        erfassung->geraeteStarten();
        for (QRadioButton* knopf :
             {fenster->optbearbeiten, fenster->optwiegen, fenster->optwiegens, fenster->optmanuell})
            EXPECT_EQ(knopf->isChecked(), knopf->objectName() == f.modus) << f.zeile;
    }
}
