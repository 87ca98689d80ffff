#include "platform/stellenfolge.h"

#include <algorithm>

Stellenfolge Stellenfolge::lauf(int von, int anzahl) {
    Stellenfolge folge;
    folge.laufAnhaengen(von, anzahl);
    return folge;
}

int Stellenfolge::at(qsizetype index) const {
    if (index < 0 || index >= m_anzahl) return -1;
    // The last run whose first index is not past the index.
    const auto lauf = std::upper_bound(m_laeufe.cbegin(), m_laeufe.cend(), index,
                                       [](qsizetype i, const Lauf& l) { return i < l.vorher; }) -
                      1;
    return lauf->anfang + int(index - lauf->vorher);
}

qsizetype Stellenfolge::indexOf(int position) const {
    const auto lauf = std::upper_bound(m_laeufe.cbegin(), m_laeufe.cend(), position,
                                       [](int p, const Lauf& l) { return p < l.anfang; });
    if (lauf == m_laeufe.cbegin()) return -1;
    const Lauf& l = *(lauf - 1);
    return position < l.anfang + l.anzahl ? l.vorher + (position - l.anfang) : -1;
}

void Stellenfolge::append(int position) {
    laufAnhaengen(position, 1);
}

void Stellenfolge::append(const Stellenfolge& weitere) {
    for (const Lauf& l : weitere.m_laeufe)
        laufAnhaengen(l.anfang, l.anzahl);
}

void Stellenfolge::laufAnhaengen(int anfang, int anzahl) {
    if (anzahl <= 0) return;
    if (!m_laeufe.isEmpty() && m_laeufe.last().anfang + m_laeufe.last().anzahl == anfang)
        m_laeufe.last().anzahl += anzahl;
    else
        m_laeufe.append({anfang, anzahl, m_anzahl});
    m_anzahl += anzahl;
}

void Stellenfolge::removeAt(qsizetype index) {
    if (index < 0 || index >= m_anzahl) return;
    const auto i = std::upper_bound(m_laeufe.cbegin(), m_laeufe.cend(), index,
                                    [](qsizetype n, const Lauf& l) { return n < l.vorher; }) -
                   m_laeufe.cbegin() - 1;
    Lauf& lauf = m_laeufe[i];
    const int versatz = int(index - lauf.vorher);
    qsizetype danach = i + 1;
    if (lauf.anzahl == 1) {
        m_laeufe.remove(i);
        danach = i;
    } else if (versatz == 0) {
        ++lauf.anfang;
        --lauf.anzahl;
    } else if (versatz < lauf.anzahl - 1) {
        // The run splits around the position.
        const Lauf rest{lauf.anfang + versatz + 1, lauf.anzahl - versatz - 1, index + 1};
        lauf.anzahl = versatz;
        m_laeufe.insert(i + 1, rest);
    } else {
        --lauf.anzahl;
    }
    for (qsizetype j = danach; j < m_laeufe.size(); ++j)
        --m_laeufe[j].vorher;
    --m_anzahl;
}
