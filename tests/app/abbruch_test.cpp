// The real program weighing simulated vehicles and killed again and again at moments spread over
// a weighing and its close-out: the database always opens sound, every weighing is either the
// whole vehicle or marked not Ok at the next start, and no axle or point is left without its
// weighing.
#include "programmlauf.h"

#include "platform/datenbank.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

namespace {

constexpr int abbrueche = 30;
// The kills are dealt out to three program folders, each killed at every third moment of the 30,
// so that three CTest entries share the loop's real time.
constexpr int drittel = 3;

using AbbruchTest = ProgrammlaufTest;

class Abbrueche : public ProgrammlaufTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(Abbrueche, KeineWiegungFalschUndNichtsOhneSeineWiegung) {
    QElapsedTimer gesamt;
    gesamt.start();
    for (int i = GetParam(); i < abbrueche; i += drittel) {
        const int vorher = startzeilen();
        const int abflussVorher = abflusszeilen();
        QProcess programm;
        starten(programm);
        gestartetAbwarten(programm, vorher);
        // The vehicle sets off once the program reads the line as it comes and has watched the
        // empty scale for longer than the wait for further axles, so that nothing from before
        // the opening can be part of it (which alone would mark it not Ok), and the moments below
        // fall where they are meant to in its weighing however late a loaded machine lets the
        // program read.
        abgeflossenAbwarten(programm, abflussVorher);
        const Fahrt fahrt = fahrzeugSenden(6000);
        // Moments spread over the crossing (about 2.3 s), the wait for further axles (5 s) and
        // the close-out, on the electronics' clock, which a busy machine holds up as it holds
        // up the program.
        ASSERT_TRUE(simulatorzeitAbwarten(fahrt.ab + 200 + (i * 7700) / abbrueche));
        toeten(programm);
        // No vehicle stands on the scale at the next start.
        ASSERT_TRUE(simulatorzeitAbwarten(fahrt.bis + 300));
    }
    // The next start finds what was left open.
    const int vorher = startzeilen();
    QProcess programm;
    starten(programm);
    gestartetAbwarten(programm, vorher);
    toeten(programm);
    std::printf("%d kills in %.1f s\n", abbrueche / drittel, gesamt.elapsed() / 1000.0);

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

INSTANTIATE_TEST_SUITE_P(Drittel, Abbrueche, ::testing::Range(0, drittel));

// The program held up (SIGSTOP) for 3.5 s and for 6 s right after the first axle of a vehicle:
// the records come late but keep their own times, so each vehicle is one whole weighing.
TEST_F(AbbruchTest, AngehaltenesProgrammTeiltKeinFahrzeug) {
    const int vorher = startzeilen();
    QProcess programm;
    starten(programm);
    gestartetAbwarten(programm, vorher);
    int fahrzeuge = 0;
    for (const int haltMs : {3500, 6000}) {
        // The first vehicle sets off once the program has watched the empty scale for longer
        // than the wait for further axles: nothing before its start can be part of it.
        const Fahrt fahrt = fahrzeugSenden(fahrzeuge == 0 ? 6000 : 50);
        // The first axle has crossed the platform.
        ASSERT_TRUE(simulatorzeitAbwarten(fahrt.ab + 650));
        ::kill(pid_t(programm.processId()), SIGSTOP);
        QThread::msleep(haltMs);
        ::kill(pid_t(programm.processId()), SIGCONT);
        // The records held up are read at twice the line's pace, then the wait for further axles
        // runs out and the weighing is closed.
        ++fahrzeuge;
        // Its row is in the file a moment before the file that names it as open: a row that
        // weighs nothing yet is not closed.
        ASSERT_TRUE(echtzeit::abwarten([&] {
            const int wiegungen =
                wert("SELECT COUNT(*) FROM Wiegungen WHERE Gesamtgewicht > 0").toInt();
            db::alleSchliessen();
            return wiegungen >= fahrzeuge && !QFile::exists(datei("Wiegung.offen"));
        })) << "the weighing was not closed";
    }
    toeten(programm);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Wiegungen").toInt(), 2);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Wiegungen WHERE Ok = 1 AND abs(Gesamtgewicht - 24000) "
                   "<= 480")
                  .toInt(),
              2);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Gewichte").toInt(), 6);
}
