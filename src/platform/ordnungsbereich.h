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
// One statement whose one value is the count of the rows before the values.
Anweisung zaehlenVor(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte);
// One statement whose one value is the count of the rows from the values on: those of the same
// values and every row behind them.
Anweisung zaehlenAb(const QString& abfrage, const QStringList& ordnung, const QVariantList& werte);
// A condition that holds for the rows before the values.
Anweisung bedingungVor(const QStringList& ordnung, const QVariantList& werte);

} // namespace ordnungsbereich
