#pragma once

#include "simulatoren/geraet.h"

#include <QByteArray>
#include <QStringList>

// The traffic light of kind 1: it takes four-byte telegrams and answers nothing. It notes each
// telegram as "start", "aus", "gruen", "rot", or "ungueltig" when the check byte or the
// command does not fit.
class Ampelsimulator : public Geraet {
public:
    QByteArray empfangen(const QByteArray& daten) override;

    QStringList telegramme() const { return m_telegramme; }

private:
    QByteArray m_eingang;
    QStringList m_telegramme;
};

// The relay box of the traffic light of kind 2: it echoes every byte and switches a lamp when a
// preselect byte is followed by its confirm byte. Silent it answers nothing; with a wrong echo
// it answers another byte; chattering it sends without pause. It can also fall silent for a
// while: it then takes nothing and answers nothing.
class Relaisboxsimulator : public Geraet {
public:
    enum class Modus { Echo, Stumm, FalschesEcho, Geschwaetzig };

    explicit Relaisboxsimulator(Modus modus = Modus::Echo) : m_modus(modus) {}

    QByteArray empfangen(const QByteArray& daten) override;
    QByteArray takt() override;
    int taktMs() const override { return 1; }

    void setModus(Modus modus) { m_modus = modus; }
    // Silent from ms of its own clock (ms since it was made) for the duration.
    void schweigen(qint64 abMs, qint64 dauerMs) { m_schweigen.append({abMs, abMs + dauerMs}); }
    bool rot() const { return m_rot; }
    bool gruen() const { return m_gruen; }
    QByteArray empfangeneBytes() const { return m_empfangen; }

private:
    bool schweigtJetzt() const;

    Modus m_modus;
    qint64 m_zeit = 0;                            // ms of beats
    QList<std::pair<qint64, qint64>> m_schweigen; // from, until
    QByteArray m_empfangen;
    int m_vorwahl = -1;
    bool m_rot = false;
    bool m_gruen = false;
};
