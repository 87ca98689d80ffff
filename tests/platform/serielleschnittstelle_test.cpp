#include "platform/fehler.h"
#include "platform/portfehler.h"
#include "platform/serielleschnittstelle.h"
#include "simulatoren/pseudoterminal.h"
#include "support/echtzeit.h"
#include "support/pruefhilfen.h"
#include "support/testumgebung.h"

#include <QFile>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <stdlib.h>
#include <thread>

class SerielleSchnittstelleTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        dateiSchreiben("kelon.ini", "; Schnittstellen dieses Rechners\n[Ports]\nCOM7 = " +
                                        geraet.slavePfad().toUtf8() +
                                        "\ncom9=/dev/gibt-es-nicht\n[Programs]\nFernwartung=x\n");
        port.setCommPort(7);
        port.setSettings("57600,N,8,1");
    }

    // The pseudo-terminal hands bytes on asynchronously; wait, without any event loop, until the
    // port counts them.
    void bisWartend(int anzahl) {
        echtzeit::abwarten([&] { return port.inBufferCount() >= anzahl; });
        ASSERT_EQ(port.inBufferCount(), anzahl);
    }

    Pseudoterminal geraet;
    SerielleSchnittstelle port;
};

TEST_F(SerielleSchnittstelleTest, GeraetepfadAusKelonIniSonstTtyS) {
    EXPECT_EQ(geraetepfad(7), geraet.slavePfad());
    EXPECT_EQ(geraetepfad(9), "/dev/gibt-es-nicht") << "keys without regard to case";
    EXPECT_EQ(geraetepfad(3), qEnvironmentVariable("KELON_GERAETEORDNER") + "/ttyS2")
        << "the test run's own devices";
    const QByteArray ordner = qgetenv("KELON_GERAETEORDNER");
    qunsetenv("KELON_GERAETEORDNER");
    EXPECT_EQ(geraetepfad(3), "/dev/ttyS2");
    qputenv("KELON_GERAETEORDNER", ordner);
    EXPECT_EQ(kelonIniWert("programs", "FERNWARTUNG"), "x");
    EXPECT_EQ(kelonIniWert("Ports", "Fernwartung"), "") << "only the named section";
}

TEST_F(SerielleSchnittstelleTest, LiestUndSchreibtOhneEreignisschleife) {
    port.setPortOpen(true);
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.inBufferCount(), 0);

    geraet.schreiben("hallo");
    bisWartend(5);
    port.setInputLen(1);
    EXPECT_EQ(port.input(), "h");
    EXPECT_EQ(port.inBufferCount(), 4);
    port.setInputLen(0);
    EXPECT_EQ(port.input(), "allo");
    EXPECT_EQ(port.inBufferCount(), 0);

    port.output(QByteArray("\x03\x01\x02\x00", 4));
    EXPECT_EQ(geraet.lesen(4, echtzeit::sicherheitshalt), QByteArray("\x03\x01\x02\x00", 4));

    geraet.schreiben("alt");
    bisWartend(3);
    port.eingangVerwerfen();
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_EQ(port.input(), "");

    port.setPortOpen(false);
    EXPECT_FALSE(port.portOpen());
    port.setPortOpen(false);
}

TEST_F(SerielleSchnittstelleTest, Fehlernummern) {
    SerielleSchnittstelle zweite;
    zweite.setCommPort(7);
    EXPECT_NO_THROW(zweite.setPortOpen(true));
    EXPECT_THAT([&] { port.setPortOpen(true); }, wirftFehler(8005)) << "held by another control";
    zweite.setPortOpen(false);
    port.setPortOpen(true);
    EXPECT_THAT([&] { port.setPortOpen(true); }, wirftFehler(8005));
    EXPECT_THAT([&] { port.setCommPort(3); }, wirftFehler(8005));
    port.setPortOpen(false);

    EXPECT_THAT([&] { port.inBufferCount(); }, wirftFehler(8012));
    EXPECT_THAT([&] { port.input(); }, wirftFehler(8012));
    EXPECT_THAT([&] { port.output("x"); }, wirftFehler(8012));
    EXPECT_THAT([&] { port.eingangVerwerfen(); }, wirftFehler(8012));

    port.setCommPort(9);
    EXPECT_THAT([&] { port.setPortOpen(true); }, wirftFehler(8002));
    EXPECT_FALSE(port.portOpen());
    EXPECT_THAT([&] { port.setCommPort(0); }, wirftFehler(8002));
}

// A port that does not open names its path and why: a link that a device simulator left behind
// names a terminal that is gone.
TEST_F(SerielleSchnittstelleTest, NichtGeoeffneterPortNenntPfadUndGrund) {
    const QString verwaist = datei(QStringLiteral("waage"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/pts/999999"), verwaist));
    const QString fehlt = datei(QStringLiteral("gibtsnicht"));
    setKelonIniWert("Ports", "COM5", verwaist);
    setKelonIniWert("Ports", "COM6", fehlt);
    struct Fall {
        short port;
        QString text;
    };
    for (const Fall& f :
         {Fall{5, "COM5 '" + verwaist + "' verweist auf '/dev/pts/999999', das es nicht gibt"},
          Fall{6, "COM6 '" + fehlt + "' gibt es nicht"}}) {
        port.setCommPort(f.port);
        try {
            port.setPortOpen(true);
            ADD_FAILURE() << "COM" << f.port << " opened";
        } catch (const Fehler& fehler) {
            EXPECT_EQ(fehler.nummer(), 8002);
            EXPECT_EQ(fehler.beschreibung().toStdString(), f.text.toStdString());
        }
    }
}

// A line whose device goes away under the open port (the other end of the terminal closed, as
// an unplugged adapter or an ended simulator leaves it): the write and the read fail with that
// cause, naming the port and its path, in the port's own thread too; the read's failure is raised
// once while the port stays open, and a port that is not open says so by name.
TEST_F(SerielleSchnittstelleTest, GeraetWegUnterDemOffenenPort) {
    using U = Portfehler::Ursache;
    const auto ursache = [](const std::function<void()>& schritt) -> std::optional<U> {
        try {
            schritt();
        } catch (const Portfehler& fehler) {
            return fehler.ursache();
        }
        return std::nullopt;
    };
    for (const bool eigenerFaden : {false, true}) {
        SCOPED_TRACE(eigenerFaden ? "in its own thread" : "in the window's thread");
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        const QString slave = QString::fromLocal8Bit(ptsname(master));
        setKelonIniWert("Ports", "COM4", slave);
        SerielleSchnittstelle weg;
        if (eigenerFaden) weg.setEigenerLesefaden();
        weg.setCommPort(4);
        EXPECT_EQ(ursache([&] { weg.output("x"); }), U::nichtOffen);
        try {
            weg.input();
        } catch (const Portfehler& fehler) {
            EXPECT_EQ(fehler.beschreibung(), "COM4 '" + slave + "' ist nicht geöffnet");
        }
        weg.setPortOpen(true);
        EXPECT_EQ(ursache([&] { weg.inBufferCount(); }), std::nullopt) << "the line is there";
        ::close(master);
        try {
            weg.output("Ampel");
            ADD_FAILURE() << "written to a line without its device";
        } catch (const Portfehler& fehler) {
            EXPECT_EQ(fehler.ursache(), U::sendenGeraetWeg);
            EXPECT_EQ(fehler.nummer(), 8002);
            EXPECT_EQ(fehler.beschreibung(), "COM4 '" + slave +
                                                 "': Senden von 5 Bytes fehlgeschlagen, das "
                                                 "Gerät ist nicht mehr verbunden");
        }
        EXPECT_EQ(ursache([&] { weg.inBufferCount(); }), U::lesenGeraetWeg);
        EXPECT_EQ(ursache([&] { EXPECT_EQ(weg.input(), ""); }), std::nullopt)
            << "said once while the port stays open";
        weg.setPortOpen(false);
        // The terminal went with its other end: the path is gone.
        EXPECT_EQ(ursache([&] { weg.setPortOpen(true); }), U::gibtEsNicht);
    }
}

TEST_F(SerielleSchnittstelleTest, EinstellungstextWirdGeprueft) {
    for (const char* gueltig : {"9600,N,8,1", "19200,e,7,2", "1200,O,8,1.5"}) {
        EXPECT_NO_THROW(port.setSettings(gueltig)) << gueltig;
        EXPECT_EQ(port.settings(), gueltig);
    }
    for (const char* ungueltig :
         {"", "9600,N,8", "schnell,N,8,1", "9600,X,8,1", "9600,N,9,1", "9600,N,8,3"})
        EXPECT_THAT([&] { port.setSettings(ungueltig); }, wirftFehler(380)) << ungueltig;
    EXPECT_EQ(port.settings(), "1200,O,8,1.5");
    port.setPortOpen(true);
    EXPECT_NO_THROW(port.setSettings("57600,N,8,1"));
}

// A device that floods the line: the receive buffer keeps the newest few seconds of the line's
// bytes, reports the overflow once per episode, and a read takes at most what it asks for.
TEST_F(SerielleSchnittstelleTest, EingangspufferBleibtInSeinerGrenze) {
    QStringList meldungen;
    SerielleSchnittstelle::setUeberlaufmelder([&](int nummer, const QString& pfad) {
        meldungen << QString("COM%1 %2").arg(nummer).arg(pfad);
    });
    port.setSettings("9600,N,8,1");
    port.setPortOpen(true);
    ASSERT_EQ(port.eingangsgrenze(), 9600) << "ten seconds of 960 bytes";
    EXPECT_EQ(port.bytesInZeit(100), 96);

    QByteArray gesendet;
    for (int i = 0; i < 20; ++i) {
        const QByteArray stueck(1000, char('a' + i));
        gesendet += stueck;
        geraet.zustellen(stueck);
        port.inBufferCount();
    }
    EXPECT_EQ(port.inBufferCount(), 9600);
    EXPECT_EQ(port.verworfeneBytes(), 10400);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], "COM7 " + geraetepfad(7));
    EXPECT_EQ(port.input(1000), gesendet.mid(10400, 1000)) << "the oldest bytes went";
    EXPECT_EQ(port.input(), gesendet.right(8600));

    port.setPortOpen(false);
    port.setPortOpen(true);
    for (int i = 0; i < 11; ++i) {
        geraet.zustellen(QByteArray(1000, 'x'));
        port.inBufferCount();
    }
    EXPECT_EQ(meldungen.size(), 2) << "reported again after a new opening";
    geraet.zustellen(QByteArray(1000, 'x'));
    port.inBufferCount();
    EXPECT_EQ(meldungen.size(), 2) << "once while the buffer stays full";
    port.input();
    for (int i = 0; i < 11; ++i) {
        geraet.zustellen(QByteArray(1000, 'y'));
        port.inBufferCount();
    }
    EXPECT_EQ(meldungen.size(), 3) << "reported again once it had been read empty";
    SerielleSchnittstelle::setUeberlaufmelder({});
}

// A port read in a thread of its own takes what arrives off the line while the window's thread
// is busy for seconds: the device, which can write only as far as the operating system's small
// buffer holds, is never held up, and nothing is lost or reordered.
TEST_F(SerielleSchnittstelleTest, EigenerLesefadenLiestWaehrendDasFensterBeschaeftigtIst) {
    port.setEigenerLesefaden();
    port.setPortOpen(true);
    QByteArray gesendet;
    for (int i = 0; i < 200000; ++i)
        gesendet += char('0' + i % 61);
    std::atomic<bool> fertig{false};
    std::thread geraetefaden([&] {
        for (qsizetype ab = 0; ab < gesendet.size(); ab += 1000)
            geraet.schreiben(gesendet.mid(ab, 1000));
        fertig = true;
    });
    // The window's thread reads nothing meanwhile: a device held up by the full buffer would
    // never be done.
    const bool rechtzeitig = echtzeit::abwarten([&] { return fertig.load(); });
    QByteArray empfangen;
    while (!fertig) // a device held up is let go, so that the case ends
        empfangen += port.input();
    geraetefaden.join();
    EXPECT_TRUE(rechtzeitig) << "the device was held up";
    bisWartend(int(gesendet.size() - empfangen.size()));
    EXPECT_EQ(empfangen + port.input(), gesendet);
    port.output("A");
    EXPECT_EQ(geraet.lesen(1, echtzeit::sicherheitshalt), "A");
    port.setPortOpen(false);
    EXPECT_THAT([&] { port.inBufferCount(); }, wirftFehler(8012));
}

TEST_F(SerielleSchnittstelleTest, NurSendenderPortVerwirftWasKommt) {
    port.setNurSenden(true);
    port.setPortOpen(true);
    geraet.zustellen(QByteArray(3000, '\xFF'));
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_TRUE(port.input().isEmpty());
    port.output("A");
    EXPECT_EQ(geraet.lesen(1, echtzeit::sicherheitshalt), "A");
}

// A simulated device with no program reading sends on as a real one does: what the full line
// cannot take is lost, and the sender is free again for whoever waits for it.
TEST_F(SerielleSchnittstelleTest, GeraetOhneLeserSendetWeiter) {
    geraet.schreiben(QByteArray(1 << 20, 'x'));
    port.setPortOpen(true);
    port.output("A");
    EXPECT_EQ(geraet.lesen(1, echtzeit::sicherheitshalt), "A");
}

// kelon.ini is UTF-8 whatever an editor put in front: a byte-order mark of UTF-8 or of UTF-16
// costs no section.
TEST_F(SerielleSchnittstelleTest, KelonIniAlsUtf8MitOderOhneBytefolgemarke) {
    for (const QByteArray& anfang : {QByteArray(), QByteArray("\xEF\xBB\xBF"),
                                     QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF")}) {
        dateiSchreiben("kelon.ini", anfang + "[Ports]\r\nCOM4=/dev/ttyUSB0\r\n[Programs]\r\n"
                                             "VenTech=/opt/übernahme\r\n");
        EXPECT_EQ(geraetepfad(4), "/dev/ttyUSB0") << anfang.toHex().constData();
        EXPECT_EQ(kelonIniWert("Programs", "VenTech"), "/opt/übernahme")
            << anfang.toHex().constData();
    }
}

// Two program folders that reach one device by different paths (a link and the device) do not
// both read it: the second open is refused as a port already open.
TEST_F(SerielleSchnittstelleTest, EinGeraetUeberZweiPfadeNurEinmal) {
    ASSERT_TRUE(QFile::link(geraet.slavePfad(), datei("waage")));
    dateiSchreiben("kelon.ini", "[Ports]\nCOM7=" + datei("waage").toUtf8() +
                                    "\nCOM8=" + geraet.slavePfad().toUtf8() + "\n");
    port.setPortOpen(true);
    SerielleSchnittstelle zweite;
    zweite.setCommPort(8);
    EXPECT_THAT([&] { zweite.setPortOpen(true); }, wirftFehler(8005));
    port.setPortOpen(false);
    EXPECT_NO_THROW(zweite.setPortOpen(true)) << "free again once the first lets go";
    zweite.setPortOpen(false);
}
