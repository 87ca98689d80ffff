#include "support/echtzeit.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

namespace echtzeit {

bool abwarten(const std::function<bool()>& bedingung) {
    const QDeadlineTimer halt(sicherheitshalt);
    // What a thread or a line hands over mostly comes within a fraction of a millisecond: the
    // first looks follow soon, later ones at most every 2 ms, so that a long wait costs no core.
    unsigned long pause = 20; // µs
    while (!bedingung()) {
        if (halt.hasExpired()) return bedingung();
        QThread::usleep(pause);
        pause = std::min(2 * pause, 2000ul);
    }
    return true;
}

bool fensterAktivAbwarten(QWidget* fenster) {
    return QTest::qWaitForWindowActive(fenster, sicherheitshalt);
}

bool fensterSichtbarAbwarten(QWidget* fenster) {
    return QTest::qWaitForWindowExposed(fenster, sicherheitshalt);
}

} // namespace echtzeit
