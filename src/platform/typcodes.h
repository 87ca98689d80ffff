#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
struct Ergebnisspalte;
}

// Type codes of a column from its declared type, in the two families the old data-access
// layers used: the engine's own (1 yes/no, 2 byte, 3 16-bit, 4 32-bit, 5 currency, 6 single,
// 7 double, 8 date, 10 text, 12 memo) and the provider's (11 boolean, 17 byte, 2 16-bit,
// 3 32-bit, 6 currency, 4 single, 5 double, 7 date, 202 text, 203 memo). A column without a
// declared type (a computed one) counts as text.
namespace typcode {
int engine(const QString& deklariert);
int provider(const QString& deklariert);
} // namespace typcode

// A date value (QDateTime, QDate, or text "yyyy-mm-dd[ hh:mm:ss]" or "yyyymmdd") as its day
// number since 30.12.1899 with the time as fraction, in single precision, written with at most
// seven significant digits and a decimal comma: 08.04.2016 14:30 gives "42468,61".
QString tageszahlText(const QVariant& datum);

// The names of a query's result columns as the old engine gave them: a name that the result
// holds more than once is qualified by its table, "Fahrzeuge_1.Bezeichnung". SQLite reports the
// source table, not an alias, so where the SELECT list qualifies the column explicitly by a name
// that begins with the source table's ("Fahrzeuge_1" for "Fahrzeuge"), those names are taken
// in their order.
QStringList jetSpaltennamen(const QList<db::Ergebnisspalte>& spalten, const QString& sql);
