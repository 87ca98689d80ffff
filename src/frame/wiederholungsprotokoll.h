#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// A condition that can come again at every tick, retry or record (a device that does not answer,
// a file another program holds, records lost on the line): the event log names it once when it
// begins and once, with how often it came, when it ends, not every time it comes. Each line is
// written as a step: a log that cannot be written holds up nothing.
class Wiederholungsprotokoll {
public:
    struct Zaehlung {
        int mal = 0;      // how often it came, the first time included
        qint64 menge = 0; // what it brought altogether (records lost, ms held up)
    };

    // It came (again), bringing menge: the first time, the line beginn() is written.
    void eingetreten(const std::function<QString()>& beginn, qint64 menge = 1);
    // It is over: when it had begun, the line ende() makes of its count is written and it may
    // begin anew; whether it had begun.
    bool beendet(const std::function<QString(const Zaehlung&)>& ende);
    // The line that follows it in any case (the work it held up is done): with what zusatz adds
    // of its count when it had begun, which ends it.
    void abschliessen(const QString& zeile, const std::function<QString(const Zaehlung&)>& zusatz);
    // Over once it has not come for ruheMs on the program's clock.
    void beendetNachRuhe(qint64 ruheMs, const std::function<QString(const Zaehlung&)>& ende);

    bool besteht() const { return m_zaehlung.mal > 0; }
    const Zaehlung& zaehlung() const { return m_zaehlung; }

private:
    Zaehlung m_zaehlung;
    qint64 m_zuletztMs = 0; // when it came last
};
