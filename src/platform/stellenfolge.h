#pragma once

#include <QVector>
#include <QtGlobal>

// A sequence of record-set positions, kept as runs of consecutive ones: the rows of a grid that
// stands on the millionth row of a list are a few runs (broken where rows were deleted), not a
// million entries, so that joining, finding and dropping a row cost nothing per row passed. The
// positions mostly rise; a row another writer added has a position of its own beyond the query's,
// and stands among them where the order puts it.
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
    // Positions join behind the last one.
    void append(int position);
    void append(const Stellenfolge& weitere);
    // The position joins at the index, the ones from there on move one up.
    void insert(qsizetype index, int position);
    void removeAt(qsizetype index);
    // The first `anzahl` positions leave the sequence, in a sequence of their own.
    Stellenfolge abtrennen(qsizetype anzahl);
    // The runs the sequence is kept in.
    qsizetype laeufe() const { return m_laeufe.size(); }

private:
    struct Lauf {
        int anfang;
        int anzahl;
        qsizetype vorher; // positions in the runs before it
    };
    void laufAnhaengen(int anfang, int anzahl);
    // The run that holds the index.
    qsizetype laufAn(qsizetype index) const;
    void vorherZaehlen(qsizetype ab);

    QVector<Lauf> m_laeufe;
    qsizetype m_anzahl = 0;
    // The runs by their first position, once one stands out of the rising order: built when next
    // a position is looked for.
    bool m_steigend = true;
    mutable QVector<qsizetype> m_nachAnfang;
    mutable bool m_nachAnfangAlt = true;
};
