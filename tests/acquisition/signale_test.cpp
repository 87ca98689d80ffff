#include "acquisition/farben.h"
#include "acquisition/signale.h"
#include "erfassungsfixture.h"
#include "frame/globale.h"
#include "frame/sprachwerte.h"
#include "platform/serielleschnittstelle.h"
#include "simulatoren/ampelsimulator.h"
#include "simulatoren/anzeigesimulator.h"
#include "widgets/lampe.h"
#include "widgets/textfeld.h"

#include <QRegularExpression>
#include <QThread>

namespace signale_test {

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
    EXPECT_EQ(erfassung->geraetefund().ampelport(), 4);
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
    EXPECT_EQ(erfassung->geraetefund().ampelport(), 2);
    EXPECT_FALSE(erfassung->serampel.portOpen());
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldungstexte()[0], "Die Ampel konnte nicht geöffnet werden.");
    EXPECT_EQ(meldung::aufgezeichnet()[0].titel, sprache.titelinformation);
}

namespace {

// A port that the settings give another device of the program: the scale (weighbridge electronics
// that have not answered, a weight indicator), the extra display, the radio receiver or the
// moisture meter.
struct Fremdgeraetfall {
    const char* name;
    std::function<void(short port)> zuordnen;
};

void PrintTo(const Fremdgeraetfall& f, std::ostream* aus) {
    *aus << f.name;
}

class RelaisboxFremdgeraetTest : public SignaleTest,
                                 public testing::WithParamInterface<Fremdgeraetfall> {
protected:
    // The start with the relay box on port 7, the other device on port 4, and the box's port as
    // stored: the box is found, and the other device never got its probe, byte 0.
    void suchen(short gespeicherterPort) {
        auto* fremd = geraet(4, std::make_unique<Anzeigesimulator>());
        geraet(7, std::make_unique<Relaisboxsimulator>(), Simulatorlauf::Art::EigenerFaden);
        einstellungen.ampeltyp = 2;
        einstellungen.ampelport = gespeicherterPort;
        GetParam().zuordnen(4);
        starten();
        EXPECT_EQ(erfassung->geraetefund().ampelport(), 7);
        laufen(20);
        mitGeraet<Anzeigesimulator>(fremd, [](Anzeigesimulator& a) {
            EXPECT_FALSE(a.empfangeneBytes().contains('\0'))
                << a.empfangeneBytes().toHex().constData();
        });
    }
};

} // namespace

// The relay box does not answer on its stored port: its search probes the ports in turn, but
// never one of another device, which would take the box's byte 0 for a telegram of its own.
TEST_P(RelaisboxFremdgeraetTest, ProbtNieDenPortEinesAnderenGeraets) {
    suchen(2);
}

// The settings give the relay box the port of another device: that port is passed over too.
TEST_P(RelaisboxFremdgeraetTest, ProbtAuchDenGespeichertenPortNichtWennErEinemAnderenGehoert) {
    suchen(4);
}

INSTANTIATE_TEST_SUITE_P(Faelle, RelaisboxFremdgeraetTest,
                         testing::Values(Fremdgeraetfall{"waage_antwortet_nicht",
                                                         [](short port) {
                                                             einstellungen.waagentyp = 3;
                                                             einstellungen.portwaage = port;
                                                         }},
                                         Fremdgeraetfall{"gewichtsanzeige",
                                                         [](short port) {
                                                             einstellungen.waagentyp = 2;
                                                             einstellungen.portwaage = port;
                                                         }},
                                         Fremdgeraetfall{"zusatzanzeige",
                                                         [](short port) {
                                                             einstellungen.anzeigetyp = 2;
                                                             einstellungen.portanzeige = port;
                                                             einstellungen.baudanzeige = 9600;
                                                             einstellungen.intervall = 500;
                                                         }},
                                         Fremdgeraetfall{"funk",
                                                         [](short port) {
                                                             einstellungen.funkbetrieb = 1;
                                                             einstellungen.funkcomport = port;
                                                         }},
                                         Fremdgeraetfall{"feuchte",
                                                         [](short port) {
                                                             einstellungen.feuchtemessg = 1;
                                                             einstellungen.fcomport = port;
                                                         }}),
                         [](const testing::TestParamInfo<Fremdgeraetfall>& info) {
                             return std::string(info.param.name);
                         });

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

// A frame the extra display's port does not take is logged with the port, once for a streak of
// failed ticks; the port taking frames again is logged too.
TEST_F(SignaleTest, ZusatzanzeigeOhneAbnahmeEinmalImProtokoll) {
    geraet(6, std::make_unique<Anzeigesimulator>());
    einstellungen.anzeigetyp = 1;
    einstellungen.portanzeige = 6;
    einstellungen.baudanzeige = 9600;
    einstellungen.intervall = 500;
    starten();
    anzeige.betriebsartWaehlen(Betriebsart::manuell);
    laufen(500);
    const auto zeilen = [this](const char* text) {
        return protokoll().filter(QString::fromUtf8(text)).size();
    };
    ASSERT_EQ(zeilen("Zusatzanzeige"), 0);

    erfassung->seranzeige.setPortOpen(false);
    laufen(2000);
    EXPECT_EQ(zeilen("Zusatzanzeige an COM6 nimmt nichts an: "), 1)
        << protokoll().join(u'\n').toStdString();
    erfassung->seranzeige.setPortOpen(true);
    laufen(1000);
    EXPECT_EQ(zeilen("Zusatzanzeige an COM6 nimmt wieder an"), 1);
    erfassung->seranzeige.setPortOpen(false);
    laufen(1000);
    EXPECT_EQ(zeilen("Zusatzanzeige an COM6 nimmt nichts an: "), 2) << "a new streak";
}

// The extra display's adapter pulled out under the running program, in the English window: the
// event log names the port, its device path and why the frames do not go out, in English.
TEST_F(SignaleTest, ZusatzanzeigeOhneGeraetImProtokollInDerSpracheDesBedieners) {
    sprache.sprachnummer = 2;
    auto* simulator = geraet(6, std::make_unique<Anzeigesimulator>());
    const QString pfad = geraetepfad(6);
    einstellungen.anzeigetyp = 1;
    einstellungen.portanzeige = 6;
    einstellungen.baudanzeige = 9600;
    einstellungen.intervall = 500;
    starten();
    anzeige.betriebsartWaehlen(Betriebsart::manuell);
    laufen(500);
    geraetEntfernen(simulator);
    laufen(2000);
    const QStringList zeilen = protokoll().filter(QStringLiteral("Extra display"));
    ASSERT_EQ(zeilen.size(), 1) << protokoll().join(u'\n').toStdString();
    EXPECT_TRUE(
        zeilen[0].contains(QStringLiteral("Extra display on COM6 does not accept data: COM6 '") +
                           pfad + QStringLiteral("': sending ")))
        << zeilen[0].toStdString();
    EXPECT_TRUE(
        zeilen[0].endsWith(QStringLiteral(" bytes failed, the device is no longer connected")))
        << zeilen[0].toStdString();
    static const QRegularExpression deutsch(QStringLiteral("[äöüß]|\\b(nicht|Gerät|Senden|Bytes "
                                                           "von|fehlgeschlagen)\\b"));
    EXPECT_FALSE(deutsch.match(zeilen[0]).hasMatch()) << zeilen[0].toStdString();
}

} // namespace signale_test
