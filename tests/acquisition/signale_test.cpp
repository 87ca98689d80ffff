#include "acquisition/farben.h"
#include "acquisition/signale.h"
#include "erfassungsfixture.h"
#include "platform/widgets/lampe.h"
#include "platform/widgets/textfeld.h"
#include "simulatoren/ampelsimulator.h"
#include "simulatoren/anzeigesimulator.h"

#include <QThread>

namespace {

class SignaleTest : public ErfassungTest {
protected:
    // What the device received, once the window has processed its messages.
    QByteArray empfangen(Anzeigesimulator* geraet) {
        laufen(20);
        QByteArray bytes;
        mitGeraet<Anzeigesimulator>(geraet,
                                    [&](Anzeigesimulator& g) { bytes = g.empfangeneBytes(); });
        return bytes;
    }

    std::pair<int, int> lampen() const {
        return {farbe::alsWindowsfarbe(anzeige.rot), farbe::alsWindowsfarbe(anzeige.gruen)};
    }
};

QByteArray bytes(std::initializer_list<int> werte) {
    QByteArray b;
    for (int w : werte)
        b += char(w);
    return b;
}

const QByteArray aus = bytes({3, 1, 0, 2});
const QByteArray rot = bytes({3, 1, 2, 0});

} // namespace

// Kind 1: a recorder on the traffic light's port receives exactly the telegrams.
TEST_F(SignaleTest, AmpeltelegrammeBeimStartBeimSchaltenUndAmEnde) {
    auto* ampel = geraet(6, std::make_unique<Anzeigesimulator>());
    einstellungen.ampeltyp = 1;
    einstellungen.ampelport = 6;
    starten();
    // The start mode, edit mode, switches the light red.
    EXPECT_EQ(empfangen(ampel), bytes({1, 1, 0, 0}) + aus + aus + aus + rot + rot);
    EXPECT_EQ(lampen(), std::pair(farbe::rot, farbe::hellgrau));

    ampelrot();
    ampelbeide(); // no telegram for both lamps
    ampelgruen();
    EXPECT_EQ(empfangen(ampel).mid(24), rot + bytes({3, 1, 1, 3}));
    EXPECT_EQ(lampen(), std::pair(farbe::hellgrau, farbe::gruen));

    erfassung->geraeteSchliessen();
    EXPECT_EQ(empfangen(ampel).mid(32), aus + aus);
    EXPECT_TRUE(erfassung->serampel.portOpen()) << "the end leaves the port open";
}

TEST_F(SignaleTest, AmpelsimulatorErkenntDieTelegramme) {
    auto* ampel = geraet(6, std::make_unique<Ampelsimulator>());
    einstellungen.ampeltyp = 1;
    einstellungen.ampelport = 6;
    starten();
    ampelrot();
    laufen(20);
    mitGeraet<Ampelsimulator>(ampel, [](Ampelsimulator& a) {
        EXPECT_EQ(a.telegramme(), (QStringList{"start", "aus", "aus", "aus", "rot", "rot", "rot"}));
    });
}

// Kind 2: the relay box does not answer on its stored port but on another one, which is
// stored; the light follows the box's acknowledgements.
TEST_F(SignaleTest, RelaisboxAufAnderemPortGefundenUndGespeichert) {
    auto* box = geraet(4, std::make_unique<Relaisboxsimulator>(), Simulatorlauf::Art::EigenerFaden);
    einstellungen.ampeltyp = 2;
    einstellungen.ampelport = 2;
    starten();
    EXPECT_EQ(einstellungen.ampelport, 4);
    EXPECT_EQ(einstellung("ampelcomport").toInt(), 4);
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());

    // The box switches on its own timer while the window runs on; it answers in its thread.
    ampelrot();
    while (erfassung->relaisbox.beschaeftigt()) {
        QThread::msleep(1);
        uhr::nachrichtenVerarbeiten();
    }
    EXPECT_EQ(lampen(), std::pair(farbe::rot, farbe::hellgrau));
    mitGeraet<Relaisboxsimulator>(box, [](Relaisboxsimulator& b) {
        EXPECT_TRUE(b.rot());
        EXPECT_FALSE(b.gruen());
    });
}

TEST_F(SignaleTest, OhneRelaisboxMeldungUndPortZu) {
    einstellungen.ampeltyp = 2;
    einstellungen.ampelport = 2;
    starten();
    EXPECT_EQ(einstellungen.ampeltyp, 2);
    EXPECT_EQ(einstellungen.ampelport, 2);
    EXPECT_FALSE(erfassung->serampel.portOpen());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldungstexte()[0], "Die Ampel konnte nicht geöffnet werden.");
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, sprache.titelinformation);
}

// Kind 3 carries the traffic light's digit in front of each frame; the lamp operations send a
// frame at once, the display timer at its interval.
TEST_F(SignaleTest, ZusatzanzeigeMitAmpelziffer) {
    auto* simulator = geraet(6, std::make_unique<Anzeigesimulator>());
    einstellungen.anzeigetyp = 3;
    einstellungen.ampeltyp = 30;
    einstellungen.portanzeige = 6;
    einstellungen.baudanzeige = 9600;
    einstellungen.intervall = 500;
    starten();
    ASSERT_TRUE(erfassung->timera.isEnabled());
    EXPECT_EQ(empfangen(simulator), "0\r\n1\r\n1\r\n")
        << "the light goes off at the start, then red for edit mode";

    laufen(500);
    EXPECT_EQ(empfangen(simulator).mid(9), "1\r\n") << "edit mode: digit and blank";

    anzeige.betriebsartWaehlen(Betriebsart::dynamisch);
    anzeige.gewicht = "1.230";
    ampelgruen();
    laufen(500);
    waage.alarml1 = 1;
    laufen(500);
    EXPECT_EQ(empfangen(simulator).mid(12), "2\r\n2\r\n2\r\n2001230\r\n2Err L1\r\n")
        << "green twice for the weighing mode and once more";
    EXPECT_EQ(lampen(), std::pair(farbe::hellgrau, farbe::gruen));

    erfassung->geraeteSchliessen();
    EXPECT_FALSE(erfassung->timera.isEnabled());
    EXPECT_FALSE(erfassung->seranzeige.portOpen());
    EXPECT_EQ(lampen(), std::pair(farbe::hellgrau, farbe::hellgrau))
        << "switched off although the display's port is closed";
}

TEST_F(SignaleTest, ZusatzanzeigeAchtstellig) {
    auto* simulator = geraet(6, std::make_unique<Anzeigesimulator>());
    einstellungen.anzeigetyp = 1;
    einstellungen.portanzeige = 6;
    einstellungen.baudanzeige = 9600;
    einstellungen.intervall = 500;
    starten();
    laufen(500);
    EXPECT_EQ(empfangen(simulator), "") << "edit mode sends nothing";
    anzeige.betriebsartWaehlen(Betriebsart::manuell);
    anzeige.gewicht = "-40";
    laufen(500);
    EXPECT_EQ(empfangen(simulator), "=04-00000");
}
