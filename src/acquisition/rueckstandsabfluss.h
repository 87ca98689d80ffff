#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <optional>
#include <vector>

// What a device measured before the scale's port was opened is from before, sent to no reader: a
// device may hold many seconds of records and pour them out once it is read. Which records those
// are is told by the records themselves, never by the line's rate: each carries the device's time
// counter, and the counter set against the time of receipt says when it was measured. A record
// that came late because the device poured out what it held, or because this program read late,
// carries a counter that lags its receipt; once the lag stops shrinking for a while the records
// come as they are measured, and the smallest lag seen is the line's own. The while is longer the
// nearer the records' spacing lies to the line's: a backlog of such records shrinks slowly. Records
// measured before the opening are dropped; every record measured since is handed on, in order.
class Rueckstandsabfluss {
public:
    struct Satz {
        QByteArray text;
        qint32 zaehler = 0;
    };

    // The port was opened at geoeffnetMs (ms of the day); bytes were dropped already (at its
    // opening, by the search).
    void beginnen(qint64 geoeffnetMs, qint64 bereitsVerworfen);
    bool laeuft() const { return m_laeuft; }
    // The whole records of a reading at jetztMs, in order, and the bytes it dropped beside them.
    // einheitMs is the counter's unit where known, else 0; kuerzesterAbstandMs the shortest spacing
    // of records the line allows. Returns the records measured since the opening once that can be
    // told, which ends the draining; nothing while it holds them.
    QList<Satz> gelesen(qint64 jetztMs, const QList<Satz>& saetze, qint64 andereBytes,
                        double einheitMs, double kuerzesterAbstandMs);
    // When the first record handed on was measured at the latest, ms of the day: its counter set
    // against the smallest lag seen, never after its reading; none when none was handed on.
    std::optional<qint64> ersterGemessenMs() const { return m_ersterGemessenMs; }
    // The counter's unit as measured over the records that came as they were measured, where a
    // usual one; none when the drain ended without such records.
    std::optional<double> einheitMs() const { return m_einheitMs; }
    // Bytes and whole records dropped since the opening.
    qint64 verworfeneBytes() const { return m_verworfeneBytes; }
    qint64 verworfeneSaetze() const { return m_verworfeneSaetze; }

private:
    struct Lesung {
        qint64 ms;    // read at
        qint64 stand; // the counter of its last record, run-overs added
    };
    double ueblicherSchritt() const; // of m_schritte, not empty
    double einheit(double einheitMs, double kuerzesterAbstandMs) const;
    void einheitMessen(const Lesung& von, const Lesung& bis);
    qint64 ruhigeWeileMs(double einheit, double kuerzesterAbstandMs) const;

    bool m_laeuft = false;
    qint64 m_geoeffnetMs = 0;
    qint64 m_verworfeneBytes = 0;
    qint64 m_verworfeneSaetze = 0;
    std::optional<qint64> m_ersterGemessenMs;
    std::optional<double> m_einheitMs;
    QList<Satz> m_gehalten;
    std::vector<qint64> m_staende; // of the held records, run-overs added
    std::vector<Lesung> m_lesungen;
    std::vector<qint64> m_schritte; // the counter's steps between records
};
