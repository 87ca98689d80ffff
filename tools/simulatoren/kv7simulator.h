#pragma once

#include "simulatoren/geraet.h"

#include <QByteArray>

// The weight indicator: at every beat one frame with its displayed weight; it takes no commands.
class Kv7Simulator : public Geraet {
public:
    QByteArray empfangen(const QByteArray&) override { return {}; }
    QByteArray takt() override { return telegramm(m_gewicht, m_nachkommastellen); }
    int taktMs() const override { return 100; }

    void setGewicht(double kg, int nachkommastellen = 0) {
        m_gewicht = kg;
        m_nachkommastellen = nachkommastellen;
    }

    // "=" and the 7-character value text, last character first.
    static QByteArray telegramm(double kg, int nachkommastellen = 0);

private:
    double m_gewicht = 0;
    int m_nachkommastellen = 0;
};
