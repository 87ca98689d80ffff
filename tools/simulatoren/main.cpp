// kelon-sim: simulated devices of the weighbridge on pseudo-terminals, for trials without
// hardware. Each command opens a pseudo-terminal, prints the path for the program's [Ports]
// entry and speaks the device's telegrams until it is stopped.

#include "simulatoren/ampelsimulator.h"
#include "simulatoren/anzeigesimulator.h"
#include "simulatoren/elektroniksimulator.h"
#include "simulatoren/feuchtesimulator.h"
#include "simulatoren/funksimulator.h"
#include "simulatoren/kv7simulator.h"
#include "simulatoren/simulatorlauf.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

QList<double> zahlenliste(const QString& text) {
    QList<double> zahlen;
    for (const QString& teil : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        zahlen << teil.trimmed().toDouble();
    return zahlen;
}

// Faults "ms" or "ms:duration", comma-separated, at times of the simulator's clock.
void stoerungenLesen(Elektroniksimulator& g, Elektroniksimulator::Stoerungsart art,
                     const QString& text) {
    for (const QString& teil : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList zahlen = teil.split(QLatin1Char(':'));
        Elektroniksimulator::Stoerung s{art, zahlen.value(0).trimmed().toLongLong()};
        if (zahlen.size() > 1) s.dauerMs = zahlen[1].trimmed().toLongLong();
        g.stoerungHinzufuegen(s);
    }
}

std::unique_ptr<Geraet> elektronik(const QCommandLineParser& p) {
    auto g = std::make_unique<Elektroniksimulator>();
    using Art = Elektroniksimulator::Stoerungsart;
    const std::pair<const char*, Art> stoerungen[] = {{"kippen", Art::ZeichenKippen},
                                                      {"verlieren", Art::ByteVerlieren},
                                                      {"flackern", Art::Schrankenflackern},
                                                      {"gekappt", Art::EckenGekappt},
                                                      {"sendepause", Art::Pause}};
    for (const auto& [option, art] : stoerungen)
        if (p.isSet(option)) stoerungenLesen(*g, art, p.value(option));
    Ueberfahrt u;
    if (p.isSet("achslasten")) u.achslasten = zahlenliste(p.value("achslasten"));
    if (p.isSet("achsabstaende")) u.achsabstaende = zahlenliste(p.value("achsabstaende"));
    if (p.isSet("geschwindigkeit")) u.geschwindigkeit = p.value("geschwindigkeit").toDouble();
    u.vonRechts = p.isSet("von-rechts");
    g->setSatzMs(qRound(1000 / p.value("saetze").toDouble()));
    g->setUeberfahrt(u, p.value("pause").toDouble(), p.isSet("wiederholen"));
    return g;
}

std::unique_ptr<Geraet> relaisbox(const QCommandLineParser& p) {
    const QString modus = p.value("modus");
    if (modus == QLatin1String("stumm"))
        return std::make_unique<Relaisboxsimulator>(Relaisboxsimulator::Modus::Stumm);
    if (modus == QLatin1String("falsch"))
        return std::make_unique<Relaisboxsimulator>(Relaisboxsimulator::Modus::FalschesEcho);
    return std::make_unique<Relaisboxsimulator>(Relaisboxsimulator::Modus::Echo);
}

std::unique_ptr<Geraet> feuchte(const QCommandLineParser& p) {
    using Modus = Feuchtesimulator::Modus;
    const QString modus = p.value("modus");
    const Modus m = modus == QLatin1String("stumm")       ? Modus::Stumm
                    : modus == QLatin1String("hohesbit")  ? Modus::HohesBit
                    : modus == QLatin1String("bytenachr") ? Modus::ByteNachR
                                                          : Modus::Normal;
    return std::make_unique<Feuchtesimulator>(p.value("messwert").toInt(),
                                              p.value("temperatur").toDouble(),
                                              qRound(p.value("intervall").toDouble() * 1000), m);
}

std::unique_ptr<Geraet> funk(const QCommandLineParser& p) {
    auto g = std::make_unique<Funksimulator>();
    if (!g->skriptAnhaengen(p.value("telegramme"))) {
        QTextStream(stderr) << "funk: unreadable --telegramme" << Qt::endl;
        std::exit(1);
    }
    return g;
}

// Prints what a listening device has received since the last call.
QString bericht(Geraet& g) {
    if (auto* a = dynamic_cast<Ampelsimulator*>(&g)) return a->telegramme().join(' ');
    if (auto* r = dynamic_cast<Relaisboxsimulator*>(&g))
        return QStringLiteral("rot %1 gruen %2").arg(r->rot()).arg(r->gruen());
    if (auto* d = dynamic_cast<Anzeigesimulator*>(&g)) {
        QStringList rahmen;
        for (const QByteArray& r : d->rahmen())
            rahmen << QString::fromLatin1(r.toPercentEncoding(" =-.", {}));
        return rahmen.join(' ');
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulated devices on a pseudo-terminal: elektronik, kv7, ampel, relaisbox, anzeige, "
        "feuchte, funk"));
    p.addHelpOption();
    p.addPositionalArgument("geraet",
                            "elektronik | kv7 | ampel | relaisbox | anzeige | feuchte | funk");
    p.addOptions({
        {"achslasten", "elektronik: axle loads in kg, front first", "kg,kg,...", "6000,8000"},
        {"achsabstaende", "elektronik: axle spacings in m", "m,m,...", "3.5"},
        {"geschwindigkeit", "elektronik: speed in km/h", "km/h", "5"},
        {"von-rechts", "elektronik: drive in from the side of barrier 2"},
        {"pause", "elektronik: seconds before the vehicle comes", "s", "10"},
        {"wiederholen", "elektronik: drive over again after every pause"},
        {"kippen", "elektronik: a channel character turned non-hexadecimal in the record at ms",
         "ms,..."},
        {"verlieren", "elektronik: a byte lost from the record at ms", "ms,..."},
        {"flackern", "elektronik: the barriers free (or both interrupted) in the record at ms",
         "ms,..."},
        {"gekappt", "elektronik: all channels at FFFFFF from ms for a duration", "ms:ms,..."},
        {"sendepause", "elektronik: nothing sent from ms for a duration", "ms:ms,..."},
        {"saetze", "elektronik: records a second", "n", "50"},
        {"baud",
         "the line's baud rate: bytes go out no faster (10 bits a byte); 0 for no limit; by "
         "default the device's own (elektronik 57600, funk 19200, the others 9600)",
         "baud"},
        {"link", "a symbolic link at the path to the pseudo-terminal, for a stable [Ports] entry",
         "path"},
        {"gewicht", "kv7: the displayed weight in kg", "kg", "0"},
        {"modus", "relaisbox: echo, stumm or falsch; feuchte: normal, stumm, hohesbit or bytenachr",
         "modus", "normal"},
        {"messwert", "feuchte: the meter reading, 0 to 32767", "zahl", "300"},
        {"temperatur", "feuchte: the temperature in degrees, one decimal", "grad", "25.0"},
        {"intervall", "feuchte: seconds between two announcements", "s", "5"},
        {"telegramme",
         "funk: steps separated by ';': hex bytes (\"0C 3B\"), \"sender N taste K\" "
         "(twelve-key), \"sender N zweitaste K\" (two-key), \"pause S\"; more steps, one a "
         "line, from standard input",
         "schritte"},
    });
    p.process(app);

    const QString art = p.positionalArguments().value(0);
    std::unique_ptr<Geraet> geraet;
    if (art == QLatin1String("elektronik"))
        geraet = elektronik(p);
    else if (art == QLatin1String("kv7")) {
        auto kv7 = std::make_unique<Kv7Simulator>();
        kv7->setGewicht(p.value("gewicht").toDouble());
        geraet = std::move(kv7);
    } else if (art == QLatin1String("ampel"))
        geraet = std::make_unique<Ampelsimulator>();
    else if (art == QLatin1String("relaisbox"))
        geraet = relaisbox(p);
    else if (art == QLatin1String("feuchte"))
        geraet = feuchte(p);
    else if (art == QLatin1String("funk"))
        geraet = funk(p);
    else if (art == QLatin1String("anzeige"))
        geraet = std::make_unique<Anzeigesimulator>();
    else
        p.showHelp(1);

    // On its own the simulator keeps real time in a thread, whatever the program at the other end
    // reads meanwhile.
    Simulatorlauf lauf(std::move(geraet), Simulatorlauf::Art::EigenerFaden);
    const int eigeneBaud = art == QLatin1String("elektronik") ? 57600
                           : art == QLatin1String("funk")     ? 19200
                                                              : 9600;
    lauf.setBaudrate(p.isSet("baud") ? p.value("baud").toInt() : eigeneBaud);
    QTextStream aus(stdout);
    aus << lauf.slavePfad() << Qt::endl;
    if (p.isSet("link")) {
        const QString link = p.value("link");
        QFile::remove(link);
        if (!QFile::link(lauf.slavePfad(), link)) {
            QTextStream(stderr) << "cannot make the link " << link << Qt::endl;
            return 1;
        }
    }

    QString zuletzt;
    QTimer melden;
    QObject::connect(&melden, &QTimer::timeout, [&] {
        lauf.mitGeraet([&](Geraet& g) {
            const QString jetzt = bericht(g);
            if (jetzt != zuletzt) aus << jetzt << Qt::endl;
            zuletzt = jetzt;
        });
    });
    melden.start(500);

    // The receiver takes further steps from standard input, one a line.
    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, [&] {
        char puffer[512];
        const ssize_t n = ::read(STDIN_FILENO, puffer, sizeof puffer);
        if (n <= 0) {
            eingabe.setEnabled(false);
            return;
        }
        lauf.mitGeraet([&](Geraet& g) {
            if (auto* f = dynamic_cast<Funksimulator*>(&g);
                f && !f->skriptAnhaengen(QString::fromLocal8Bit(puffer, n)))
                QTextStream(stderr) << "funk: unreadable step" << Qt::endl;
        });
    });
    eingabe.setEnabled(art == QLatin1String("funk"));
    return app.exec();
}
