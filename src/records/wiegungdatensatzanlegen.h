#pragma once

#include "platform/einzelzeile.h"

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

// The row of the weighing under way, with the number the operator sees, as it stands now: its
// date and time, and the master data that apply to it: for each reference (field, address,
// article, assignment, vehicles 1 to 3) the row preset by a logged-in radio transmitter, else
// the row preset in the settings, else the first record of the master table; with the numbers
// and names of those rows, the vehicle tares, tare use, tare and net weight, and in the linked
// database the columns only its weighings have. A step that fails leaves its column as it was.
// Made, not stored: a row that another program's lock keeps from the file is held with these
// values until it can be written. Empty, the operator told, when the table cannot be read.
std::optional<Einzelzeile> wiegungdatensatz(qint32 wiegungnummer);
// Adds the row made by wiegungdatensatz to Wiegungen and returns its key. Another program's lock
// raises its error (Fehler::gesperrt) untold, so that the caller keeps the row and tries again;
// when the row cannot be stored for any other cause the operator is told and the result is
// empty, so that no axle is attached to another weighing.
std::optional<int> wiegungdatensatzanlegen(Einzelzeile& zeile);

// The key of the message that a weighing could not be stored. It runs within the scale tick, so
// its box waits for no answer, and the next weighing that fails takes its place.
inline const QString wiegungNichtGespeichertHinweis = QStringLiteral("wiegungnichtgespeichert");
