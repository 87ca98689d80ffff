#pragma once

#include <QtGlobal>

// The weighbridge electronics' time counter as a clock in milliseconds. The counter's unit and
// where it runs over are the device's own: the unit is learned from the stream, as the counts
// that a second's worth of records (50 a second) moves the counter, taken to the nearest of the
// units a counter keeps (a microsecond to a second, or one count a record) once two seconds in a
// row agree. A step back is the counter running over: by its 24 bits where that gives a step of
// a few seconds at most, else by one record's spacing. Until a unit is known, and for a step
// beyond a few seconds, the records themselves time the stream, 20 ms each.
class Zeitzaehler {
public:
    static constexpr double satzabstandMs = 20;

    // Takes the time counter of the next record; the first seeds the clock with zeitpunktMs.
    void satz(qint32 zaehler, qint64 zeitpunktMs);
    // Milliseconds on the clock: the seed plus the time that the records' counter has measured.
    qint64 ms() const { return qint64(m_ms); }
    // The learned unit in milliseconds a count, 0 while none is known.
    double einheitMs() const { return m_einheitMs; }
    // A first record has seeded the clock.
    bool begonnen() const { return m_begonnen; }
    // Steps back of the counter seen so far.
    int ueberlaeufe() const { return m_ueberlaeufe; }

private:
    void lernen(qint64 schritt);

    bool m_begonnen = false;
    qint32 m_letzter = 0;
    double m_ms = 0;
    double m_einheitMs = 0;
    double m_vorschlagMs = 0; // the last window's unit, waiting for the next to agree
    int m_fenstersaetze = 0;
    qint64 m_fensterschritte = 0;
    int m_ueberlaeufe = 0;
};
