#pragma once

#include <QList>
#include <QString>
#include <utility>

// Texts of a built-in printout set into a column between two rules, so that none runs into the
// next column: a figure, a date or a head is set smaller as far as it needs and stays whole; a
// name keeps the size it is given and is shortened with "…". A line break or a tab in a text is
// set as a blank, so that it stays on its line. Positions and widths are in mm,
// drawn with drucktext in "Arial"; `tab` closes the text with a tab character.
namespace spaltensatz {

// The rules that bound a column, in mm.
struct Spalte {
    double links;
    double rechts;
};

// A figure or a date, left-aligned at x (groesse > 0) or ending at x (groesse < 0), in half
// points smaller while it needs; "#" signs fill the room of one that does not fit even then.
// Returns the width drawn.
double zahl(const Spalte& spalte, double x, double y, const QString& text, double groesse,
            short stil, bool tab);
// A head or a label left-aligned at x: smaller while it needs, shortened only below the
// smallest size.
void wort(const Spalte& spalte, double x, double y, const QString& text, double groesse, short stil,
          bool tab);
// A name left-aligned at x in its size, shortened when it is wider than its column.
void name(const Spalte& spalte, double x, double y, const QString& text, double groesse, bool tab);

// Names, each after its separator ({", ", name}), as one line left-aligned at x in its size:
// when they do not fit, the longest are shortened first, so that each keeps its share.
void namen(const Spalte& spalte, double x, double y,
           const QList<std::pair<QString, QString>>& namen, double groesse, bool tab);

} // namespace spaltensatz
