#pragma once

#include "simulatoren/geraet.h"

#include <QByteArray>

// The moisture meter: it announces a measurement with "R" at its beat and answers "O" with the
// reading and the temperature in tenths, high bytes first. Faults: no answer, a high byte 0x80,
// and a byte sent right after the "R".
class Feuchtesimulator : public Geraet {
public:
    enum class Modus { Normal, Stumm, HohesBit, ByteNachR };

    Feuchtesimulator(int messwert, double temperatur, int taktMs = 5000,
                     Modus modus = Modus::Normal)
        : m_messwert(messwert), m_zehntelgrad(qRound(temperatur * 10)), m_taktMs(taktMs),
          m_modus(modus) {}

    QByteArray empfangen(const QByteArray& daten) override;
    QByteArray takt() override;
    int taktMs() const override { return m_taktMs; }

    void setModus(Modus modus) { m_modus = modus; }
    // Every byte the program has sent.
    QByteArray empfangeneBytes() const { return m_empfangen; }

private:
    int m_messwert;
    int m_zehntelgrad;
    int m_taktMs;
    Modus m_modus;
    QByteArray m_empfangen;
};
