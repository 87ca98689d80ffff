#pragma once

#include <QObject>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

// Work that another thread hands to this object's thread and waits for: the object's event loop
// runs it. The work, the caller's data it reads and the results it leaves cross between the
// threads under a lock of the standard library, not only through Qt's event queue, whose own
// locks a thread checker does not see in a Qt that is not built for it.
class Fadenuebergabe : public QObject {
public:
    // Runs the work in this object's thread and returns once it is done; an exception of the work
    // is raised here again. Never from the object's own thread, which would wait for itself.
    void ausfuehren(const std::function<void()>& arbeit);

protected:
    bool event(QEvent* ereignis) override;

private:
    std::mutex m_sperre;
    std::condition_variable m_erledigt;
    const std::function<void()>* m_arbeit = nullptr; // the work handed over and not yet run
    std::exception_ptr m_fehler;
};
