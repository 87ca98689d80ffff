// The real program weighing simulated vehicles and killed again and again at moments spread over
// a weighing and its close-out: the database always opens sound, every weighing is either the
// whole vehicle or marked not Ok at the next start, and no axle or point is left without its
// weighing.
#include "frame/globale.h"
#include "platform/datenbank.h"
#include "platform/werte.h"
#include "schema/datenbankaktualisieren.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/simulatorlauf.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>

namespace {

constexpr int waagenport = 5;
constexpr int abbrueche = 30;

class AbbruchTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        for (const char* datei : {"kelon", "texte.mdb", "kelon.neu", "kelon1.exe"})
            vorlageKopieren(QString::fromLatin1(datei));
        QFile::setPermissions(datei("kelon"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(datei("kelon.neu"), mdb()));
        ASSERT_TRUE(QFile::copy(datei("kelon1.exe"), datei("kelon1.dat")));
        dateiSchreiben("SPRACHE.DAT", "1\r\n");
        programm.programmpfad = ordner();
        programm.datenpfad = ordner();
        programm.datenbankname = QStringLiteral("kelon.mdb");
        datenbankaktualisieren();
        rahmendaten::simulierteWiegebruecke(mdb(), waagenport, 2);
        db::alleSchliessen();

        auto geraet = std::make_unique<Elektroniksimulator>();
        elektronik = geraet.get();
        lauf = std::make_unique<Simulatorlauf>(std::move(geraet), Simulatorlauf::Art::EigenerFaden);
        dateiSchreiben(
            "kelon.ini",
            QStringLiteral("[Ports]\nCOM%1=%2\n").arg(waagenport).arg(lauf->slavePfad()).toUtf8());
    }

    void TearDown() override {
        lauf.reset();
        db::alleSchliessen();
        KelonTest::TearDown();
    }

    QString mdb() const { return datei(QStringLiteral("kelon.mdb")); }

    // Starts the program in dynamic mode as an operator does, with no screen and per-user values
    // in the test's folder.
    void starten(QProcess& programm) const {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), datei(QStringLiteral("benutzer")));
        programm.setProcessEnvironment(umgebung);
        programm.setWorkingDirectory(ordner());
        programm.start(datei(QStringLiteral("kelon")), {QStringLiteral("d")});
        ASSERT_TRUE(programm.waitForStarted(5000));
    }

    // Waits until the program has written its start line, which follows the load and the device
    // start, so that the scale is read before a vehicle comes.
    void gestartetAbwarten(int startzeilenVorher) const {
        QElapsedTimer warten;
        warten.start();
        while (startzeilen() <= startzeilenVorher && warten.elapsed() < 30000)
            QThread::msleep(50);
        ASSERT_GT(startzeilen(), startzeilenVorher) << "the program did not start";
        QThread::msleep(300);
    }

    int startzeilen() const {
        int anzahl = 0;
        for (const QString& zeile : protokolltexte(datei(QStringLiteral("kelon1.dat"))))
            if (zeile.startsWith(QStringLiteral("*** Start"))) ++anzahl;
        db::alleSchliessen();
        return anzahl;
    }

    static void toeten(QProcess& programm) {
        ::kill(pid_t(programm.processId()), SIGKILL);
        programm.waitForFinished(5000);
    }

    // Sends one vehicle on its way and returns how long it takes to cross.
    double fahrzeugSenden() const {
        Ueberfahrt fahrzeug;
        fahrzeug.achslasten = {6000, 9000, 9000};
        fahrzeug.achsabstaende = {3.5, 1.4};
        fahrzeug.geschwindigkeit = 15;
        lauf->mitGeraet(
            [&](Geraet& g) { static_cast<Elektroniksimulator&>(g).setUeberfahrt(fahrzeug, 0.05); });
        return fahrzeug.dauer();
    }

    QVariant wert(const QString& sql) const { return db::wert(mdb(), sql); }

    Elektroniksimulator* elektronik = nullptr;
    std::unique_ptr<Simulatorlauf> lauf;
};

} // namespace

TEST_F(AbbruchTest, KeineWiegungFalschUndNichtsOhneSeineWiegung) {
    QElapsedTimer gesamt;
    gesamt.start();
    for (int i = 0; i < abbrueche; ++i) {
        const int vorher = startzeilen();
        QProcess programm;
        starten(programm);
        gestartetAbwarten(vorher);
        const double dauer = fahrzeugSenden();
        // Moments spread over the crossing (about 1.5 s), the wait for further axles (2 s) and
        // the close-out.
        const int abbruchMs = 200 + (i * 4700) / abbrueche;
        QThread::msleep(abbruchMs);
        toeten(programm);
        const int rest = int(dauer * 1000) + 300 - abbruchMs;
        if (rest > 0) QThread::msleep(rest); // no vehicle stands on the scale at the next start
    }
    // The next start finds what was left open.
    const int vorher = startzeilen();
    QProcess programm;
    starten(programm);
    gestartetAbwarten(vorher);
    toeten(programm);
    std::printf("%d kills in %.1f s\n", abbrueche, gesamt.elapsed() / 1000.0);

    EXPECT_EQ(wert("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Wiegung.offen"))));
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Gewichte g LEFT JOIN Wiegungen w ON g.Wiegung = "
                   "w.Lnummer WHERE w.Lnummer IS NULL")
                  .toInt(),
              0);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Messwerte m LEFT JOIN Gewichte g ON m.Gewicht = "
                   "g.Lnummer WHERE g.Lnummer IS NULL")
                  .toInt(),
              0);
    const int wiegungen = wert("SELECT COUNT(*) FROM Wiegungen").toInt();
    const int ok = wert("SELECT COUNT(*) FROM Wiegungen WHERE Ok = 1").toInt();
    EXPECT_GT(wiegungen, 0);
    // Every weighing marked Ok is the whole vehicle with its three axles.
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Wiegungen w WHERE Ok = 1 AND (abs(Gesamtgewicht - 24000) "
                   "> 480 OR (SELECT COUNT(*) FROM Gewichte g WHERE g.Wiegung = w.Lnummer) <> 3)")
                  .toInt(),
              0);
    std::printf("%d weighings, %d of them whole and Ok\n", wiegungen, ok);
}

// The program held up (SIGSTOP) for 3.5 s and for 6 s right after the first axle of a vehicle:
// the records come late but keep their own times, so each vehicle is one whole weighing.
TEST_F(AbbruchTest, AngehaltenesProgrammTeiltKeinFahrzeug) {
    const int vorher = startzeilen();
    QProcess programm;
    starten(programm);
    gestartetAbwarten(vorher);
    for (const int haltMs : {3500, 6000}) {
        const double dauer = fahrzeugSenden();
        QThread::msleep(650); // the first axle has crossed the platform
        ::kill(pid_t(programm.processId()), SIGSTOP);
        QThread::msleep(haltMs);
        ::kill(pid_t(programm.processId()), SIGCONT);
        // The records held up are read at twice the line's pace, then the wait for further axles
        // runs out.
        QThread::msleep(int(dauer * 1000) + haltMs + 4000);
    }
    toeten(programm);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 2);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Wiegungen WHERE Ok = 1 AND abs(Gesamtgewicht - 24000) "
                   "<= 480")
                  .toInt(),
              2);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Gewichte").toInt(), 6);
}
