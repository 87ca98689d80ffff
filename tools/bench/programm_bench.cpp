// Times what an operator meets in the real program (build/bin/kelon, started as a child process in
// a program folder of its own): the start up to its start line in the event log, and the dynamic
// weighing of simulated vehicles with the extra display of kind 2 on, whose frames the program
// sends every 100 ms while a weighing mode is on. A frame that comes late shows how long the
// window's thread was held, the scale tick with it; the close-out of every vehicle is measured
// that way, the first after the start included. A probe preloaded into the program
// (ereignissonde.cpp) times each block of the window's event loop to the millisecond, and the
// program's anonymous memory (RssAnon) is read after each weighing. "--datei F" works on a copy of
// the database F that "kelon-datagen wiegungen F --aktualisieren" made (otherwise the template's
// empty one), "--fahrzeuge N" sends N vehicles (3 unless given), "--ordner D" lays the program
// folder out in D. "--bedienen S" keeps the program S seconds more on the screen of $DISPLAY (not
// offscreen), for an operator to work it, and names every frame that came late meanwhile. The
// machine's load is printed beside the figures, which it changes. Run by hand, not by CTest; the
// bounds are 50 ms over the display's 100 ms and a block of 30 ms, every close-out, and 2 MB for
// the memory the second half of the weighings adds.
#include "benchliste.h"
#include "benchordner.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/pseudoterminal.h"
#include "simulatoren/simulatorlauf.h"
#include "simulatoren/ueberfahrt.h"
#include "simulatoren/wiegebrueckeneinstellung.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace programm_bench {

namespace {

constexpr int waagenport = 5;
constexpr int anzeigeport = 6;

// The times at which the display's frames (each ending in a line feed) arrive, on the bench's own
// steady clock. Frames read together arrived together: the reader was late, not the program.
class Anzeigeempfang {
public:
    explicit Anzeigeempfang(const QElapsedTimer& uhr) : m_uhr(uhr) {
        m_faden = std::thread([this] {
            pollfd warten{m_pty.master(), POLLIN, 0};
            char puffer[256];
            while (!m_beenden) {
                if (::poll(&warten, 1, 50) <= 0) continue;
                const ssize_t gelesen = ::read(m_pty.master(), puffer, sizeof puffer);
                if (gelesen <= 0) continue;
                const auto rahmen =
                    std::max<std::ptrdiff_t>(1, std::count(puffer, puffer + gelesen, '\n'));
                const std::lock_guard sperre(m_sperre);
                m_zeiten.push_back(m_uhr.nsecsElapsed() / 1e6);
                if (rahmen > 1) ++m_zusammen;
            }
        });
    }
    ~Anzeigeempfang() {
        m_beenden = true;
        m_faden.join();
    }
    QString slavePfad() const { return m_pty.slavePfad(); }
    std::vector<double> zeiten() {
        const std::lock_guard sperre(m_sperre);
        return m_zeiten;
    }
    // The reads that found more than one frame.
    int zusammen() {
        const std::lock_guard sperre(m_sperre);
        return m_zusammen;
    }

private:
    const QElapsedTimer& m_uhr;
    Pseudoterminal m_pty;
    std::mutex m_sperre;
    std::vector<double> m_zeiten;
    int m_zusammen = 0;
    std::atomic<bool> m_beenden{false};
    std::thread m_faden;
};

// The longest time between two arrivals within [von, bis]; the time of its start in `bei`.
double laengsteLuecke(const std::vector<double>& zeiten, double von, double bis, double& bei) {
    double laengste = 0;
    for (size_t i = 1; i < zeiten.size(); ++i) {
        if (zeiten[i] < von || zeiten[i - 1] > bis) continue;
        if (zeiten[i] - zeiten[i - 1] > laengste) {
            laengste = zeiten[i] - zeiten[i - 1];
            bei = zeiten[i - 1];
        }
    }
    return laengste;
}

// The blocks of the window's event loop that the probe wrote: their starts on the monotonic clock
// in ms (QElapsedTimer's reference), and their lengths.
struct Blockade {
    double bei = 0;
    double ms = 0;
    double rechenMs = 0; // the main thread's CPU time in it, which the load does not stretch
    double wartenMs = 0; // the time the thread was ready but waited for a CPU, the load's share
};

std::vector<Blockade> blockaden(const QString& datei) {
    std::vector<Blockade> gelesen;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return gelesen;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        const QList<QByteArray> teile = zeile.split(' ');
        if (teile.size() == 4)
            gelesen.push_back({teile[0].toDouble(), teile[1].toDouble(), teile[2].toDouble(),
                               teile[3].toDouble()});
    }
    return gelesen;
}

// The longest block that began within [von, bis] (monotonic ms), by the clock or by the CPU
// time in it.
Blockade laengsteBlockade(const std::vector<Blockade>& alle, double von, double bis,
                          double Blockade::*wie = &Blockade::ms) {
    Blockade laengste;
    for (const Blockade& b : alle)
        if (b.bei >= von && b.bei <= bis && b.*wie > laengste.*wie) laengste = b;
    return laengste;
}

// The process's anonymous memory in MB, as the kernel counts it.
double anonymMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("RssAnon:"))
            return zeile.mid(8).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

QByteArray last() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').mid(0, 3).join(' ') : "?";
}

// The gaps between two arrivals within [von, bis] longer than the bound, each named with the
// longest block of the event loop that began in it (or up to 100 ms before it, as the frame
// before it went out), by its CPU time and its wait for a CPU. `monoton` turns the bench's clock
// into the probe's.
template <class Monoton>
int lueckenUeber(const std::vector<double>& zeiten, double von, double bis, double grenze,
                 const std::vector<Blockade>& alle, Monoton monoton) {
    int anzahl = 0;
    for (size_t i = 1; i < zeiten.size(); ++i) {
        if (zeiten[i] < von || zeiten[i - 1] > bis || zeiten[i] - zeiten[i - 1] <= grenze) continue;
        ++anzahl;
        Blockade b;
        for (const Blockade& kandidat : alle)
            if (kandidat.bei >= monoton(zeiten[i - 1] - 100) &&
                kandidat.bei <= monoton(zeiten[i]) && kandidat.ms > b.ms)
                b = kandidat;
        std::printf("  gap of %.0f ms at %.3f s on the monotonic clock: its longest block %.0f ms, "
                    "%.0f ms of CPU, %.0f ms waiting for a CPU\n",
                    zeiten[i] - zeiten[i - 1], monoton(zeiten[i - 1]) / 1000, b.ms, b.rechenMs,
                    b.wartenMs);
    }
    return anzahl;
}

// The simulated weighbridge with the extra display of kind 2 on its port, a frame every 100 ms,
// the close-out's total and number shown a second each.
void einstellen(const QString& mdb) {
    simulierteWiegebrueckeEinstellen(mdb, waagenport, 5,
                                     {{"Gewichtsanzeige", 1},
                                      {"Nummernanzeige", 1},
                                      {"Anzeige", 2},
                                      {"Portanzeige", anzeigeport},
                                      {"Baudanzeige", 9600},
                                      {"Intervall", 100}});
}

QVariant wert(const QString& datei, const QString& sql) {
    const QVariant ergebnis = db::wert(datei, sql);
    db::alleSchliessen();
    return ergebnis;
}

// Waits until the condition holds, at most the milliseconds given; false when it did not.
template <class Bedingung> bool abwarten(Bedingung bedingung, int hoechstensMs) {
    QElapsedTimer warten;
    warten.start();
    while (!bedingung()) {
        if (warten.elapsed() > hoechstensMs) return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

int ausfuehren(int argc, char** argv) {
    // The upgrade of the folder's database shows the busy pointer, which needs a GUI application;
    // the bench's own draws nothing, and the program it starts keeps the environment's platform.
    std::vector<char*> argumentliste(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    argumentliste.insert(argumentliste.begin() + 1, {platform, offscreen});
    int anzahl = int(argumentliste.size());
    QGuiApplication app(anzahl, argumentliste.data());
    QString quelle;
    QString ordnerpfad;
    int fahrzeuge = 3;
    int bedienen = 0;
    const QStringList argumente = app.arguments();
    for (int i = 1; i + 1 < argumente.size(); i += 2) {
        if (argumente[i] == QLatin1String("--datei"))
            quelle = argumente[i + 1];
        else if (argumente[i] == QLatin1String("--fahrzeuge"))
            fahrzeuge = argumente[i + 1].toInt();
        else if (argumente[i] == QLatin1String("--ordner"))
            ordnerpfad = argumente[i + 1];
        else if (argumente[i] == QLatin1String("--bedienen"))
            bedienen = argumente[i + 1].toInt();
    }
    QTemporaryDir temporaer;
    const QDir ordner(ordnerpfad.isEmpty() ? temporaer.path() : ordnerpfad);
    QDir().mkpath(ordner.path());
    const QString mdb = ordner.filePath(QStringLiteral("kelon.mdb"));
    const QString protokoll = ordner.filePath(QStringLiteral("kelon1.dat"));
    if (!quelle.isEmpty() && !QFile::copy(quelle, mdb)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(quelle));
        return 1;
    }
    benchordnerAnlegen(ordner.path());
    const QDir gebaut(QStringLiteral(KELON_PROGRAMMORDNER));
    QFile::copy(gebaut.filePath(QStringLiteral("kelon")), ordner.filePath(QStringLiteral("kelon")));
    QFile::copy(ordner.filePath(QStringLiteral("kelon1.exe")), protokoll);
    einstellen(mdb);
    const int wiegungenVorher = wert(mdb, QStringLiteral("SELECT count(*) FROM Wiegungen")).toInt();
    db::alleSchliessen();

    QElapsedTimer uhr;
    uhr.start();
    Simulatorlauf lauf(std::make_unique<Elektroniksimulator>(), Simulatorlauf::Art::EigenerFaden);
    Anzeigeempfang anzeige(uhr);
    QFile ini(ordner.filePath(QStringLiteral("kelon.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return 1;
    ini.write(QStringLiteral("[Ports]\nCOM%1=%2\nCOM%3=%4\n")
                  .arg(waagenport)
                  .arg(lauf.slavePfad())
                  .arg(anzeigeport)
                  .arg(anzeige.slavePfad())
                  .toUtf8());
    ini.close();

    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    if (bedienen == 0)
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner.filePath(QStringLiteral("benutzer")));
    const QString sondendatei = ordner.filePath(QStringLiteral("blockaden.txt"));
    umgebung.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KELON_EREIGNISSONDE));
    umgebung.insert(QStringLiteral("KELON_EREIGNISSONDE"), sondendatei);
    // The bench's clock on the monotonic clock of the probe's lines.
    const auto monoton = [&uhr](double ms) { return double(uhr.msecsSinceReference()) + ms; };
    programm.setProcessEnvironment(umgebung);
    programm.setWorkingDirectory(ordner.path());
    programm.setProcessChannelMode(QProcess::ForwardedChannels);
    const double start = uhr.nsecsElapsed() / 1e6;
    programm.start(ordner.filePath(QStringLiteral("kelon")), {QStringLiteral("d")});
    const auto gestartet = [&] {
        const QVariant zeilen = db::sqliteWert(
            protokoll,
            QStringLiteral(
                "SELECT count(*) FROM Protokoll WHERE substr(Text, 1, 9) = '*** Start'"));
        db::alleSchliessen();
        return zeilen.toInt() > 0;
    };
    if (!programm.waitForStarted(5000) || !abwarten(gestartet, 120000)) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const double startzeile = uhr.nsecsElapsed() / 1e6 - start;
    if (!abwarten([&] { return !anzeige.zeiten().empty(); }, 30000)) {
        std::fprintf(stderr, "the extra display got nothing\n");
        return 1;
    }
    const double ersterRahmen = anzeige.zeiten().front() - start;
    std::printf("%d weighings before, load %s; start to its start line %.0f ms, to the display's "
                "first frame %.0f ms\n",
                wiegungenVorher, last().constData(), startzeile, ersterRahmen);
    QThread::msleep(3000);
    double bei = 0;
    const double anlauf =
        laengsteLuecke(anzeige.zeiten(), ersterRahmen + start, uhr.nsecsElapsed() / 1e6, bei);
    const Blockade anlaufBlockade = laengsteBlockade(
        blockaden(sondendatei), monoton(ersterRahmen + start), monoton(uhr.nsecsElapsed() / 1e6));
    std::printf("display from its first frame to 3 s after: longest gap %.0f ms (at %.1f s after "
                "the process start), longest block of the event loop %.0f ms (%.0f ms of CPU)\n",
                anlauf, (bei - start) / 1000, anlaufBlockade.ms, anlaufBlockade.rechenMs);
    std::fflush(stdout);
    // Every late frame while the operator works the program.
    for (size_t gesehen = anzeige.zeiten().size(); bedienen > 0; --bedienen) {
        QThread::msleep(1000);
        const std::vector<double> zeiten = anzeige.zeiten();
        for (; gesehen < zeiten.size(); ++gesehen)
            if (gesehen > 0 && zeiten[gesehen] - zeiten[gesehen - 1] > 120)
                std::printf("frame %.0f ms late at %.1f s\n",
                            zeiten[gesehen] - zeiten[gesehen - 1] - 100,
                            (zeiten[gesehen - 1] - start) / 1000);
        std::fflush(stdout);
    }

    struct Fahrzeug {
        double luecke = 0;           // the longest gap between the display's frames
        double blockade = 0;         // the longest block of the event loop
        double rechnen = 0;          // the most CPU time in one block
        double speicher = 0;         // the anonymous memory after the weighing, MB
        Blockade abschluss;          // the longest block from the close-out's tick on
        double abschlussRechnen = 0; // and the most CPU time in one of them
    };
    std::vector<Fahrzeug> gemessen;
    const qint64 pid = programm.processId();
    const double speicherVorher = anonymMb(pid);
    int langeLuecken = 0;
    for (int fahrzeug = 1; fahrzeug <= fahrzeuge; ++fahrzeug) {
        Ueberfahrt ueberfahrt;
        ueberfahrt.achslasten = {6000, 9000, 8000};
        ueberfahrt.achsabstaende = {3.5, 1.4};
        ueberfahrt.geschwindigkeit = 10;
        const double von = uhr.nsecsElapsed() / 1e6;
        lauf.mitGeraet([&](Geraet& g) {
            static_cast<Elektroniksimulator&>(g).setUeberfahrt(ueberfahrt, 0.05);
        });
        // The vehicle crosses, the wait for further axles runs out (2 s), the close-out fills in
        // the weighing's total; the total and the number are shown a second each, and then the
        // scale is ready again.
        QThread::msleep(ulong(ueberfahrt.dauer() * 1000));
        const auto geschlossen = [&] {
            return wert(mdb, QStringLiteral("SELECT Gesamtgewicht FROM Wiegungen WHERE Lnummer = "
                                            "(SELECT max(Lnummer) FROM Wiegungen)"))
                           .toDouble() > 0 &&
                   wert(mdb, QStringLiteral("SELECT max(Nummer) FROM Wiegungen")).toInt() >=
                       wiegungenVorher + fahrzeug;
        };
        if (!abwarten(geschlossen, 30000)) {
            std::fprintf(stderr, "vehicle %d was not weighed\n", fahrzeug);
            break;
        }
        // The close-out's tick ran shortly before its commit was seen.
        const double geschlossenBei = uhr.nsecsElapsed() / 1e6 - 250;
        QThread::msleep(2500);
        Fahrzeug f;
        const double bis = uhr.nsecsElapsed() / 1e6;
        f.luecke = laengsteLuecke(anzeige.zeiten(), von, bis, bei);
        const std::vector<Blockade> alle = blockaden(sondendatei);
        const Blockade laengste = laengsteBlockade(alle, monoton(von), monoton(bis));
        f.blockade = laengste.ms;
        f.rechnen =
            laengsteBlockade(alle, monoton(von), monoton(bis), &Blockade::rechenMs).rechenMs;
        f.speicher = anonymMb(pid);
        f.abschluss = laengsteBlockade(alle, monoton(geschlossenBei), monoton(bis));
        f.abschlussRechnen =
            laengsteBlockade(alle, monoton(geschlossenBei), monoton(bis), &Blockade::rechenMs)
                .rechenMs;
        langeLuecken += lueckenUeber(anzeige.zeiten(), von, bis, 150, alle, monoton);
        gemessen.push_back(f);
        std::printf(
            "vehicle %d: longest gap between the display's frames %.0f ms (at %.1f s after "
            "it set off, %.3f s on the monotonic clock), longest block %.0f ms (at %.1f s; "
            "%.0f ms of CPU, %.0f ms waiting for a CPU), most CPU in a block %.0f ms; from the "
            "close-out on: longest block %.0f ms, most CPU in a block %.0f ms; anonymous memory "
            "%.1f MB, load %s\n",
            fahrzeug, f.luecke, (bei - von) / 1000, monoton(bei) / 1000, f.blockade,
            (laengste.bei - monoton(von)) / 1000, laengste.rechenMs, laengste.wartenMs, f.rechnen,
            f.abschluss.ms, f.abschlussRechnen, f.speicher, last().constData());
        std::fflush(stdout);
    }
    programm.terminate();
    if (!programm.waitForFinished(30000)) programm.kill();
    if (gemessen.empty()) return 1;
    const auto groesste = [&](double Fahrzeug::*wert) {
        double g = 0;
        for (const Fahrzeug& f : gemessen)
            g = std::max(g, f.*wert);
        return g;
    };
    std::printf("over %zu vehicles: longest gap between the display's frames %.0f ms, %d gaps over "
                "150 ms (bound: none, the display's 100 ms and 50 ms); longest block of the event "
                "loop %.0f ms, the first vehicle's %.0f ms; most CPU in a block %.0f ms, the first "
                "vehicle's %.0f ms; the first close-out's longest block %.0f ms, most CPU in one "
                "%.0f ms (bound 30 ms); %d times the bench read frames together; load %s\n",
                gemessen.size(), groesste(&Fahrzeug::luecke), langeLuecken,
                groesste(&Fahrzeug::blockade), gemessen.front().blockade,
                groesste(&Fahrzeug::rechnen), gemessen.front().rechnen,
                gemessen.front().abschluss.ms, gemessen.front().abschlussRechnen,
                anzeige.zusammen(), last().constData());
    const size_t haelfte = gemessen.size() / 2;
    std::printf("anonymous memory: %.1f MB before the first weighing, %.1f MB after it, %.1f MB "
                "after the %zuth, %.1f MB after the %zuth: the second half added %.2f MB "
                "(%.3f MB a weighing; bound 2 MB over the last 100 of 200)\n",
                speicherVorher, gemessen.front().speicher,
                haelfte > 0 ? gemessen[haelfte - 1].speicher : speicherVorher, haelfte,
                gemessen.back().speicher, gemessen.size(),
                gemessen.back().speicher -
                    (haelfte > 0 ? gemessen[haelfte - 1].speicher : speicherVorher),
                (gemessen.back().speicher -
                 (haelfte > 0 ? gemessen[haelfte - 1].speicher : speicherVorher)) /
                    double(gemessen.size() - haelfte));
    return 0;
}

} // namespace programm_bench
