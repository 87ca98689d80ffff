#pragma once

#include "simulatoren/geraet.h"

#include <QByteArray>
#include <QList>

// The extra display: it answers nothing and keeps what it receives.
class Anzeigesimulator : public Geraet {
public:
    QByteArray empfangen(const QByteArray& daten) override {
        m_empfangen += daten;
        return {};
    }

    QByteArray empfangeneBytes() const { return m_empfangen; }
    // The received frames: "=" and eight characters, or everything up to and with CR LF.
    QList<QByteArray> rahmen() const;

private:
    QByteArray m_empfangen;
};
