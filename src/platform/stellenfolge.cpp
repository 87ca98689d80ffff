/*
 * Keeps a sequence of integers as runs of consecutive values, each run also storing how many
 * positions lie before it. Lookups by index bisect those counts, lookups by position bisect the
 * runs' first positions. Appending extends the last run where it can; changes in the middle split
 * or shorten runs and then renumber those behind. While the runs' starts rise, the runs serve as
 * their own search index; after that a sorted list of run numbers is built on demand.
 */
#include "platform/stellenfolge.h"

#include <algorithm>
#include <numeric>

Stellenfolge Stellenfolge::lauf(int von, int anzahl) {
    Stellenfolge folge;
    folge.laufAnhaengen(von, anzahl);
    return folge;
}

// Needs an index from 0 to m_anzahl - 1: an empty sequence would give -1, which the callers use
// unchecked.
qsizetype Stellenfolge::laufAn(qsizetype index) const {
    // The last run whose first index is not past the index.
    return std::upper_bound(m_laeufe.cbegin(), m_laeufe.cend(), index,
                            [](qsizetype i, const Lauf& l) { return i < l.vorher; }) -
           m_laeufe.cbegin() - 1;
}

int Stellenfolge::at(qsizetype index) const {
    if (index < 0 || index >= m_anzahl) return -1;
    const Lauf& lauf = m_laeufe.at(laufAn(index));
    return lauf.anfang + int(index - lauf.vorher);
}

qsizetype Stellenfolge::indexOf(int position) const {
    // Expects the last run starting at or before the position, so only its end needs checking: in
    // the run 10 to 14 with three positions before it, 12 gives 3 + 2 = 5 and 15 gives -1.
    const auto enthalten = [&](const Lauf& l) {
        return position < l.anfang + l.anzahl ? l.vorher + (position - l.anfang) : qsizetype(-1);
    };
    if (m_steigend) {
        const auto lauf = std::upper_bound(m_laeufe.cbegin(), m_laeufe.cend(), position,
                                           [](int p, const Lauf& l) { return p < l.anfang; });
        return lauf == m_laeufe.cbegin() ? -1 : enthalten(*(lauf - 1));
    }
    if (m_nachAnfangAlt) {
        m_nachAnfang.resize(m_laeufe.size());
        std::iota(m_nachAnfang.begin(), m_nachAnfang.end(), qsizetype(0));
        std::sort(m_nachAnfang.begin(), m_nachAnfang.end(), [this](qsizetype a, qsizetype b) {
            return m_laeufe.at(a).anfang < m_laeufe.at(b).anfang;
        });
        m_nachAnfangAlt = false;
    }
    const auto lauf =
        std::upper_bound(m_nachAnfang.cbegin(), m_nachAnfang.cend(), position,
                         [this](int p, qsizetype l) { return p < m_laeufe.at(l).anfang; });
    return lauf == m_nachAnfang.cbegin() ? -1 : enthalten(m_laeufe.at(*(lauf - 1)));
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
    if (!m_laeufe.isEmpty() && m_laeufe.last().anfang + m_laeufe.last().anzahl == anfang) {
        // No run's start changes here, so the sorted list stays valid.
        m_laeufe.last().anzahl += anzahl;
    } else {
        // Once cleared, the flag stays so even if removals restore the order; the sorted lookup
        // works either way.
        if (!m_laeufe.isEmpty() && m_laeufe.last().anfang > anfang) m_steigend = false;
        m_laeufe.append({anfang, anzahl, m_anzahl});
        m_nachAnfangAlt = true;
    }
    m_anzahl += anzahl;
}

void Stellenfolge::vorherZaehlen(qsizetype ab) {
    for (qsizetype j = ab; j < m_laeufe.size(); ++j)
        m_laeufe[j].vorher = j == 0 ? 0 : m_laeufe.at(j - 1).vorher + m_laeufe.at(j - 1).anzahl;
    m_anzahl = m_laeufe.isEmpty() ? 0 : m_laeufe.last().vorher + m_laeufe.last().anzahl;
    m_nachAnfangAlt = true;
}

void Stellenfolge::insert(qsizetype index, int position) {
    if (index >= m_anzahl) {
        append(position);
        return;
    }
    index = std::max<qsizetype>(index, 0);
    qsizetype i = laufAn(index);
    const Lauf lauf = m_laeufe.at(i);
    const int versatz = int(index - lauf.vorher);
    // The run splits before the index.
    if (versatz > 0) {
        m_laeufe[i].anzahl = versatz;
        m_laeufe.insert(++i, {lauf.anfang + versatz, lauf.anzahl - versatz, 0});
    }
    // The new run is not joined to a neighbour it continues. The 0 counts are placeholders that
    // vorherZaehlen(i) fills in, along with m_anzahl.
    m_laeufe.insert(i, {position, 1, 0});
    m_steigend = m_steigend && (i == 0 || m_laeufe.at(i - 1).anfang < position) &&
                 m_laeufe.at(i + 1).anfang > position;
    vorherZaehlen(i);
}

void Stellenfolge::removeAt(qsizetype index) {
    if (index < 0 || index >= m_anzahl) return;
    const qsizetype i = laufAn(index);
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
        // Removing index 2 from the run 10 to 14 leaves 10, 11 and 13, 14. The second half carries
        // index + 1 = 3 because the loop below takes one off again.
        lauf.anzahl = versatz;
        m_laeufe.insert(i + 1, rest);
    } else {
        --lauf.anzahl;
    }
    for (qsizetype j = danach; j < m_laeufe.size(); ++j)
        --m_laeufe[j].vorher;
    --m_anzahl;
    m_nachAnfangAlt = true;
}

Stellenfolge Stellenfolge::abtrennen(qsizetype anzahl) {
    Stellenfolge vorne;
    qsizetype ganze = 0;
    // Cutting 6 off the runs 10 to 14 and 20 to 22 takes the first whole and 20 from the second,
    // which then starts at 21.
    for (anzahl = std::clamp<qsizetype>(anzahl, 0, m_anzahl); anzahl > 0;) {
        Lauf& lauf = m_laeufe[ganze];
        const int teil = int(std::min<qsizetype>(anzahl, lauf.anzahl));
        vorne.laufAnhaengen(lauf.anfang, teil);
        anzahl -= teil;
        if (teil < lauf.anzahl) {
            lauf.anfang += teil;
            lauf.anzahl -= teil;
        } else {
            ++ganze;
        }
    }
    m_laeufe.remove(0, ganze);
    vorherZaehlen(0);
    return vorne;
}
