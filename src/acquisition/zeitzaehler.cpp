#include "acquisition/zeitzaehler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr qint64 zaehlerbereich = qint64(1) << 24;
constexpr double groessterSchrittMs = 60'000; // a longer step is a counter started anew
constexpr qint64 groessterSpielraum = 250;    // ms: a mark read later than this says too little
constexpr qint64 kuerzesteBasis = 2000;       // ms between two marks before a measure counts
constexpr qint64 leitungsverzug = 50;         // ms a record may take from the device to the port
// ms between the receipts of two records within which the later followed at once: the ticks that
// read them are 100 ms apart
constexpr qint64 folgeMs = 250;
constexpr qint64 einTagMs = 86'400'000;
constexpr qint64 empfangsfensterMs = 60'000; // the receipts that bound empfangMs()
constexpr int vorlaeufigeSchritte = 3;       // steps from which a usual one is taken

// The ranges a counter runs over at below its field's 24 bits, rising: powers of two from 16 bits,
// and the decimal ones from a minute in ms (60,000, 100,000, and ten times those). A smaller range
// would lie so near the counts of a device restarted within a minute of its start that a restart
// read as its run-over.
const std::vector<qint64>& ueblicheBereiche() {
    static const std::vector<qint64> bereiche = [] {
        std::vector<qint64> b;
        for (qint64 zweier = qint64(1) << 16; zweier < zaehlerbereich; zweier *= 2)
            b.push_back(zweier);
        for (qint64 zehner = 10'000; zehner < zaehlerbereich; zehner *= 10)
            for (const qint64 bereich : {6 * zehner, 10 * zehner})
                if (bereich < zaehlerbereich) b.push_back(bereich);
        std::sort(b.begin(), b.end());
        return b;
    }();
    return bereiche;
}

} // namespace

double Zeitzaehler::einheit() const {
    return m_einheitMs > 0 ? m_einheitMs : 1;
}

qint64 Zeitzaehler::ueblicherSchritt() const {
    if (m_schrittzahl < vorlaeufigeSchritte) return 0;
    std::array<qint64, 9> sortiert = m_schritte;
    const auto ende = sortiert.begin() + m_schrittzahl;
    std::nth_element(sortiert.begin(), sortiert.begin() + m_schrittzahl / 2, ende);
    return sortiert[size_t(m_schrittzahl / 2)];
}

qint64 Zeitzaehler::empfangMs() const {
    if (m_empfangsabstaende.empty()) return ms();
    return qint64(m_ms + m_empfangsabstaende.front().second);
}

void Zeitzaehler::empfangMerken(qint64 empfangen) {
    const double abstand = double(empfangen) - m_ms;
    while (!m_empfangsabstaende.empty() && m_empfangsabstaende.back().second >= abstand)
        m_empfangsabstaende.pop_back();
    m_empfangsabstaende.emplace_back(empfangen, abstand);
    while (m_empfangsabstaende.front().first < empfangen - empfangsfensterMs)
        m_empfangsabstaende.pop_front();
}

void Zeitzaehler::neuBeginnen() {
    m_basis = {};
    m_schrittzahl = 0;
    m_naechsterSchritt = 0;
}

qint64 Zeitzaehler::rueckschritt(qint32 zaehler, qint64 empfangsabstandMs, double spielraumMs) {
    const qint64 zurueck = qint64(zaehler) - m_letzter;
    // A run-over's step is the time between the two records: no longer than the receipts allow
    // the clock to go, and after a gap in the receipts no shorter than the gap. A step back that
    // no range explains so is a counter started anew, as a restarted device's is, however near
    // a range its count lies.
    // Until the unit is known, the usual step is a record's spacing.
    const qint64 ueblich = ueblicherSchritt();
    const double einheit = m_einheitMs > 0 ? m_einheitMs
                           : ueblich > 0   ? m_satzabstandMs / double(ueblich)
                                           : 1;
    const auto passt = [&](qint64 schritt) {
        const double schrittMs = double(schritt) * einheit;
        return schrittMs <= groessterSchrittMs && schrittMs <= spielraumMs &&
               schrittMs >= double(empfangsabstandMs - folgeMs);
    };
    if (m_bereich > 0) return passt(zurueck + m_bereich) ? zurueck + m_bereich : 0;
    if (passt(zurueck + zaehlerbereich)) return zurueck + zaehlerbereich;
    // A record that came on time after the one before is the next: the counter ran over by one
    // usual step, whatever its range, and that teaches the range. Only a gap in the receipts can
    // hold lost records.
    if (ueblich > 0 && empfangsabstandMs <= folgeMs) {
        m_bereich = ueblich - zurueck;
        return ueblich;
    }
    // After a gap: the usual range above the highest count seen whose step fits the gap, which
    // teaches it.
    for (const qint64 bereich : ueblicheBereiche()) {
        if (bereich <= m_hoechster) continue;
        const qint64 schritt = zurueck + bereich;
        if (double(schritt) * einheit > std::min(spielraumMs, groessterSchrittMs)) break;
        if (!passt(schritt)) continue;
        m_bereich = bereich;
        return schritt;
    }
    return 0;
}

int Zeitzaehler::satz(qint32 zaehler, qint64 empfangenMs) {
    const qint64 zuvorEmpfangen = std::exchange(m_letzterEmpfangMs, empfangenMs);
    if (!m_begonnen) {
        m_begonnen = true;
        m_letzter = zaehler;
        m_hoechster = zaehler;
        // Measured then at the latest: the bound of the records handed on late with it.
        const qint64 gemessen = std::min(m_ersterGemessenMs.value_or(empfangenMs), empfangenMs);
        m_ms = double(gemessen);
        empfangMerken(gemessen);
        return 0;
    }
    if (empfangenMs < zuvorEmpfangen - einTagMs / 2)
        m_tage += einTagMs;
    else if (empfangenMs < zuvorEmpfangen)
        m_empfangsabstaende.clear(); // the program's clock was set back: its receipts bind anew
    const qint64 empfangen = empfangenMs + m_tage;
    // Where the receipts let the clock stand before this record; none after a set-back.
    const bool gebunden = !m_empfangsabstaende.empty();
    const double grenze = double(empfangMs());
    // A count the range does not hold: what taught it was no run-over.
    if (m_bereich > 0 && zaehler >= m_bereich) m_bereich = 0;
    qint64 schritt = qint64(zaehler) - m_letzter;
    bool neu = false;
    if (schritt < 0) {
        schritt = rueckschritt(zaehler, empfangenMs - zuvorEmpfangen,
                               gebunden ? double(empfangen + folgeMs) - grenze
                                        : std::numeric_limits<double>::infinity());
        neu = schritt == 0;
        if (!neu) ++m_ueberlaeufe;
    }
    m_letzter = zaehler;
    m_hoechster = std::max(m_hoechster, zaehler);
    const qint64 ueblich = ueblicherSchritt();
    ++m_saetze;
    if (neu || schritt * einheit() > groessterSchrittMs) {
        // A counter started anew: the time between the records' receipts and their spacing
        // tell what was lost, at least one.
        const double pauseMs = std::max(double(empfangenMs - zuvorEmpfangen), m_satzabstandMs);
        ++m_neustarts;
        m_hoechster = zaehler;
        m_ms += pauseMs;
        neuBeginnen();
        empfangMerken(empfangen);
        return std::max(1, int(std::lround(pauseMs / m_satzabstandMs)) - 1);
    }
    m_stand += schritt;
    // Until the unit is known a step is taken as milliseconds where that fits the records'
    // spacing; otherwise, and for a counter standing still, the records time the stream.
    const double schrittMs = schritt * einheit();
    const bool passend = schrittMs * 2 >= m_satzabstandMs && schrittMs <= m_satzabstandMs * 2;
    const bool gezaehlt = m_einheitMs > 0 ? schritt > 0 || m_schrittzahl > 0 : passend;
    m_ms += gezaehlt ? schrittMs : m_satzabstandMs;
    int fehlend = 0;
    // Long records fill the line: the device may have sent its first ones at its own pace from
    // a buffer, and then no more than the line carries.
    const double erwartet = std::max(double(ueblich), m_linienabstandMs / einheit());
    if (ueblich > 0 && double(schritt) * 2 >= erwartet * 3)
        fehlend = int(std::lround(double(schritt) / erwartet)) - 1;
    // Further than the receipts allow, with or without a usual step: the records between were
    // lost, or the counter is wrong; either way the program did not see that stretch.
    if (gezaehlt && gebunden && grenze + schrittMs - double(empfangen) > double(folgeMs))
        fehlend = std::max(fehlend, std::max(1, int(std::lround(schrittMs / m_satzabstandMs)) - 1));
    empfangMerken(empfangen);
    // A step over a gap is no usual step.
    if (schritt > 0 && fehlend == 0) {
        m_schritte[m_naechsterSchritt] = schritt;
        m_naechsterSchritt = (m_naechsterSchritt + 1) % int(m_schritte.size());
        m_schrittzahl = std::min(m_schrittzahl + 1, int(m_schritte.size()));
    }
    return fehlend;
}

void Zeitzaehler::satzlaenge(int laenge, double linienabstandMs) {
    m_linienabstandMs = linienabstandMs;
    if (laenge == std::exchange(m_satzlaenge, laenge)) return;
    m_schrittzahl = 0;
    m_naechsterSchritt = 0;
}

void Zeitzaehler::puenktlich(qint64 empfangenMs, qint64 spielraumMs) {
    if (!m_begonnen || m_einheitFest || spielraumMs < 0 || spielraumMs > groessterSpielraum) return;
    const Marke marke{m_stand, m_saetze, empfangenMs, spielraumMs};
    if (m_basis.spielraum < 0 || empfangenMs < m_basis.ms) {
        m_basis = marke; // the first, or after midnight
        return;
    }
    const qint64 dauer = marke.ms - m_basis.ms;
    if (dauer < kuerzesteBasis) return;
    const qint64 zaehlung = marke.stand - m_basis.stand;
    if (zaehlung <= 0) return;
    // The records reached the port up to their whiles before they were read, and the line and
    // the device may have held each back a little.
    const double fehler = double(m_basis.spielraum + marke.spielraum + 2 * leitungsverzug);
    if (fehler > double(dauer) / 10) return;
    const double kleinste = (double(dauer) - fehler) / double(zaehlung);
    const double groesste = (double(dauer) + fehler) / double(zaehlung);
    // A unit by which the usual step is shorter than the line carries a record is none: the
    // counter ran ahead of the receipts, as it does while a device pours out at the line's pace
    // what it measured long before and lost part of. The measure begins anew from here, over
    // whole seconds of records that come as they are measured.
    const qint64 ueblich = ueblicherSchritt();
    if (m_linienabstandMs > 0 && ueblich > 0 &&
        double(ueblich) * groesste < m_linienabstandMs * 0.9) {
        m_basis = marke;
        return;
    }
    if (marke.saetze > m_basis.saetze)
        m_satzabstandMs = double(dauer) / double(marke.saetze - m_basis.saetze);
    m_einheitMs = double(dauer) / double(zaehlung);
    for (double ueblich : {0.001, 0.01, 0.1, 1.0, 10.0, 100.0, 1000.0})
        if (ueblich >= kleinste * 0.99 && ueblich <= groesste * 1.01) {
            m_einheitMs = ueblich;
            m_einheitFest = true;
        }
}
