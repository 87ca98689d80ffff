#pragma once

#include <QtGlobal>

// What arrives on the scale's port after it was opened was sent before, to no reader: a device
// may hold many seconds of records and pour them out once it is read. They are dropped until the
// line is quiet: until it brings, over half a second at least, well less than it can carry, as a
// device sending live leaves room on its line and a backlog does not. A line that stays nearly
// full is taken as live after a while all the same, so that the scale is never lost to it.
class Rueckstandsabfluss {
public:
    // The port was opened at jetztMs; bytes were dropped already (at its opening, by the search).
    void beginnen(qint64 jetztMs, qint64 bereitsVerworfen);
    bool laeuft() const { return m_laeuft; }
    // Bytes read and dropped at jetztMs, on a line that carries so many bytes a second; whether
    // the line has become quiet with this reading, which ends the draining.
    bool gelesen(qint64 jetztMs, qint64 bytes, double bytesProSekunde);
    // Every byte dropped since the opening.
    qint64 verworfen() const { return m_verworfen; }

private:
    bool m_laeuft = false;
    qint64 m_beginnMs = 0;
    qint64 m_fensterbeginnMs = 0;
    qint64 m_fensterbytes = 0;
    qint64 m_verworfen = 0;
};
