#pragma once

#include "platform/currency.h"

#include <QString>

// The texts and list queries of the weighing editor's calibration and reading pickers, apart
// from the editor: what a picker shows for a curve or a reading, how a typed text names a curve,
// and which curves and readings its list holds.
namespace feuchteauswahl {

// "  5 Weizen": the number right-aligned in three characters, a blank, the trimmed name.
QString kalibrierungstext(int nummer, const QString& bezeichnung);
// "08.04.2016   14:35   345"; the placeholder reading (Datum "0", reading 0) is "  0 " and the
// name it is shown by ("  0 nicht zugeordnet").
QString messwerttext(const QString& datum, const QString& zeit, Currency messwert,
                     const QString& ohneMesswert);
// The curve number that a picker's text names: its first three characters read as a number,
// rounded ("1234" gives 123, a text starting with a letter 0).
int kalibrierungsnummer(const QString& text);

// The active curves whose name begins with the typed text, as typed (wildcards taken literally).
QString kalibrierungsliste(const QString& getippt);
// The curves a picker lists on entry: the active ones, the built-in one and the current one.
QString kalibrierungsliste(int aktuell);
// The readings of the calendar day before the weighing's date (yyyymmdd), of that day and of the
// day after, the placeholder reading and the current reading.
QString messwertliste(const QString& wiegungsdatum, int aktuell);

} // namespace feuchteauswahl
