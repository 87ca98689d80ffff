/*
 * Answers a request with two 16-bit words, high byte first, and announces measurements at every
 * beat or, once a first time is set, by counting fine beats.
 */
#include "simulatoren/feuchtesimulator.h"

namespace {

QByteArray wort(int wert) {
    QByteArray bytes;
    bytes += char((wert >> 8) & 0xff);
    bytes += char(wert & 0xff);
    return bytes;
}

} // namespace

QByteArray Feuchtesimulator::empfangen(const QByteArray& daten) {
    m_empfangen += daten;
    if (!daten.contains('O') || m_modus == Modus::Stumm) return {};
    if (m_modus == Modus::HohesBit) return QByteArray::fromHex("80000000");
    return wort(m_messwert) + wort(m_zehntelgrad);
}

QByteArray Feuchtesimulator::takt() {
    if (m_ersteMs) {
        m_zeit += feinerTaktMs;
        // With a first time of 250 ms the "R" goes out at the beat of 300 ms; the next is due at
        // 250 plus the interval, so rounding never adds up.
        if (m_naechsteMs < 0) m_naechsteMs = *m_ersteMs;
        if (m_zeit < m_naechsteMs) return {};
        m_naechsteMs += m_taktMs;
    }
    return m_modus == Modus::ByteNachR ? QByteArrayLiteral("R\x01") : QByteArrayLiteral("R");
}
