// kelon-sim: simulated devices of the weighbridge on pseudo-terminals, for trials without
// hardware. Each command opens a pseudo-terminal, prints the path for the program's [Ports]
// entry and speaks the device's telegrams until it is stopped.

#include "simulatoren/simulatorprogramm.h"

#include "simulatoren/ampelsimulator.h"
#include "simulatoren/anzeigesimulator.h"
#include "simulatoren/feuchtesimulator.h"
#include "simulatoren/funksimulator.h"
#include "simulatoren/kommandozeile.h"
#include "simulatoren/simulatorlauf.h"

#include "platform/beendigungssignale.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace simulatorprogramm {

namespace {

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

// The link's path and the terminal it names, for what runs in a signal handler.
char verweispfad[4096] = {};
char verweisziel[4096] = {};
struct sigaction ordentlich = {}; // the handler that ends the event loop

// Removes the link while it still names this simulator's terminal: a simulator started later
// over the same path has taken it over, and keeps it. Safe in a signal handler.
void verweisEntfernen() {
    if (verweispfad[0] == 0) return;
    char ziel[sizeof verweisziel];
    const ssize_t n = ::readlink(verweispfad, ziel, sizeof ziel - 1);
    if (n < 0) return;
    ziel[n] = 0;
    if (std::strcmp(ziel, verweisziel) == 0) ::unlink(verweispfad);
}

// Why the link cannot be made at the path, or nothing. A link to a pseudo-terminal is a
// simulator's: one that ended without its cleanup (kill -9) left it behind, or one that runs still
// gives it up to this one. Anything else at the path is the user's and stays.
std::optional<QString> verweisHindernis(const QString& pfad) {
    const QFileInfo info(pfad);
    if (info.isSymLink()) {
        if (info.symLinkTarget().startsWith(QLatin1String("/dev/pts/"))) return std::nullopt;
        return QStringLiteral("it is a link to %1, not to a pseudo-terminal")
            .arg(info.symLinkTarget());
    }
    if (!info.exists()) return std::nullopt;
    return info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is a file");
}

// The simulator that does not end within two seconds of a signal (its main thread held on a full
// terminal, its device thread on a full line) ends at once, and its link with it.
void sofortEnden(int) {
    verweisEntfernen();
    ::_exit(0);
}

void beenden(int signal) {
    ::alarm(2);
    if (ordentlich.sa_handler != SIG_DFL && ordentlich.sa_handler != SIG_IGN)
        ordentlich.sa_handler(signal);
}

void signaleAbsichern() {
    struct sigaction notfall = {};
    notfall.sa_handler = &sofortEnden;
    sigemptyset(&notfall.sa_mask);
    sigaction(SIGALRM, &notfall, nullptr);
    struct sigaction aktion = {};
    aktion.sa_handler = &beenden;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &aktion, &ordentlich);
}

} // namespace

int ausfuehren(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    kommandozeile::optionenAnlegen(p);
    p.process(app);

    const QString art = p.positionalArguments().value(0);
    QString fehler;
    std::unique_ptr<Geraet> geraet = kommandozeile::geraet(p, fehler);
    if (!geraet) {
        QTextStream(stderr) << fehler << Qt::endl;
        p.showHelp(1);
    }

    // On its own the simulator keeps real time in a thread, whatever the program at the other end
    // reads meanwhile.
    Simulatorlauf lauf(std::move(geraet), Simulatorlauf::Art::EigenerFaden);
    lauf.setBaudrate(p.isSet("baud") ? p.value("baud").toInt() : kommandozeile::eigeneBaud(art));
    QTextStream aus(stdout);
    aus << lauf.slavePfad() << Qt::endl;
    // The link goes with the simulator on every way out: SIGTERM, SIGINT and SIGHUP end the event
    // loop, and the link is removed as the program's entry returns, whatever it returns. A link
    // left behind would name another program's terminal once this one is gone.
    beendigungssignaleLeiten([] { QCoreApplication::quit(); });
    signaleAbsichern();
    struct Verweis {
        ~Verweis() { verweisEntfernen(); }
    } verweis;
    if (p.isSet("link")) {
        const QString link = p.value("link");
        if (const std::optional<QString> hindernis = verweisHindernis(link)) {
            QTextStream(stderr) << "cannot make the link " << link << ": " << *hindernis
                                << Qt::endl;
            return 1;
        }
        QFile::remove(link);
        if (!QFile::link(lauf.slavePfad(), link)) {
            QTextStream(stderr) << "cannot make the link " << link << Qt::endl;
            return 1;
        }
        qstrncpy(verweisziel, QFile::encodeName(lauf.slavePfad()).constData(), sizeof verweisziel);
        qstrncpy(verweispfad, QFile::encodeName(link).constData(), sizeof verweispfad);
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

} // namespace simulatorprogramm
