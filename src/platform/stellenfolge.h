#pragma once

#include <QVector>
#include <QtGlobal>

// A rising sequence of record-set positions, kept as runs of consecutive ones: the rows of a grid
// that stands on the millionth row of a list are a few runs (broken where rows were deleted), not
// a million entries, so that joining, finding and dropping a row cost nothing per row passed.
class Stellenfolge {
public:
    Stellenfolge() = default;
    // The positions from `von` on, `anzahl` of them.
    static Stellenfolge lauf(int von, int anzahl);

    qsizetype size() const { return m_anzahl; }
    bool isEmpty() const { return m_anzahl == 0; }
    // The position at the index; -1 outside the sequence.
    int at(qsizetype index) const;
    int last() const { return at(m_anzahl - 1); }
    // The index of the position; -1 when the sequence does not hold it.
    qsizetype indexOf(int position) const;
    // Positions join behind the last one: each lies beyond it.
    void append(int position);
    void append(const Stellenfolge& weitere);
    void removeAt(qsizetype index);
    // The runs the sequence is kept in.
    qsizetype laeufe() const { return m_laeufe.size(); }

private:
    struct Lauf {
        int anfang;
        int anzahl;
        qsizetype vorher; // positions in the runs before it
    };
    void laufAnhaengen(int anfang, int anzahl);

    QVector<Lauf> m_laeufe;
    qsizetype m_anzahl = 0;
};
