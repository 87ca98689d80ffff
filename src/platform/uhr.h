#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

class QTimer;
class Zeitgeber;

// The program's one clock. In normal runs it is the system clock; tests switch it to a virtual
// clock that only moves when they move it, and that fires the due timers in time order.
namespace uhr {

QDateTime jetzt();
// Seconds since midnight in single precision, as the old Timer function gave them.
float sekundenSeitMitternacht();

void virtuellStarten(const QDateTime& start);
bool istVirtuell();
// Moves the virtual clock on, firing every timer that falls due on the way.
void vorstellen(qint64 millisekunden);
// Milliseconds the virtual clock has moved since it was started.
qint64 virtuellVergangen();
// Every timer alive, in the order they were made.
QList<Zeitgeber*> zeitgeber();

// Lets the window process its pending messages once: a test's own loop, never a handler's. On
// the virtual clock each call also moves the clock by one step of ten milliseconds.
void nachrichtenVerarbeiten();
constexpr qint64 virtuellerSchritt = 10;

// Runs the work once after the given milliseconds on this clock, unless the context has gone
// first: a device wait that leaves the window and the scale tick free meanwhile.
void einmal(QObject* kontext, qint64 millisekunden, std::function<void()> arbeit);

// Runs `arbeit` on a thread beside the window's and then `fertig` on the window's thread, unless
// the context has gone first: work that waits for the disk while the window and its timers go on.
// On the virtual clock such work takes no time: the clock's next move waits for it and runs
// `fertig` before any timer.
void nebenher(QObject* kontext, std::function<void()> arbeit, std::function<void()> fertig);

// A pause inside a busy wait that lets no message through: it sleeps the given milliseconds and
// moves the virtual clock on by as much without firing its timers (they fire at its next move).
void pause(qint64 millisekunden);
// The same for a wait that nothing beside the waiting thread can end meanwhile (a lock a test
// holds on that thread itself): on the virtual clock it only moves the clock; on the system clock
// it sleeps as pause does.
void aussichtslosePause(qint64 millisekunden);

} // namespace uhr

// A timer with the old semantics: it fires every interval while enabled; an interval of 0 never
// fires; changing the interval or enabling it again restarts the interval. Runs on the virtual
// clock when that is on.
class Zeitgeber : public QObject {
    Q_OBJECT
public:
    explicit Zeitgeber(QObject* parent = nullptr);
    ~Zeitgeber() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int interval() const { return m_interval; }
    void setInterval(int millisekunden);

    // For the virtual clock: when the timer falls due next (-1: never).
    qint64 faelligUm() const { return m_faellig; }
    void virtuellAusloesen();

signals:
    void timer();

protected:
    void timerEvent(QTimerEvent* ereignis) override;

private:
    void neuStarten();

    bool m_enabled = true;
    int m_interval = 0;
    qint64 m_faellig = -1;
    QTimer* m_qtimer = nullptr;
};
