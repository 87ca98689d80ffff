#pragma once

#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"

#include <QObject>
#include <functional>

// The moisture meter's link: its port and its one-second tick, which answers the meter's
// announcement, waits for the reading and stores and assigns it. At most one exchange runs at a
// time: the wait for the data bytes lets the window's messages through, and with them the tick.
class Feuchtemessung : public QObject {
    Q_OBJECT
public:
    // laufendeWiegung names the key of the weighing under way (0: none), which no reading enters.
    explicit Feuchtemessung(std::function<int()> laufendeWiegung, QObject* parent = nullptr);

    SerielleSchnittstelle serfeuchtemessg;
    Zeitgeber timerfeuchtemessg;

    // Opens the port with the meter's line settings and, once it is open, starts the tick.
    // Raises the port's errors; the caller reports them.
    void oeffnen(short comport);
    void timerfeuchtemessg_Timer();

    // How long the meter may take for its four data bytes after "O".
    static constexpr qint64 wartezeitMs = 2000;

private:
    void austauschen();

    std::function<int()> m_laufendeWiegung;
    bool m_beschaeftigt = false;
};
