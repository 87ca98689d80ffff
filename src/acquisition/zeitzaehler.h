#pragma once

#include <QtGlobal>
#include <array>
#include <deque>
#include <optional>
#include <utility>

// The weighbridge electronics' time counter as a clock in milliseconds. The counter's unit and
// where it runs over are the device's own, and so is the record rate, which the Long records'
// length lowers.
//
// The unit is learned only from records known to be read on time: the last record of a reading
// that left nothing waiting on the port, when the reading before it was at most a short while
// earlier, reached the port within that while. A held window, a backlog read at once or a busy
// machine only ever makes records late, and late records are never such marks: the reading after
// a hold has a long while behind it, and the readings that drain a backlog leave bytes waiting.
// Records that the device itself held back and then sent at the line's pace do reach the port on
// time; where it lost part of them meanwhile, the counter runs ahead of the receipts faster than
// the line can carry records of the usual step, and such a measure is dropped and begun anew.
// One that lost none may teach a wrong unit until later marks correct it: what decides a
// weighing also waits on empfangMs(), which that cannot move ahead.
// Between two marks the counter's counts are set against the time that passed, whose error is at
// most the two whiles; the first mark after a start stays the base, so the measure sharpens as
// time goes on. A measure is taken once its error bound is within a tenth, and a usual unit (a
// microsecond to a second) within its bound is taken as that unit and kept from then on, so
// that records read late later, which only ever lengthen a measure, cannot move it. Until then a
// step is taken as milliseconds where that fits the records' spacing, else the records time the
// stream.
//
// A step back is the counter running over, and a run-over adds the counter's range, so that a
// gap across it is still a gap. The range is the field's 24 bits where that gives a step of a
// minute at most; else, for a record that came on time, one of any range, one usual step on,
// which teaches the range (60,000 or 100,000 as well as 65,536); else, after a gap in the
// receipts, the usual range above the highest count seen (a power of two, or a decimal one) whose
// step matches the gap, which teaches it too. A step back that none of these explains, or whose
// step would take the clock further than the receipts allow, is a counter started anew: a
// restarted device, and its records lost meanwhile, counted by the gap. The usual step of a record
// (the median of the recent ones, of three at least) tells how many records were lost before a
// record that comes after a gap; it is learned anew when the records change their length, since
// longer records come at a slower rate.
//
// A record was measured before it was read. So the clock that the program's own clock bounds,
// empfangMs(), never runs ahead of a receipt: a counter that jumped, a garbled counter taken as a
// run-over or a unit learned from late records moves ms() on, but not it. A step that takes ms()
// further than the receipts allow is a jump the clock cannot explain, and counts as records lost.
class Zeitzaehler {
public:
    // Takes the time counter of the next record and the time of day it was read at; the first
    // record seeds the clock with that time (or ersterGemessen()). Returns the records missing
    // before it, by the usual
    // step or, for a step further than the receipts allow, by the records' spacing: 0 while the
    // counter stands still, or for a step as usual.
    int satz(qint32 zaehler, qint64 empfangenMs);
    // The first record to come was measured at gemessenMs at the latest (the opening's drain,
    // which hands on late what it held, tells so): the clock and its bound start there, not at
    // its receipt.
    void ersterGemessen(qint64 gemessenMs) { m_ersterGemessenMs = gemessenMs; }
    // The unit as measured elsewhere over records that came as they were measured (the opening's
    // drain): taken until marks measure one, so that the records it hands on late, which give
    // no mark, are timed by their counter.
    void einheitGemessen(double einheitMs) {
        if (!m_einheitFest) m_einheitMs = einheitMs;
    }
    // The records to come are of this length: a new length starts the usual step anew. The line
    // carries one at most every linienabstandMs: a device that measures more often than that
    // sends fewer records than it measures, and a step that the line's pace explains loses none.
    void satzlaenge(int laenge, double linienabstandMs = 0);
    // The record given last reached the port within spielraumMs before empfangenMs. A unit by
    // which the usual step is shorter than the line carries a record (satzlaenge) is not taken.
    void puenktlich(qint64 empfangenMs, qint64 spielraumMs);
    // Milliseconds on the clock: the seed plus the time that the records' counter has measured.
    qint64 ms() const { return qint64(m_ms); }
    // Milliseconds on the clock as the program's own clock bounds it: at most the receipt of any
    // record of the last minute plus the time the counter measured since. A record read late
    // leaves it where the records read on time put it.
    qint64 empfangMs() const;
    // The receipt of the record given last, on the scale of empfangMs() (midnights added).
    qint64 letzterEmpfangMs() const { return m_letzterEmpfangMs + m_tage; }
    // The learned unit in milliseconds a count, 0 while none is known.
    double einheitMs() const { return m_einheitMs; }
    // The records' spacing in ms as measured between marks; 20 (50 a second) before.
    double satzabstandMs() const { return m_satzabstandMs; }
    // The counter's usual step of a record is known: it tells lost records.
    bool schrittBekannt() const { return ueblicherSchritt() > 0; }
    // A first record has seeded the clock.
    bool begonnen() const { return m_begonnen; }
    // Steps back of the counter seen so far.
    int ueberlaeufe() const { return m_ueberlaeufe; }
    // Counters started anew (restarts of the device) seen so far.
    int neustarts() const { return m_neustarts; }
    // The counter's range once a run-over taught it, else 0.
    qint64 bereich() const { return m_bereich; }

private:
    struct Marke {
        qint64 stand = 0;  // the counter, run-overs added
        qint64 saetze = 0; // records since the start
        qint64 ms = 0;     // read at
        qint64 spielraum = -1;
    };
    double einheit() const;
    qint64 ueblicherSchritt() const;
    void neuBeginnen();
    // The step of a counter that went back from m_letzter to zaehler, its run-over added; 0 for
    // a counter started anew. spielraumMs: how far the receipts let the clock go.
    qint64 rueckschritt(qint32 zaehler, qint64 empfangsabstandMs, double spielraumMs);
    // Takes the receipt (ms, days added) of the record just counted into the bound.
    void empfangMerken(qint64 empfangen);

    bool m_begonnen = false;
    std::optional<qint64> m_ersterGemessenMs;
    qint32 m_letzter = 0;
    qint64 m_stand = 0;
    qint64 m_saetze = 0;
    double m_ms = 0;
    double m_einheitMs = 0;
    bool m_einheitFest = false; // a usual unit was found: kept
    int m_satzlaenge = 0;
    double m_linienabstandMs = 0;
    double m_satzabstandMs = 20; // measured between marks; 50 a second before
    qint64 m_letzterEmpfangMs = 0;
    qint64 m_tage = 0; // ms of the midnights passed since the first record
    // The receipts of the last minute less the clock at each, rising from the front: the front
    // is the least, the bound of empfangMs().
    std::deque<std::pair<qint64, double>> m_empfangsabstaende;
    Marke m_basis;
    std::array<qint64, 9> m_schritte{}; // the last positive steps
    int m_schrittzahl = 0;
    int m_naechsterSchritt = 0;
    int m_ueberlaeufe = 0;
    int m_neustarts = 0;
    qint32 m_hoechster = 0; // the highest count since the counter (re)started
    qint64 m_bereich = 0;   // learned from a run-over by one usual step
};
