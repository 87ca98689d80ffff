#pragma once

#include <QString>
#include <QVariant>

// The one reading of a weighing's stored direction: `Richtung` 0 is the entry unless the setting
// `richtunglinks` is 1, which swaps the two. A missing direction counts as one other than 0.
// Every printout, report and filter asks here, so that no paper calls an entry an exit.
namespace richtung {

bool istEingang(const QVariant& richtung, short richtunglinks);
// The list's short text of an entry or an exit ("E" or "A").
QString kurztext(bool eingang);
// The SQL condition that keeps the entries (or the exits) of `Wiegungen`.
QString bedingung(bool eingang, short richtunglinks);
// An SQL column of `Wiegungen` that holds the short text of each weighing's direction.
QString textspalte(short richtunglinks);

} // namespace richtung
