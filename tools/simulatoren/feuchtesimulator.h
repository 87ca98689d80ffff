#pragma once

#include "simulatoren/geraet.h"

#include <QByteArray>
#include <optional>

// The moisture meter: it announces a measurement with "R" at its beat and answers "O" with the
// reading and the temperature in tenths, high bytes first. Faults: no answer, a high byte 0x80,
// and a byte sent right after the "R". The first announcement may come sooner or later than the
// beat, at a time of its own clock (ms since it was made), for a reading at a chosen moment such
// as during a weighing.
class Feuchtesimulator : public Geraet {
public:
    enum class Modus { Normal, Stumm, HohesBit, ByteNachR };

    Feuchtesimulator(int messwert, double temperatur, int taktMs = 5000,
                     Modus modus = Modus::Normal)
        : m_messwert(messwert), m_zehntelgrad(qRound(temperatur * 10)), m_taktMs(taktMs),
          m_modus(modus) {}

    QByteArray empfangen(const QByteArray& daten) override;
    QByteArray takt() override;
    int taktMs() const override { return m_ersteMs ? feinerTaktMs : m_taktMs; }

    void setModus(Modus modus) { m_modus = modus; }
    void setErsteMeldung(qint64 abMs) { m_ersteMs = abMs; }
    // Every byte the program has sent.
    QByteArray empfangeneBytes() const { return m_empfangen; }

private:
    int m_messwert;
    int m_zehntelgrad;
    static constexpr int feinerTaktMs = 100; // the beat while the first announcement is timed

    int m_taktMs;
    std::optional<qint64> m_ersteMs;
    qint64 m_zeit = 0;        // ms of fine beats
    qint64 m_naechsteMs = -1; // the next announcement on the fine beat
    Modus m_modus;
    QByteArray m_empfangen;
};
