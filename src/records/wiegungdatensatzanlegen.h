#pragma once

#include <QVariant>
#include <QtGlobal>
#include <optional>

// The number with which a linked database identifies customers and articles: the value of the
// number that their short code begins with ("07" is 7, "1A" is 1, "A1" is 0). A Null code is
// error 94.
double kuerzelwert(const QVariant& kuerzel);
// The same as the 16-bit number that new weighings and the first records carry; 0 when the
// value does not fit.
short kuerzelnummer(const QVariant& kuerzel);

// Adds the row of the weighing under way, with the number the operator sees, to
// Wiegungen with the master data that apply to it: for each reference (field, address,
// article, assignment, vehicles 1 to 3) the row preset by a logged-in radio transmitter, else
// the row preset in the settings, else the first record of the master table; with the numbers
// and names of those rows, the vehicle tares, tare use, tare and net weight, and in the linked
// database the columns only its weighings have. A step that fails leaves its column as it was.
// Returns the key of the new row; when the row cannot be stored the operator is told and the
// result is empty, so that no axle is attached to another weighing.
std::optional<int> wiegungdatensatzanlegen(qint32 wiegungnummer);

// The key of the message that a weighing could not be stored. It runs within the scale tick, so
// its box waits for no answer, and the next weighing that fails takes its place.
inline const QString wiegungNichtGespeichertHinweis = QStringLiteral("wiegungnichtgespeichert");
