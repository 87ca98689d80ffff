#include "acquisition/zeitzaehler.h"

#include <cmath>

namespace {

constexpr qint64 zaehlerbereich = qint64(1) << 24;
constexpr qint64 fensterMs = 2000;
constexpr double groessterSchrittMs = 5000; // a longer step is no step of a running counter
constexpr qint64 empfangsluecke = 500;      // the program was held up: the window says nothing

bool naheBei(double wert, double bezug) {
    return std::abs(wert - bezug) <= bezug / 10;
}

// The usual unit within a tenth of the measure, else the measure itself.
double einheitAus(double gemessenMs) {
    for (double einheit : {0.001, 0.01, 0.1, 1.0, 10.0, 100.0, 1000.0})
        if (naheBei(gemessenMs, einheit)) return einheit;
    return gemessenMs;
}

} // namespace

void Zeitzaehler::satz(qint32 zaehler, qint64 empfangenMs) {
    const qint64 luecke = empfangenMs - m_letzterEmpfangMs;
    m_letzterEmpfangMs = empfangenMs;
    if (!m_begonnen) {
        m_begonnen = true;
        m_letzter = zaehler;
        m_ms = double(empfangenMs);
        fensterBeginnen(empfangenMs);
        return;
    }
    qint64 schritt = qint64(zaehler) - m_letzter;
    m_letzter = zaehler;
    if (schritt < 0) {
        ++m_ueberlaeufe;
        schritt += zaehlerbereich;
        fensterBeginnen(empfangenMs);
    } else if (luecke > empfangsluecke || luecke < 0) {
        // Records read late, or a clock put back (midnight): a window over it would be wrong.
        fensterBeginnen(empfangenMs);
    } else {
        lernen(schritt, empfangenMs);
    }
    // Until two windows agree the last one's measure stands in, and before the first window the
    // common millisecond; a counter found standing gives none.
    const double einheit = m_einheitMs > 0     ? m_einheitMs
                           : m_vorschlagMs > 0 ? m_vorschlagMs
                           : m_gemessen        ? 0
                                               : 1;
    const double schrittMs = schritt * einheit;
    m_ms += einheit > 0 && schrittMs <= groessterSchrittMs ? schrittMs : m_satzabstandMs;
}

void Zeitzaehler::fensterBeginnen(qint64 empfangenMs) {
    m_fensterBeginnMs = empfangenMs;
    m_fenstersaetze = 0;
    m_fensterschritte = 0;
}

void Zeitzaehler::lernen(qint64 schritt, qint64 empfangenMs) {
    ++m_fenstersaetze;
    m_fensterschritte += schritt;
    const qint64 dauer = empfangenMs - m_fensterBeginnMs;
    if (dauer < fensterMs) return;
    m_gemessen = true;
    m_satzabstandMs = double(dauer) / m_fenstersaetze;
    const double vorschlag =
        m_fensterschritte > 0 ? einheitAus(double(dauer) / double(m_fensterschritte)) : 0;
    const bool einig = vorschlag == 0 ? m_vorschlagMs == 0 : naheBei(vorschlag, m_vorschlagMs);
    if (einig) m_einheitMs = vorschlag;
    m_vorschlagMs = vorschlag;
    fensterBeginnen(empfangenMs);
}
