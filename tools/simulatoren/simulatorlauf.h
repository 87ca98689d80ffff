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
    // In a thread of its own: the bytes go out no faster than a serial line of the baud rate
    // carries them (10 bits a byte); a beat that finds the line still busy with an earlier one
    // is dropped, as a device's full send buffer drops it. 0: as fast as they come.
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
    std::thread m_faden;
};
