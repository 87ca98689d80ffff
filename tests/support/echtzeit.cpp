#include "support/echtzeit.h"

#include <QDeadlineTimer>
#include <QThread>

namespace echtzeit {

bool abwarten(const std::function<bool()>& bedingung) {
    const QDeadlineTimer halt(sicherheitshalt);
    while (!bedingung()) {
        if (halt.hasExpired()) return bedingung();
        QThread::msleep(2);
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
