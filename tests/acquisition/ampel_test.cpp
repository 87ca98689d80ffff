#include "acquisition/ampel.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "simulatoren/ampelsimulator.h"
#include "simulatoren/pseudoterminal.h"
#include "simulatoren/simulatorlauf.h"
#include "support/testumgebung.h"

#include <QDeadlineTimer>

namespace {

QByteArray bytes(std::initializer_list<int> werte) {
    QByteArray b;
    for (int w : werte)
        b += char(w);
    return b;
}

// Ports COM1 (traffic light) and COM2 (extra display) on pseudo-terminals of the test.
class AmpelTest : public KelonTest {
protected:
    // The ports close before the derived fixtures' pseudo-terminals go, so that no port lock of
    // this process outlives the terminal number another test may get next.
    void TearDown() override {
        serampel.setPortOpen(false);
        seranzeige.setPortOpen(false);
        KelonTest::TearDown();
    }

    void portsEintragen(const QString& ampel, const QString& anzeige) {
        dateiSchreiben("kelon.ini",
                       "[Ports]\nCOM1=" + ampel.toUtf8() + "\nCOM2=" + anzeige.toUtf8() + "\n");
        serampel.setCommPort(1);
        seranzeige.setCommPort(2);
    }

    void schalten(Ampelschaltung s, short ampeltyp) {
        ampelSchalten(s, ampeltyp, serampel, lage, seranzeige, ampelziffer, anzeigetext, lampen);
    }

    SerielleSchnittstelle serampel, seranzeige;
    Relaisboxlage lage;
    QByteArray ampelziffer, anzeigetext;
    Ampellampen lampen{-1, -1};
};

// The relay box runs in a thread of its own: the relay commands wait without processing
// messages.
class RelaisboxTest : public AmpelTest {
protected:
    void SetUp() override {
        AmpelTest::SetUp();
        auto box = std::make_unique<Relaisboxsimulator>();
        relaisbox = box.get();
        lauf = std::make_unique<Simulatorlauf>(std::move(box), Simulatorlauf::Art::EigenerFaden);
        portsEintragen(lauf->slavePfad(), "/dev/gibt-es-nicht");
        serampel.setSettings("9600,N,8,1");
        serampel.setInputLen(1);
        serampel.setPortOpen(true);
    }

    void modus(Relaisboxsimulator::Modus m) {
        lauf->mitGeraet([&](Geraet&) { relaisbox->setModus(m); });
    }
    QByteArray boxEmpfing() {
        QByteArray b;
        lauf->mitGeraet([&](Geraet&) { b = relaisbox->empfangeneBytes(); });
        return b;
    }
    std::pair<bool, bool> boxLampen() {
        std::pair<bool, bool> l;
        lauf->mitGeraet([&](Geraet&) { l = {relaisbox->rot(), relaisbox->gruen()}; });
        return l;
    }
    // Seconds since midnight after the virtual clock has been put at the given time.
    static void uhrAuf(double sekundenNachZehn) {
        uhr::vorstellen(qint64(sekundenNachZehn * 1000) - uhr::virtuellVergangen());
    }
    static double sekundenNachZehn() { return uhr::virtuellVergangen() / 1000.0; }

    Relaisboxsimulator* relaisbox = nullptr;
    std::unique_ptr<Simulatorlauf> lauf;
};

} // namespace

TEST(AmpeltelegrammTest, VierBytesMitPruefbyte) {
    EXPECT_EQ(ampelstarttelegramm(), bytes({1, 1, 0, 0}));
    EXPECT_EQ(ampeltelegramm(ampelbefehlLampen, 0), bytes({3, 1, 0, 2}));
    EXPECT_EQ(ampeltelegramm(ampelbefehlLampen, 1), bytes({3, 1, 1, 3}));
    EXPECT_EQ(ampeltelegramm(ampelbefehlLampen, 2), bytes({3, 1, 2, 0}));
}

TEST_F(AmpelTest, TelegrammampelSendetUndSpiegeltDieLampen) {
    Pseudoterminal ampel;
    portsEintragen(ampel.slavePfad(), "/dev/gibt-es-nicht");
    schalten(Ampelschaltung::rot, ampeltypen::telegramm);
    EXPECT_EQ(lampen.rot, -1) << "a closed port changes nothing";

    serampel.setSettings("19200,N,8,1");
    serampel.setPortOpen(true);
    schalten(Ampelschaltung::rot, ampeltypen::telegramm);
    EXPECT_EQ(ampel.lesen(1000), bytes({3, 1, 2, 0}));
    EXPECT_EQ(lampen.rot, 255);
    EXPECT_EQ(lampen.gruen, 14737632);

    schalten(Ampelschaltung::beide, ampeltypen::telegramm);
    EXPECT_EQ(ampel.lesen(50), "") << "there is no telegram for both lamps";
    EXPECT_EQ(lampen.rot, 255);

    schalten(Ampelschaltung::gruen, ampeltypen::telegramm);
    schalten(Ampelschaltung::aus, ampeltypen::telegramm);
    EXPECT_EQ(ampel.lesen(1000), bytes({3, 1, 1, 3, 3, 1, 0, 2}));
    EXPECT_EQ(lampen.rot, farbe::hellgrau);
    EXPECT_EQ(lampen.gruen, farbe::hellgrau);

    schalten(Ampelschaltung::rot, ampeltypen::keine);
    EXPECT_EQ(ampel.lesen(50), "");
    EXPECT_EQ(lampen.rot, farbe::hellgrau);
}

TEST_F(AmpelTest, ZifferVorDemTextDerZusatzanzeige) {
    Pseudoterminal anzeige;
    portsEintragen("/dev/gibt-es-nicht", anzeige.slavePfad());
    seranzeige.setPortOpen(true);
    schalten(Ampelschaltung::gruen, ampeltypen::zusatzanzeige);
    EXPECT_EQ(anzeige.lesen(1000), "2\r\n") << "before the display has built a text";
    anzeigetext = "001230";
    schalten(Ampelschaltung::beide, ampeltypen::zusatzanzeige);
    EXPECT_EQ(anzeige.lesen(1000), "3001230\r\n");
    EXPECT_EQ(lampen.rot, farbe::rot);
    EXPECT_EQ(lampen.gruen, farbe::gruen);

    seranzeige.setPortOpen(false);
    schalten(Ampelschaltung::rot, ampeltypen::zusatzanzeige);
    EXPECT_EQ(ampelziffer, "1") << "digit and lamps change though the port is closed";
    EXPECT_EQ(lampen.rot, farbe::rot);
    EXPECT_EQ(lampen.gruen, farbe::hellgrau);
    schalten(Ampelschaltung::aus, ampeltypen::zusatzanzeige);
    EXPECT_EQ(ampelziffer, "0");
}

TEST_F(RelaisboxTest, EchoSchaltetDieLampen) {
    EXPECT_EQ(relaisboxPruefen(serampel, lage), "Ok");
    EXPECT_EQ(relaisSchalten(serampel, lage, rotein), "Ok");
    EXPECT_EQ(boxLampen(), std::make_pair(true, false));

    schalten(Ampelschaltung::gruen, ampeltypen::relaisbox);
    EXPECT_EQ(boxLampen(), std::make_pair(false, true));
    EXPECT_EQ(lampen.rot, farbe::hellgrau);
    EXPECT_EQ(lampen.gruen, farbe::gruen);
    schalten(Ampelschaltung::beide, ampeltypen::relaisbox);
    EXPECT_EQ(boxLampen(), std::make_pair(true, true));
    EXPECT_EQ(lampen.rot, farbe::rot);
    schalten(Ampelschaltung::aus, ampeltypen::relaisbox);
    EXPECT_EQ(boxLampen(), std::make_pair(false, false));
    EXPECT_EQ(boxEmpfing(), bytes({0, 20, 21, 22, 23, 24, 25, 24, 25, 20, 21, 26, 27, 22, 23}));
}

TEST_F(RelaisboxTest, StummeBoxLaeuftInDieZeitueberschreitung) {
    modus(Relaisboxsimulator::Modus::Stumm);
    EXPECT_EQ(relaisSchalten(serampel, lage, rotaus), "Zeitüberschreitung Vorwahl Rot Aus");
    EXPECT_EQ(relaisboxPruefen(serampel, lage), "Zeitüberschreitung Kontrolle Ampelsteuerung");
    lampen = {};
    schalten(Ampelschaltung::rot, ampeltypen::relaisbox);
    EXPECT_EQ(lampen.rot, farbe::hellgrau) << "both lamps keep their colours";
    EXPECT_EQ(lampen.gruen, farbe::hellgrau);
    EXPECT_EQ(boxEmpfing(), bytes({22, 0})) << "a silent box gets no further commands";
}

TEST_F(RelaisboxTest, FalschesEchoBrichtVorDerBestaetigungAb) {
    modus(Relaisboxsimulator::Modus::FalschesEcho);
    EXPECT_EQ(relaisSchalten(serampel, lage, gruenein), "Übertragungsfehler Vorwahl Grün Ein");
    EXPECT_EQ(relaisboxPruefen(serampel, lage), "Übertragungsfehler Kontrolle Ampelsteuerung");
    EXPECT_EQ(boxEmpfing(), bytes({24, 0})) << "the confirm byte is not sent";
}

TEST_F(RelaisboxTest, BoxDieNichtVerstummtGibtLeerenText) {
    modus(Relaisboxsimulator::Modus::Geschwaetzig);
    QDeadlineTimer frist(5000);
    while (serampel.inBufferCount() < 100 && !frist.hasExpired()) {
    }
    EXPECT_EQ(relaisSchalten(serampel, lage, rotein), "");
    EXPECT_EQ(relaisboxPruefen(serampel, lage), "");
    EXPECT_EQ(boxEmpfing(), "") << "nothing was sent";
}

TEST_F(RelaisboxTest, GeschlossenerPort) {
    serampel.setPortOpen(false);
    EXPECT_EQ(relaisSchalten(serampel, lage, gruenaus), "Port für Ampelsteuerung nicht geöffnet");
    EXPECT_EQ(relaisboxPruefen(serampel, lage), "Port für Ampelsteuerung nicht geöffnet");
    schalten(Ampelschaltung::rot, ampeltypen::relaisbox);
    EXPECT_EQ(lampen.rot, -1);
}

// A box that falls silent holds the program for one wait of at most 100 ms; after that it counts
// as silent and commands fail at once, until its presence test answers again.
TEST_F(RelaisboxTest, StummeBoxHaeltHoechstensHundertMillisekunden) {
    EXPECT_EQ(relaisboxPruefen(serampel, lage), "Ok");
    modus(Relaisboxsimulator::Modus::Stumm);
    uhrAuf(10.4);
    EXPECT_EQ(relaisSchalten(serampel, lage, rotein), "Zeitüberschreitung Vorwahl Rot Ein");
    EXPECT_GT(sekundenNachZehn(), 10.5);
    EXPECT_LE(sekundenNachZehn(), 10.502);
    EXPECT_TRUE(lage.stumm);

    uhrAuf(20);
    EXPECT_EQ(relaisSchalten(serampel, lage, gruenein), "Ampelsteuerung antwortet nicht: Grün Ein");
    EXPECT_EQ(sekundenNachZehn(), 20) << "no wait for a silent box";
    EXPECT_EQ(boxEmpfing(), bytes({0, 20}));

    modus(Relaisboxsimulator::Modus::Echo);
    EXPECT_EQ(relaisboxPruefen(serampel, lage), "Ok");
    EXPECT_FALSE(lage.stumm);
    EXPECT_EQ(relaisSchalten(serampel, lage, gruenein), "Ok");
}

TEST_F(RelaisboxTest, WartenLaesstKeinenZeitgeberLaufen) {
    modus(Relaisboxsimulator::Modus::Stumm);
    Zeitgeber timer1;
    int ticks = 0;
    QObject::connect(&timer1, &Zeitgeber::timer, [&] { ++ticks; });
    timer1.setInterval(100);
    relaisSchalten(serampel, lage, rotaus);
    EXPECT_EQ(ticks, 0);
}
