#include "simulatoren/pseudoterminal.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

Pseudoterminal::Pseudoterminal() {
    termios roh{};
    cfmakeraw(&roh);
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, &roh, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePfad = QString::fromLocal8Bit(name);
}

Pseudoterminal::~Pseudoterminal() {
    ::close(m_master);
    ::close(m_slave);
}

void Pseudoterminal::schreiben(const QByteArray& daten) {
    // A device sends on whether anyone reads or not: when the line's buffer stays full this long,
    // no program reads it (between two program runs, say), and the rest is lost as on a cable.
    // Waiting on would hold the device, and whoever waits for it, until a reader comes.
    constexpr auto ohneLeser = std::chrono::seconds(5);
    auto frist = std::chrono::steady_clock::now() + ohneLeser;
    qsizetype geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n =
            ::write(m_master, daten.constData() + geschrieben, size_t(daten.size() - geschrieben));
        if (n > 0) {
            geschrieben += n;
            frist = std::chrono::steady_clock::now() + ohneLeser;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            throw std::runtime_error(std::string("pty write: ") + std::strerror(errno));
        } else if (std::chrono::steady_clock::now() >= frist) {
            return;
        } else {
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
}

void Pseudoterminal::zustellen(const QByteArray& daten) {
    int vorher = 0;
    ::ioctl(m_slave, FIONREAD, &vorher);
    schreiben(daten);
    // The kernel hands the bytes on in a worker of its own; wait for them, within reason, asleep
    // between the looks so that the program's thread has the core. A count that falls means the
    // program reads after all: what it has not taken yet is there for its next read.
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int zuletzt = vorher;
    int jetzt = 0;
    while (::ioctl(m_slave, FIONREAD, &jetzt) == 0 && jetzt < vorher + daten.size() &&
           jetzt >= zuletzt && std::chrono::steady_clock::now() < frist) {
        zuletzt = jetzt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

QByteArray Pseudoterminal::lesen(int wartezeitMs) {
    pollfd p{m_master, POLLIN, 0};
    if (::poll(&p, 1, wartezeitMs) <= 0) return {};
    QByteArray daten;
    char puffer[4096];
    ssize_t n;
    while ((n = ::read(m_master, puffer, sizeof puffer)) > 0)
        daten.append(puffer, n);
    return daten;
}

QByteArray Pseudoterminal::lesen(qsizetype anzahl, int wartezeitMs) {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(wartezeitMs);
    QByteArray daten;
    while (daten.size() < anzahl) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
            frist - std::chrono::steady_clock::now());
        if (rest.count() <= 0) break;
        daten += lesen(int(rest.count()));
    }
    return daten;
}

void Pseudoterminal::wartendesVerwerfen() {
    ::tcflush(m_slave, TCIFLUSH);
}
