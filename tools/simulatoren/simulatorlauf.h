#pragma once

#include "simulatoren/geraet.h"
#include "simulatoren/pseudoterminal.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QSocketNotifier;
class Zeitgeber;

// A serial line of a baud rate (10 bits a byte) between a device and the program: the device's
// send buffer holds a second of the line's bytes, and a beat that finds it full is dropped, as a
// device's full send buffer drops it.
class Leitung {
public:
    explicit Leitung(int baud) : m_baud(baud) {}
    // Whether a beat finds room in the send buffer.
    bool frei() const { return m_baud == 0 || m_wartend.size() < m_baud / 10; }
    // Takes the new bytes into the send buffer; returns what the line carried out of it in the
    // seconds since the last call (everything where the line has no baud rate).
    QByteArray weiter(const QByteArray& neu, double sekunden);

private:
    int m_baud;
    QByteArray m_wartend;
    double m_guthaben = 0; // bytes the line could have carried and has not
};

// Runs a simulated device on a pseudo-terminal of its own. By default it runs in the event loop:
// it answers when the loop runs and beats with the program's clock, so that tests on the virtual
// clock are exact. A device that must answer while the program waits without processing messages
// (the relay box) runs in a thread of its own instead, on the real clock.
class Simulatorlauf : public QObject {
    Q_OBJECT
public:
    enum class Art { Ereignisschleife, EigenerFaden };

    explicit Simulatorlauf(std::unique_ptr<Geraet> geraet, Art art = Art::Ereignisschleife);
    ~Simulatorlauf() override;

    QString slavePfad() const { return m_pty.slavePfad(); }

    // Works on the device while it does not run (for a thread: between two of its passes).
    void mitGeraet(const std::function<void(Geraet&)>& arbeit);
    // Sends the device's next beat at once.
    void taktSenden();
    // The bytes go out no faster than a serial line of the baud rate carries them (Leitung), on
    // the clock the device beats with; set before the first beat. 0: as fast as they come.
    void setBaudrate(int baud) { m_baud = baud; }
    // In the event loop: the program reads the line in a thread of its own, so what the device
    // sends is written without waiting until the program's side holds it (the reader takes it
    // from there at once, where it cannot be counted).
    void setProgrammLiestImFaden() { m_programmLiestImFaden = true; }
    // Bytes the device has sent to the program.
    qint64 gesendet() const { return m_gesendet; }

private:
    void eingangLesen();
    void senden(const QByteArray& daten);
    void fadenlauf();

    Pseudoterminal m_pty;
    std::unique_ptr<Geraet> m_geraet;
    std::mutex m_sperre;
    QSocketNotifier* m_melder = nullptr;
    Zeitgeber* m_takt = nullptr;
    std::atomic<bool> m_beenden{false};
    std::atomic<bool> m_fadenBeendet{false};
    std::atomic<int> m_baud{0};
    bool m_programmLiestImFaden = false;
    std::atomic<qint64> m_gesendet{0};
    std::unique_ptr<Leitung> m_leitung; // in the event loop, from the first beat
    std::thread m_faden;
};
