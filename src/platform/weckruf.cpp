#include "platform/weckruf.h"

#include "platform/ereignis.h"

Weckruf::Weckruf(std::function<void()> geweckt, QObject* eltern)
    : QObject(eltern), m_geweckt(std::move(geweckt)) {}

void Weckruf::wecken() {
    // Taken and released before the call is queued: the call's thread, taking it in turn, sees
    // this thread's writes before it.
    { const std::lock_guard gesperrt(m_sperre); }
    // By name and without arguments, so that Qt makes and frees the call inside its own code.
    QMetaObject::invokeMethod(this, "ausfuehren", Qt::QueuedConnection);
}

void Weckruf::ausfuehren() {
    { const std::lock_guard gesperrt(m_sperre); }
    ereignisAusfuehren(m_geweckt);
}
