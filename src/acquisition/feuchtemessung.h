#pragma once

#include "acquisition/feuchtetelegramm.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>

// The moisture meter's link: its port and its one-second tick, which answers the meter's
// announcement, waits for the reading and stores and assigns it; a reading that meets another
// program's lock on the file is kept and stored on a later tick, once the file is free. The wait
// for the data bytes runs on a timer of its own while the window and the scale tick go on; at most
// one exchange runs at a time.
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
    // An exchange waits for the meter's data bytes.
    bool wartet() const { return m_datenwarten.isEnabled(); }

    // How long the meter may take for its four data bytes after "O".
    static constexpr qint64 wartezeitMs = 2000;

    // Readings that another program's lock on the file holds back, not yet stored.
    qsizetype gehalten() const { return m_gehalten.size(); }

private:
    // A reading as it came: its time and the weighing then under way.
    struct Ablesung {
        feuchtetelegramm::Messung messung;
        QDateTime zeitpunkt;
        int laufendeWiegung = 0;
    };

    void austauschen();
    void datenPruefen();
    void messungSpeichern();
    // Stores the readings held, in the order they came, without waiting for a lock: one that
    // meets another program's lock stays in hand with those after it until the next tick.
    void gehalteneSpeichern();

    std::function<int()> m_laufendeWiegung;
    QList<Ablesung> m_gehalten;
    bool m_sperreGemeldet = false; // the wait is in the event log
    Zeitgeber m_datenwarten;       // looks for the data bytes while they are awaited
    qint64 m_wartenBis = 0;        // ms on the clock; the exchange gives up after it
};
