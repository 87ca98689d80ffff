#pragma once

#include "simulatoren/geraet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The radio receiver: it passes each key press of a hand transmitter on as two bytes, the
// transmitter number and the key code. What it sends comes from a script of steps, each sent at
// its beat once the pause before it has passed:
//   "0C 3B"                      bytes in hexadecimal (also a lone byte)
//   "sender 12 taste 7"          key 7 of a twelve-key transmitter
//   "sender 20 zweitaste 2"      key 2 of a two-key transmitter
//   "pause 1.5"                  seconds before the next step
// Steps are separated by ";" or line ends.
class Funksimulator : public Geraet {
public:
    static constexpr int taktMillisekunden = 50;

    // Adds the script's steps; false (and nothing added) when a step cannot be read.
    bool skriptAnhaengen(const QString& skript);
    // The two bytes of a key press; none for a key the transmitter kind does not have.
    static std::optional<QByteArray> telegramm(int sender, int taste, bool zwoelftasten);

    QByteArray empfangen(const QByteArray&) override { return {}; }
    QByteArray takt() override;
    int taktMs() const override { return taktMillisekunden; }

    // Steps not yet sent.
    qsizetype offen() const { return m_schritte.size(); }

private:
    struct Schritt {
        QByteArray bytes;
        int pauseMs = 0;
    };
    QList<Schritt> m_schritte;
    int m_gewartet = 0;
};
