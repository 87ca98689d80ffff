/*
 * Keeps a list of points and a window of rows scrolled over it. Adding or deleting a row ends by
 * clamping the 1-based scroll position again, because a changed length moves rollmaximum. A row
 * number becomes a list index only through punktInZeile.
 */
#include "moisture/punkttabelle.h"

#include <algorithm>

void Punkttabelle::setPunkte(QList<Eintrag> punkte) {
    m_punkte = std::move(punkte);
    m_ersterpunkt = 1;
}

void Punkttabelle::setErsterpunkt(int punkt) {
    m_ersterpunkt = std::clamp(punkt, 1, rollmaximum());
}

int Punkttabelle::rollmaximum() const {
    // With 20 points the last full window starts at point 6; with 15 or fewer the result is 1, so
    // clamp's bounds never cross.
    return std::max(1, int(m_punkte.size()) - zeilen + 1);
}

std::optional<qsizetype> Punkttabelle::punktInZeile(int zeile) const {
    const qsizetype punkt = m_ersterpunkt - 1 + zeile;
    if (zeile < 0 || zeile >= zeilen || punkt >= m_punkte.size()) return std::nullopt;
    return punkt;
}

int Punkttabelle::neueZeile() {
    Eintrag neu;
    neu.pos = m_punkte.isEmpty() ? 1 : short(m_punkte.last().pos + 1);
    m_punkte.append(neu);
    setErsterpunkt(rollmaximum());
    return int(m_punkte.size()) - m_ersterpunkt;
}

void Punkttabelle::zeileLoeschen(int zeile) {
    if (const std::optional<qsizetype> punkt = punktInZeile(zeile)) m_punkte.removeAt(*punkt);
    setErsterpunkt(m_ersterpunkt);
}

std::optional<qsizetype> Punkttabelle::ordnen() {
    std::stable_sort(m_punkte.begin(), m_punkte.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.messwert < b.messwert; });
    for (qsizetype j = 0; j + 1 < m_punkte.size(); ++j)
        if (m_punkte[j].feuchtigkeit > m_punkte[j + 1].feuchtigkeit) return j;
    return std::nullopt;
}
