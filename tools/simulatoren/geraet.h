#pragma once

#include <QByteArray>

// A simulated device: it answers what the program sends and may send on its own at a beat.
class Geraet {
public:
    virtual ~Geraet() = default;

    // The answer to bytes received from the program.
    virtual QByteArray empfangen(const QByteArray& daten) = 0;
    // What it sends on its own at each beat; the beat in milliseconds, 0 for none.
    virtual QByteArray takt() { return {}; }
    virtual int taktMs() const { return 0; }
};
