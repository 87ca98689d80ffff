#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A query read along its order (a list of its result columns, each ascending, Null first as SQLite
// sorts it) from the values of one row in those columns: the statements that give its rows from
// there on, or before there against the order, and the count of the rows before. Each statement
// is an equality on the leading columns and a range on the next one, so that the order's index
// finds where it begins and reads no row outside it; one range of row values would pass over
// every row whose comparison reaches a Null, and a Null value of the row itself.
namespace ordnungsbereich {

struct Anweisung {
    QString sql;
    QVariantList werte;
};

// The rows from the values on, in the order: those of the same values first, then the stretches
// behind them. `abfrage` is the query without its order; `spalten` what each statement selects.
QList<Anweisung> ab(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte,
                    const QString& spalten);
// The rows before the values, against the order: the nearest first.
QList<Anweisung> vor(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte,
                     const QString& spalten);
// The side of the values a count takes: the rows before them, or the rows from them on (those of
// the same values and every row behind them).
enum class Seite { vor, ab };
// One statement whose one value is the count of the rows on that side of the values.
Anweisung zaehlen(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte,
                  Seite seite);
// One statement whose value is the count of the rows of the same values whose key (in the column
// `schluessel`) is not greater than `bis`: among rows of the same values the order is the keys'.
Anweisung zaehlenGleicheBis(const QString& abfrage, const QStringList& ordnung,
                            const QVariantList& werte, const QString& schluessel, qint64 bis);
// Four expressions over a row of the query, to select: for each side (vor, then ab), the stretch
// of its count that holds the row (Null where none does) and the row's value in that stretch's
// range column (Null where it has none), to be handed to zaehlenGeteilt as a fence.
Anweisung stueckwahl(const QStringList& ordnung, const QVariantList& werte);
// A fence inside a stretch of a count: the value of its range column from which on a new part
// counts.
struct Zaun {
    int stueck;
    QVariant wert;
};
// The count of that side in parts, each one range of the order's index: statements whose values
// add up to it, the stretches split at the fences (of each stretch in the order).
QList<Anweisung> zaehlenGeteilt(const QString& abfrage, const QStringList& ordnung,
                                const QVariantList& werte, Seite seite, const QList<Zaun>& zaeune);

} // namespace ordnungsbereich
