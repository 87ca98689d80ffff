#pragma once

#include "platform/currency.h"

#include <QList>
#include <optional>

// The points of the curve being edited behind the calibration window's fifteen point rows: each
// with its row label, reading and moisture, and the point shown in the first row (the scroll
// position, counted from 1). Labels are never renumbered: a deleted point leaves a gap and a new
// point gets the last label + 1.
class Punkttabelle {
public:
    struct Eintrag {
        short pos = 0;
        Currency messwert;
        Currency feuchtigkeit;
    };
    static constexpr int zeilen = 15;

    const QList<Eintrag>& punkte() const { return m_punkte; }
    void setPunkte(QList<Eintrag> punkte);
    void setPunkt(qsizetype index, const Eintrag& punkt) { m_punkte[index] = punkt; }
    int ersterpunkt() const { return m_ersterpunkt; }
    // Clamped to the scroll range.
    void setErsterpunkt(int punkt);
    // The largest scroll position: the first row may show any point from which the rows stay full.
    int rollmaximum() const;

    // The point a row (0 to 14) shows, or none below the last point.
    std::optional<qsizetype> punktInZeile(int zeile) const;
    // Adds a zero point after the last, scrolls to the end and gives the row that shows it.
    int neueZeile();
    // Deletes the point a row shows; the scroll position stays within range.
    void zeileLoeschen(int zeile);
    // Sorts the points by reading, labels moving with their points (equal readings keep their
    // order), and gives the index of the first point whose moisture is greater than the next one's.
    std::optional<qsizetype> ordnen();

private:
    QList<Eintrag> m_punkte;
    int m_ersterpunkt = 1;
};
