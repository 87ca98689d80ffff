/*
 * Cuts the collected bytes into frames, leaving the buffer unchanged.
 */
#include "simulatoren/anzeigesimulator.h"

QList<QByteArray> Anzeigesimulator::rahmen() const {
    QList<QByteArray> liste;
    qsizetype pos = 0;
    while (pos < m_empfangen.size()) {
        qsizetype ende = m_empfangen.indexOf("\r\n", pos);
        // CR LF right after the eight characters stays with its frame, making 11 bytes.
        if (m_empfangen.at(pos) == '=' && (ende < 0 || ende - pos > 9))
            ende = pos + 9;
        else
            ende = ende < 0 ? m_empfangen.size() : ende + 2;
        liste << m_empfangen.mid(pos, ende - pos);
        pos = ende;
    }
    return liste;
}
