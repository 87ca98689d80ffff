/*
 * Funnels termination signals and a session's logout request into one call of beenden on the event
 * loop. Both routes disable the same notifier before calling beenden, so whichever arrives first
 * wins. The application object must exist beforehand, since the notifier becomes its child.
 */
#include "platform/beendigungssignale.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// At namespace scope because a signal handler gets no context pointer; -1 also marks that nothing
// is set up yet.
int rohr[2] = {-1, -1};

void signalEmpfangen(int) {
    const char zeichen = 1;
    // Nothing but async-signal-safe calls here; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t geschrieben = ::write(rohr[0], &zeichen, 1);
}

} // namespace

void beendigungssignaleLeiten(std::function<void()> beenden) {
    if (rohr[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, rohr) != 0) return;
    auto* melder =
        new QSocketNotifier(rohr[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [melder, beenden] {
        char puffer[16];
        [[maybe_unused]] const ssize_t gelesen = ::read(rohr[1], puffer, sizeof puffer);
        // Disabled before beenden, so that an event loop run inside it cannot enter it again.
        melder->setEnabled(false);
        beenden();
    });
    // A program without windows has no session to log out of.
    if (auto* fensterprogramm = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(fensterprogramm, &QGuiApplication::commitDataRequest, melder,
                         [melder, beenden](QSessionManager&) {
                             if (!melder->isEnabled()) return;
                             melder->setEnabled(false);
                             beenden();
                         });
    // Installed last, so the handler finds rohr open.
    struct sigaction aktion = {};
    aktion.sa_handler = &signalEmpfangen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &aktion, nullptr);
}
