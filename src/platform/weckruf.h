#pragma once

#include <QObject>
#include <functional>
#include <mutex>

// A call that another thread queues to this object's thread, carrying no data through Qt's event
// queue: what the call reads, the waking thread left where both can reach it, and it crosses
// under this object's lock of the standard library. Qt's queue orders it too, but a thread checker
// does not see the locks of a Qt that is not built for it; a queued call with captures or
// arguments, made on the one thread and read on the other, would look to it like a race.
class Weckruf : public QObject {
    Q_OBJECT
public:
    explicit Weckruf(std::function<void()> geweckt, QObject* eltern = nullptr);

    // From any thread: `geweckt` runs later on the object's thread, once for each call, and sees
    // all that the calling thread wrote before; it is dropped when the object ends first.
    void wecken();

private:
    Q_INVOKABLE void ausfuehren();

    std::mutex m_sperre;
    const std::function<void()> m_geweckt;
};
