#pragma once

#include <QtGlobal>

// The weighbridge electronics' time counter as a clock in milliseconds. The counter's unit and
// where it runs over are the device's own, and so is the record rate, which the Long records'
// length lowers. The unit is learned from the stream: over a window of at least two seconds of
// reception without a hold-up of the program, the time that passed against the counts the
// counter moved; a measure within a tenth of a usual unit (a microsecond to a second) is taken as
// that unit, and a unit is adopted once two windows in a row agree within a tenth. A step back is
// the counter running over: by its 24 bits where that gives a step of a few seconds at most, else
// by one record's spacing. Until two windows agree the last window's measure stands in, and
// before the first window the common millisecond. A step beyond a few seconds, and a counter that
// stands still, leave the records to time the stream at their spacing as measured over the last
// window (20 ms, 50 a second, before the first).
class Zeitzaehler {
public:
    // Takes the time counter of the next record and the time of day it was received at; the
    // first record seeds the clock with that time.
    void satz(qint32 zaehler, qint64 empfangenMs);
    // Milliseconds on the clock: the seed plus the time that the records' counter has measured.
    qint64 ms() const { return qint64(m_ms); }
    // The learned unit in milliseconds a count, 0 while none is known.
    double einheitMs() const { return m_einheitMs; }
    // A first record has seeded the clock.
    bool begonnen() const { return m_begonnen; }
    // Steps back of the counter seen so far.
    int ueberlaeufe() const { return m_ueberlaeufe; }

private:
    void fensterBeginnen(qint64 empfangenMs);
    void lernen(qint64 schritt, qint64 empfangenMs);

    bool m_begonnen = false;
    qint32 m_letzter = 0;
    double m_ms = 0;
    double m_einheitMs = 0;
    double m_vorschlagMs = 0; // the last window's unit, waiting for the next to agree
    double m_satzabstandMs = 20;
    bool m_gemessen = false; // a window has been measured
    qint64 m_fensterBeginnMs = 0;
    qint64 m_letzterEmpfangMs = 0;
    int m_fenstersaetze = 0;
    qint64 m_fensterschritte = 0;
    int m_ueberlaeufe = 0;
};
