#include "acquisition/zeitzaehler.h"

#include <array>
#include <cmath>

namespace {

constexpr qint64 zaehlerbereich = qint64(1) << 24;
constexpr int fenstersaetze = 50;           // a second of records
constexpr double groessterSchrittMs = 5000; // a longer step is no step of a running counter

// The unit a counter keeps that lies nearest (by ratio) to the measured one.
double naechsteEinheit(double gemessenMs) {
    static constexpr std::array einheiten = {
        0.001, 0.01, 0.1, 1.0, 10.0, Zeitzaehler::satzabstandMs, 100.0, 1000.0};
    double beste = einheiten[0];
    for (double einheit : einheiten)
        if (std::abs(std::log(gemessenMs / einheit)) < std::abs(std::log(gemessenMs / beste)))
            beste = einheit;
    return beste;
}

} // namespace

void Zeitzaehler::satz(qint32 zaehler, qint64 zeitpunktMs) {
    if (!m_begonnen) {
        m_begonnen = true;
        m_letzter = zaehler;
        m_ms = double(zeitpunktMs);
        return;
    }
    qint64 schritt = qint64(zaehler) - m_letzter;
    m_letzter = zaehler;
    if (schritt < 0) {
        ++m_ueberlaeufe;
        schritt += zaehlerbereich;
    } else {
        lernen(schritt);
    }
    const double schrittMs = schritt * m_einheitMs;
    m_ms += m_einheitMs > 0 && schrittMs <= groessterSchrittMs ? schrittMs : satzabstandMs;
}

void Zeitzaehler::lernen(qint64 schritt) {
    ++m_fenstersaetze;
    m_fensterschritte += schritt;
    if (m_fenstersaetze < fenstersaetze) return;
    const double vorschlag =
        m_fensterschritte > 0
            ? naechsteEinheit(satzabstandMs * m_fenstersaetze / double(m_fensterschritte))
            : 0;
    if (vorschlag == m_vorschlagMs) m_einheitMs = vorschlag;
    m_vorschlagMs = vorschlag;
    m_fenstersaetze = 0;
    m_fensterschritte = 0;
}
