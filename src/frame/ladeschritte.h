#pragma once

#include "platform/currency.h"

#include <QString>

class Datensatzgruppe;
class Fehler;

// The steps of the loaders that copy columns of the settings row into shared variables. Each
// step reads one column of the current row and converts it to the variable's type (whole numbers
// rounded, a tie to the even one). A Null column skips the step and leaves the variable as it
// was; every other error (missing row or column, a value that does not convert) passes on.
namespace ladeschritt {

void laden(const Datensatzgruppe& zeile, const QString& spalte, short& ziel);
void laden(const Datensatzgruppe& zeile, const QString& spalte, int& ziel);
void laden(const Datensatzgruppe& zeile, const QString& spalte, Currency& ziel);
void laden(const Datensatzgruppe& zeile, const QString& spalte, double& ziel);
// Text as stored, blanks included.
void laden(const Datensatzgruppe& zeile, const QString& spalte, QString& ziel);
// A header line of the printouts: 40 blanks first, then the column without blanks at either
// end, cut after 40 characters or padded with blanks to 40.
void kopfzeileLaden(const Datensatzgruppe& zeile, const QString& spalte, QString& ziel);

// The loaders' report of any other error: "Fehler <number> (<description>) im Programmteil
// <procedure> von Modul Global", an OK button, no icon and the application title.
void fehlerMelden(const Fehler& fehler, const QString& programmteil);

} // namespace ladeschritt
