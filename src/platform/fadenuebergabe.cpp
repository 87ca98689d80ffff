#include "platform/fadenuebergabe.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace {

QEvent::Type arbeitsereignis() {
    static const QEvent::Type typ = QEvent::Type(QEvent::registerEventType());
    return typ;
}

} // namespace

void Fadenuebergabe::ausfuehren(const std::function<void()>& arbeit) {
    // Made before the work is handed over under the lock, so that the other thread, which frees
    // it, sees it made.
    auto* ereignis = new QEvent(arbeitsereignis());
    std::unique_lock sperre(m_sperre);
    m_arbeit = &arbeit;
    m_fehler = nullptr;
    QCoreApplication::postEvent(this, ereignis);
    m_erledigt.wait(sperre, [this] { return m_arbeit == nullptr; });
    if (m_fehler) std::rethrow_exception(std::exchange(m_fehler, nullptr));
}

bool Fadenuebergabe::event(QEvent* ereignis) {
    // The lock first: the event was made before it was released.
    std::unique_lock sperre(m_sperre);
    if (ereignis->type() != arbeitsereignis()) {
        sperre.unlock();
        return QObject::event(ereignis);
    }
    try {
        (*m_arbeit)();
    } catch (...) {
        // Raised again in the caller's thread, which waits for it.
        m_fehler = std::current_exception();
    }
    m_arbeit = nullptr;
    m_erledigt.notify_all();
    return true;
}
