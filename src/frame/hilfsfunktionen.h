#pragma once

#include "platform/currency.h"

#include <QString>

// Small helpers that most parts of the program call. None keeps state between calls.

// Round an amount half away from zero to a whole number, to tens and to hundredths. The variable
// ends holding the result, which is also returned. A value that leaves the amount range on the
// way raises error 6. To tens, the amount is first divided by ten in double precision and
// stored back to four places (a tie to even), so 14.9996 gives 20 and 14.9994 gives 10.
Currency runden(Currency& betrag);
Currency rundenzehner(Currency& betrag);
Currency rundenhundertstel(Currency& betrag);

// The number in a text typed with a decimal comma, with at most two (textinzahl) or eight
// (textinzahl8) decimals; further decimals are cut, not rounded. Of the whole part only the
// digits and the minus sign count, so thousands dots are ignored. The text is trimmed and
// left with exactly that many characters after its first comma. Never fails: a text that is no
// number gives 0, and a number beyond the range of double gives the largest double.
double textinzahl(QString& text);
double textinzahl8(QString& text);

// Whether the folder holds a plain, visible file of that name, whatever the letter case.
// Folders, hidden and system files do not count; any failure gives false.
bool dateivorhanden(const QString& ordner, const QString& datei);
