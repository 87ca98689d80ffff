#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair in raw mode: the program opens the slave path as its serial port, the
// simulated device reads and writes the master side. The slave stays open here too, so the
// master keeps working while the program has its port closed.
class Pseudoterminal {
public:
    Pseudoterminal();
    ~Pseudoterminal();
    Pseudoterminal(const Pseudoterminal&) = delete;
    Pseudoterminal& operator=(const Pseudoterminal&) = delete;

    QString slavePfad() const { return m_slavePfad; }
    int master() const { return m_master; }

    // Sends as a device does; what no program reads within some seconds of a full line is lost.
    void schreiben(const QByteArray& daten);
    // Writes and waits until the program's side holds the bytes, so that its next read finds
    // them. Only while the program does not read at the same time.
    void zustellen(const QByteArray& daten);
    // What the program has written, waiting at most the given milliseconds for the first byte.
    QByteArray lesen(int wartezeitMs = 0);
    // What the program has written, once so many bytes have come (they may come in several
    // pieces), or what has come when the given milliseconds have passed.
    QByteArray lesen(qsizetype anzahl, int wartezeitMs);
    // Drops what waits on the line for the program, so that a write held by a full line goes on.
    void wartendesVerwerfen();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePfad;
};
