#include "acquisition/rueckstandsabfluss.h"

namespace {
constexpr qint64 fensterMs = 500;      // the stretch over which the line is judged
constexpr double ruhigerAnteil = 0.85; // of what the line carries: a live device stays below
constexpr qint64 laengstensMs = 15000; // then a full line is taken as live
} // namespace

void Rueckstandsabfluss::beginnen(qint64 jetztMs, qint64 bereitsVerworfen) {
    m_laeuft = true;
    m_beginnMs = jetztMs;
    m_fensterbeginnMs = jetztMs;
    m_fensterbytes = 0;
    m_verworfen = bereitsVerworfen;
}

bool Rueckstandsabfluss::gelesen(qint64 jetztMs, qint64 bytes, double bytesProSekunde) {
    if (!m_laeuft) return false;
    m_verworfen += bytes;
    if (jetztMs < m_fensterbeginnMs) m_beginnMs = m_fensterbeginnMs = jetztMs; // set back
    m_fensterbytes += bytes;
    const qint64 dauer = jetztMs - m_fensterbeginnMs;
    if (dauer < fensterMs && jetztMs - m_beginnMs < laengstensMs) return false;
    const bool ruhig =
        double(m_fensterbytes) <= ruhigerAnteil * bytesProSekunde * double(dauer) / 1000;
    if (!ruhig && jetztMs - m_beginnMs < laengstensMs) {
        m_fensterbeginnMs = jetztMs;
        m_fensterbytes = 0;
        return false;
    }
    m_laeuft = false;
    return true;
}
