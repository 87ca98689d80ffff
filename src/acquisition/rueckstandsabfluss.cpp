#include "acquisition/rueckstandsabfluss.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 ruhigMs = 500;        // the lag must hold this long at least
constexpr double spielraumMs = 150;    // a lag that shrank less than this held
constexpr qint64 laengstensMs = 30000; // then the records are judged by what was seen
constexpr double fruehestensMs = 250;  // measured this much before the opening: the line's jitter
} // namespace

void Rueckstandsabfluss::beginnen(qint64 geoeffnetMs, qint64 bereitsVerworfen) {
    *this = {};
    m_laeuft = true;
    m_geoeffnetMs = geoeffnetMs;
    m_verworfeneBytes = bereitsVerworfen;
}

// The median of the counter's steps between records.
double Rueckstandsabfluss::ueblicherSchritt() const {
    std::vector<qint64> schritte = m_schritte;
    std::nth_element(schritte.begin(), schritte.begin() + schritte.size() / 2, schritte.end());
    return double(schritte[schritte.size() / 2]);
}

// The counter's unit where it is not known yet: the usual unit (a microsecond to a second, powers
// of ten) that makes the usual step a spacing the line allows, up to ten times that.
double Rueckstandsabfluss::einheit(double einheitMs, double kuerzesterAbstandMs) const {
    if (einheitMs > 0) return einheitMs;
    if (m_schritte.empty()) return 1;
    const double schritt = ueblicherSchritt();
    for (double einheit = 0.001; einheit <= 1000; einheit *= 10)
        if (schritt * einheit >= kuerzesterAbstandMs * 0.9) return einheit;
    return 1000;
}

// How long the lag must hold. Records held by the device come at the line's pace, and the lag of
// each is shorter than its predecessor's by what the line carries a record faster than the device
// measures one: the nearer the records' spacing to the line's, the slower a backlog shows, and
// the longer the drain watches, until a backlog would have shrunk by half as much again as the
// lag's leeway.
qint64 Rueckstandsabfluss::ruhigeWeileMs(double einheit, double kuerzesterAbstandMs) const {
    if (m_schritte.empty()) return ruhigMs;
    const double abstandMs = ueblicherSchritt() * einheit;
    const double schwund = 1 - kuerzesterAbstandMs / std::max(abstandMs, 1e-9);
    if (schwund <= 0) return laengstensMs;
    return std::clamp(qint64(1.5 * spielraumMs / schwund), ruhigMs, laengstensMs);
}

// Over the stretch in which the records came as they were measured, their counter against the
// time of receipt is the counter's unit, to the lag's leeway: a usual unit within a tenth of it
// is taken.
void Rueckstandsabfluss::einheitMessen(const Lesung& von, const Lesung& bis) {
    if (bis.stand <= von.stand) return;
    const double gemessen = double(bis.ms - von.ms) / double(bis.stand - von.stand);
    for (double ueblich = 0.001; ueblich <= 1000; ueblich *= 10)
        if (std::abs(gemessen / ueblich - 1) <= 0.1) m_einheitMs = ueblich;
}

QList<Rueckstandsabfluss::Satz> Rueckstandsabfluss::gelesen(qint64 jetztMs,
                                                            const QList<Satz>& saetze,
                                                            qint64 andereBytes, double einheitMs,
                                                            double kuerzesterAbstandMs) {
    if (!m_laeuft) return saetze;
    m_verworfeneBytes += andereBytes;
    if (jetztMs < m_geoeffnetMs) m_geoeffnetMs = jetztMs; // the clock was set back, or midnight
    for (const Satz& satz : saetze) {
        qint64 stand = 0;
        if (!m_gehalten.isEmpty()) {
            const qint64 schritt = qint64(satz.zaehler) - m_gehalten.last().zaehler;
            if (schritt > 0) m_schritte.push_back(schritt);
            // A step back is a run-over: one usual step, as far as the drain needs to know.
            stand = m_staende.back() + (schritt >= 0         ? schritt
                                        : m_schritte.empty() ? 0
                                                             : m_schritte.back());
        }
        m_gehalten.append(satz);
        m_staende.push_back(stand);
    }
    if (!saetze.isEmpty()) m_lesungen.push_back({jetztMs, m_staende.back()});
    if (m_lesungen.size() < 2 && jetztMs - m_geoeffnetMs < laengstensMs) return {};

    const double einheit = this->einheit(einheitMs, kuerzesterAbstandMs);
    const auto verzug = [&](const Lesung& l) { return double(l.ms) - double(l.stand) * einheit; };
    bool ruhig = false;
    if (!m_lesungen.empty()) {
        const Lesung& letzte = m_lesungen.back();
        // The latest reading a while before the last: the lag has not shrunk since.
        const qint64 weile = ruhigeWeileMs(einheit, kuerzesterAbstandMs);
        for (auto it = m_lesungen.rbegin(); it != m_lesungen.rend(); ++it)
            if (letzte.ms - it->ms >= weile) {
                ruhig = verzug(*it) - verzug(letzte) <= spielraumMs;
                if (ruhig) einheitMessen(*it, letzte);
                break;
            }
    }
    if (!ruhig && jetztMs - m_geoeffnetMs < laengstensMs) return {};

    m_laeuft = false;
    if (m_lesungen.empty()) return {};
    double kleinsterVerzug = verzug(m_lesungen.front());
    for (const Lesung& l : m_lesungen)
        kleinsterVerzug = std::min(kleinsterVerzug, verzug(l));
    // When a held record was measured at the latest: its counter against the smallest lag.
    const auto gemessen = [&](qsizetype i) {
        return double(m_staende[size_t(i)]) * einheit + kleinsterVerzug;
    };
    // Records are in order: those measured before the opening come first.
    qsizetype erster = 0;
    while (erster < m_gehalten.size() && gemessen(erster) < double(m_geoeffnetMs) - fruehestensMs) {
        m_verworfeneBytes += m_gehalten[erster].text.size();
        ++erster;
    }
    m_verworfeneSaetze += erster;
    if (erster < m_gehalten.size()) m_ersterGemessenMs = qint64(std::floor(gemessen(erster)));
    QList<Satz> frei = m_gehalten.mid(erster);
    m_gehalten.clear();
    m_staende.clear();
    m_lesungen.clear();
    return frei;
}
