/*
 * Checks the traffic light in its three forms: four-byte telegrams, a digit in front of the extra
 * display's text, and a relay box that echoes command bytes. The first two call ampelSchalten
 * against pseudo-terminals and compare the bytes that arrive with the lamp colours kept in the
 * fixture. The relay box tests drive a Relaisbox against a simulator in another thread: a switch
 * queues commands, abwarten processes messages until they are done, and the signals fill the
 * result lists that the tests compare. Waits are measured on the virtual clock, whereas the
 * simulator answers in real time.
 */
#include "acquisition/ampel.h"
#include "acquisition/relaisbox.h"
#include "frame/programmzustand.h"
#include "frame/sprachwerte.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "simulatoren/ampelsimulator.h"
#include "simulatoren/pseudoterminal.h"
#include "simulatoren/simulatorlauf.h"
#include "support/echtzeit.h"
#include "support/testumgebung.h"

#include <QThread>

namespace {

// Built byte by byte, because a QByteArray made from a plain string literal ends at the first zero
// byte, and the telegrams contain zeros.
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

    // Opens nothing: each test opens the port it needs itself, and the port it does not need gets
    // a path that does not exist.
    void portsEintragen(const QString& ampel, const QString& anzeige) {
        dateiSchreiben("kelon.ini",
                       "[Ports]\nCOM1=" + ampel.toUtf8() + "\nCOM2=" + anzeige.toUtf8() + "\n");
        serampel.setCommPort(1);
        seranzeige.setCommPort(2);
    }

    // ampelziffer and lampen are changed in place and carry over from one call to the next, so a
    // test can also check that a switch left them alone.
    void schalten(Ampelschaltung s, short ampeltyp) {
        ampelSchalten(s, ampeltyp, serampel, seranzeige, ampelziffer, anzeigetext, lampen);
    }

    SerielleSchnittstelle serampel, seranzeige;
    QByteArray ampelziffer, anzeigetext;
    // The tests read -1 as a lamp that no switch has coloured yet.
    Ampellampen lampen{-1, -1};
};

// The relay box runs in a thread of its own: the relay commands wait without processing
// messages.
class RelaisboxTest : public AmpelTest {
protected:
    void SetUp() override {
        AmpelTest::SetUp();
        auto box = std::make_unique<Relaisboxsimulator>();
        // Taken before the move, which leaves box empty. From then on lauf owns the simulator, and
        // this pointer is valid only as long as lauf is.
        relaisbox = box.get();
        lauf = std::make_unique<Simulatorlauf>(std::move(box), Simulatorlauf::Art::EigenerFaden);
        portsEintragen(lauf->slavePfad(), "/dev/gibt-es-nicht");
        serampel.setSettings("9600,N,8,1");
        serampel.setInputLen(1);
        serampel.setPortOpen(true);
        steuerung = std::make_unique<Relaisbox>(serampel);
        // Inside the lambda, rot and farbe are the signal's parameters, the lamp and its new
        // colour; farbe hides the namespace of that name.
        QObject::connect(steuerung.get(), &Relaisbox::lampeGeschaltet, [this](bool rot, int farbe) {
            (rot ? lampen.rot : lampen.gruen) = farbe;
        });
        QObject::connect(steuerung.get(), &Relaisbox::befehlBeendet,
                         [this](const QString& e) { ergebnisse << e; });
        QObject::connect(steuerung.get(), &Relaisbox::stoerung,
                         [this](const QString& e) { stoerungen << e; });
        QObject::connect(steuerung.get(), &Relaisbox::wiederDa, [this] { ++wiederDa; });
    }
    void TearDown() override {
        // The controller works on serampel and its signals write into this fixture, so it goes
        // before the base class closes the port. The simulator stays until the fixture's members
        // are destroyed.
        steuerung.reset();
        AmpelTest::TearDown();
    }

    // Switches and lets the clock run until the box's commands are done; the box answers in
    // its own thread, so each step gives it a moment.
    void schalten(Ampelschaltung s) {
        // This form hides the two-argument one of AmpelTest, so the relay box tests switch through
        // the controller and not through ampelSchalten.
        steuerung->schalten(s);
        abwarten();
    }
    void abwarten() {
        while (steuerung->beschaeftigt()) {
            // Real time for the box's thread: without it the virtual clock could reach the end of
            // a command's wait before the echo has arrived, and a working box would seem silent.
            QThread::msleep(1);
            uhr::nachrichtenVerarbeiten();
        }
    }

    void modus(Relaisboxsimulator::Modus m) {
        // The simulator runs in another thread, so its state is touched only inside mitGeraet. The
        // Geraet passed in goes unused because relaisbox is the same object under its own type.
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
        // vorstellen takes a step, not a target: with 11,000 ms elapsed, 20.6 moves the clock on
        // by 9,600 ms. Targets therefore have to ascend within a test.
        uhr::vorstellen(qint64(sekundenNachZehn * 1000) - uhr::virtuellVergangen());
    }
    static double sekundenNachZehn() { return uhr::virtuellVergangen() / 1000.0; }

    Relaisboxsimulator* relaisbox = nullptr;
    std::unique_ptr<Simulatorlauf> lauf;
    std::unique_ptr<Relaisbox> steuerung;
    QStringList ergebnisse;
    QStringList stoerungen;
    int wiederDa = 0;
};

} // namespace

// The fourth byte equals the exclusive or of the first three, for example 3 ^ 1 ^ 2 = 0. The third
// byte picks the lamp: 0 for off, 1 for green, 2 for red.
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
    EXPECT_EQ(ampel.lesen(4, echtzeit::sicherheitshalt), bytes({3, 1, 2, 0}));
    EXPECT_EQ(lampen.rot, 255);
    EXPECT_EQ(lampen.gruen, 14737632);

    schalten(Ampelschaltung::beide, ampeltypen::telegramm);
    EXPECT_EQ(ampel.lesen(50), "") << "there is no telegram for both lamps";
    EXPECT_EQ(lampen.rot, 255);

    schalten(Ampelschaltung::gruen, ampeltypen::telegramm);
    schalten(Ampelschaltung::aus, ampeltypen::telegramm);
    // Both telegrams are read in one go, green before off, which checks their order as well as
    // their bytes.
    EXPECT_EQ(ampel.lesen(8, echtzeit::sicherheitshalt), bytes({3, 1, 1, 3, 3, 1, 0, 2}));
    EXPECT_EQ(lampen.rot, farbe::hellgrau);
    EXPECT_EQ(lampen.gruen, farbe::hellgrau);

    // With this type nothing is sent and the colours stay too: red keeps the light grey of the
    // switch before.
    schalten(Ampelschaltung::rot, ampeltypen::keine);
    EXPECT_EQ(ampel.lesen(50), "");
    EXPECT_EQ(lampen.rot, farbe::hellgrau);
}

// The digit adds 1 for red and 2 for green, so both give 3 and off gives 0. The line is digit,
// text, CR and LF: 3 bytes without a text, 1 + 6 + 2 = 9 with "001230".
TEST_F(AmpelTest, ZifferVorDemTextDerZusatzanzeige) {
    Pseudoterminal anzeige;
    portsEintragen("/dev/gibt-es-nicht", anzeige.slavePfad());
    seranzeige.setPortOpen(true);
    schalten(Ampelschaltung::gruen, ampeltypen::zusatzanzeige);
    EXPECT_EQ(anzeige.lesen(3, echtzeit::sicherheitshalt), "2\r\n")
        << "before the display has built a text";
    anzeigetext = "001230";
    schalten(Ampelschaltung::beide, ampeltypen::zusatzanzeige);
    EXPECT_EQ(anzeige.lesen(9, echtzeit::sicherheitshalt), "3001230\r\n");
    EXPECT_EQ(lampen.rot, farbe::rot);
    EXPECT_EQ(lampen.gruen, farbe::gruen);

    // Here a closed port does not hold back the colours, unlike with the telegram light.
    seranzeige.setPortOpen(false);
    schalten(Ampelschaltung::rot, ampeltypen::zusatzanzeige);
    EXPECT_EQ(ampelziffer, "1") << "digit and lamps change though the port is closed";
    EXPECT_EQ(lampen.rot, farbe::rot);
    EXPECT_EQ(lampen.gruen, farbe::hellgrau);
    schalten(Ampelschaltung::aus, ampeltypen::zusatzanzeige);
    EXPECT_EQ(ampelziffer, "0");
}

TEST_F(RelaisboxTest, EchoSchaltetDieLampen) {
    EXPECT_EQ(relaisboxPruefen(serampel), "Ok");
    schalten(Ampelschaltung::rot);
    EXPECT_EQ(boxLampen(), std::make_pair(true, false));
    EXPECT_EQ(lampen.rot, farbe::rot);
    EXPECT_EQ(lampen.gruen, farbe::hellgrau);
    schalten(Ampelschaltung::gruen);
    EXPECT_EQ(boxLampen(), std::make_pair(false, true));
    EXPECT_EQ(lampen.rot, farbe::hellgrau);
    EXPECT_EQ(lampen.gruen, farbe::gruen);
    schalten(Ampelschaltung::beide);
    EXPECT_EQ(boxLampen(), std::make_pair(true, true));
    schalten(Ampelschaltung::aus);
    EXPECT_EQ(boxLampen(), std::make_pair(false, false));
    // The leading 0 comes from relaisboxPruefen. Each command then sends a preselect byte and,
    // after the echo, the confirm byte one higher: 20 red on, 22 red off, 24 green on, 26 green
    // off. A switch makes two commands, and for a single lamp the other one goes off first: red is
    // 26, 27, 20, 21.
    EXPECT_EQ(boxEmpfing(),
              bytes({0, 26, 27, 20, 21, 22, 23, 24, 25, 24, 25, 20, 21, 26, 27, 22, 23}));
    // Four switches of two commands each; the check's result is returned to its caller and does
    // not appear here.
    EXPECT_EQ(ergebnisse, QStringList(8, "Ok"));
}

// A silent box: each command runs into its wait, the lamps keep their colours, and the failure
// is told once. The next switch tries the box again, and once it answers it is told so.
TEST_F(RelaisboxTest, StummeBoxWirdBeimNaechstenSchaltenWiederVersucht) {
    modus(Relaisboxsimulator::Modus::Stumm);
    schalten(Ampelschaltung::rot);
    EXPECT_EQ(ergebnisse, (QStringList{"Zeitüberschreitung Vorwahl Grün Aus",
                                       "Zeitüberschreitung Vorwahl Rot Ein"}));
    EXPECT_EQ(lampen.rot, -1) << "both lamps keep their colours";
    EXPECT_EQ(lampen.gruen, -1);
    EXPECT_EQ(stoerungen, QStringList{"Zeitüberschreitung Vorwahl Grün Aus"});
    // Only the two preselect bytes: without an echo no confirm byte follows, yet the second
    // command is still tried after the first has failed.
    EXPECT_EQ(boxEmpfing(), bytes({26, 20}));

    modus(Relaisboxsimulator::Modus::Echo);
    schalten(Ampelschaltung::gruen);
    EXPECT_EQ(ergebnisse.mid(2), (QStringList{"Ok", "Ok"}));
    EXPECT_EQ(lampen.gruen, farbe::gruen);
    EXPECT_EQ(wiederDa, 1);
    EXPECT_EQ(stoerungen.size(), 1);
}

// The waits follow the time of day: from the start rounded to the whole second plus one, and for
// red on from the start plus one second. The window's timers run meanwhile.
TEST_F(RelaisboxTest, WartezeitenUndDerTaktLaeuftWeiter) {
    modus(Relaisboxsimulator::Modus::Stumm);
    Zeitgeber timer1;
    int ticks = 0;
    QObject::connect(&timer1, &Zeitgeber::timer, [&] { ++ticks; });
    timer1.setInterval(100);
    struct Fall {
        double start;
        Ampelschaltung schaltung;
        double ende;
    };
    // Green off waits from 10.4 s to 11.0 s, from 20.6 s to 22.0 s; red on one second.
    for (const Fall f :
         {Fall{10.4, Ampelschaltung::aus, 11.0}, Fall{20.6, Ampelschaltung::aus, 22.0}}) {
        // 10.4 rounds to 10 and 20.6 to 21, each plus one, so the wait lasts 0.6 s in one case and
        // 1.4 s in the other.
        uhrAuf(f.start);
        steuerung->schalten(f.schaltung);
        // Stops at the first result, so the time measured is that of green off alone. abwarten
        // then lets red off run out, and the list is cleared because this loop waits for it to
        // fill.
        while (ergebnisse.isEmpty())
            uhr::nachrichtenVerarbeiten();
        EXPECT_NEAR(sekundenNachZehn(), f.ende, 0.02) << f.start;
        abwarten();
        ergebnisse.clear();
    }
    uhrAuf(30.4);
    steuerung->schalten(Ampelschaltung::beide);
    abwarten();
    EXPECT_NEAR(sekundenNachZehn(), 30.4 + 0.6 + 1.0, 0.03) << "green on to 31.0 s, red on 1 s";
    // The waits of 0.6, 1.4 and 1.6 s alone make 3.6 s, about 36 ticks at 100 ms.
    EXPECT_GT(ticks, 30) << "the scale tick ran during the waits";
}

// Commands of a switch that have not begun give way to a later switch.
TEST_F(RelaisboxTest, DerLetzteSchaltbefehlGewinnt) {
    // Called without abwarten, so red is still under way when green comes. Its green off (26, 27)
    // has begun and is finished, its red on (20, 21) is dropped, and then green's own two commands
    // follow.
    steuerung->schalten(Ampelschaltung::rot);
    schalten(Ampelschaltung::gruen);
    EXPECT_EQ(boxEmpfing(), bytes({26, 27, 22, 23, 24, 25}));
    EXPECT_EQ(lampen.gruen, farbe::gruen);
}

// The results, which the event log says, are in the operator's language, the command's name too.
TEST_F(RelaisboxTest, ErgebnisseInDerSpracheDesBedieners) {
    vorlageKopieren(QStringLiteral("texte.mdb"));
    // The texts are looked up in the copied database, so the program path has to point to its
    // folder before the first switch.
    programm.programmpfad = ordner();
    const struct {
        short sprachnummer;
        const char* stumm;
        const char* falschesEcho;
    } faelle[] = {
        {1, "Zeitüberschreitung Vorwahl Grün Aus", "Übertragungsfehler Vorwahl Grün Ein"},
        {2, "timeout on preselect green off", "transmission error on preselect green on"},
        {9, "baigėsi laikas išankstiniam pasirinkimui žalia išjungta",
         "perdavimo klaida išankstinio pasirinkimo metu žalia įjungta"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sprachnummer);
        sprache.sprachnummer = fall.sprachnummer;
        // Each switch leaves two results, so after clearing, index 0 is the silent green off and
        // index 2 the first command of the second switch, green on. value() gives an empty text
        // for a missing entry, which fails the comparison without an invalid access.
        ergebnisse.clear();
        modus(Relaisboxsimulator::Modus::Stumm);
        schalten(Ampelschaltung::rot);
        modus(Relaisboxsimulator::Modus::FalschesEcho);
        schalten(Ampelschaltung::beide);
        EXPECT_EQ(ergebnisse.value(0), QString::fromUtf8(fall.stumm));
        EXPECT_EQ(ergebnisse.value(2), QString::fromUtf8(fall.falschesEcho));
    }
}

TEST_F(RelaisboxTest, FalschesEchoBrichtVorDerBestaetigungAb) {
    modus(Relaisboxsimulator::Modus::FalschesEcho);
    schalten(Ampelschaltung::beide);
    EXPECT_EQ(ergebnisse.value(0), "Übertragungsfehler Vorwahl Grün Ein");
    EXPECT_EQ(relaisboxPruefen(serampel), "Übertragungsfehler Kontrolle Ampelsteuerung");
    // 24 and 20 are the preselect bytes of green on and red on, 0 is the check.
    EXPECT_EQ(boxEmpfing(), bytes({24, 20, 0})) << "no confirm byte is sent";
}

TEST_F(RelaisboxTest, BoxDieNichtVerstummtGibtLeerenText) {
    modus(Relaisboxsimulator::Modus::Geschwaetzig);
    // Waits in real time until the input has piled up, so that the first command already meets a
    // box that keeps talking.
    ASSERT_TRUE(echtzeit::abwarten([&] { return serampel.inBufferCount() >= 100; }));
    schalten(Ampelschaltung::rot);
    // Two commands still report two results, both empty, so an empty text is neither "Ok" nor a
    // timeout.
    EXPECT_EQ(ergebnisse, (QStringList{"", ""}));
    EXPECT_EQ(relaisboxPruefen(serampel), "");
    EXPECT_EQ(boxEmpfing(), "") << "nothing was sent";
}

TEST_F(RelaisboxTest, GeschlossenerPort) {
    serampel.setPortOpen(false);
    EXPECT_EQ(relaisboxPruefen(serampel), "Port für Ampelsteuerung nicht geöffnet");
    // Called on the controller directly, since the fixture's schalten would wait first and hide
    // whether a command had been started at all.
    steuerung->schalten(Ampelschaltung::rot);
    EXPECT_FALSE(steuerung->beschaeftigt());
    EXPECT_EQ(lampen.rot, -1);
}
