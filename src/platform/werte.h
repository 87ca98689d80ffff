#pragma once

#include "platform/currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// The old platform's value conversions. A database value is a QVariant and Null is a null
// QVariant; a conversion of Null that needs a value raises error 94, text that is no number
// raises 13, and a result out of the target's range raises 6. Text is read and written in the
// German way (decimal comma, thousands dot), whatever the machine's locale.

inline bool istNull(const QVariant& v) {
    return v.isNull();
}

// A number the database or the program holds (integer, floating point, amount), not a text.
bool istZahl(const QVariant& v);

short CInt(const QVariant& v);    // 16 bit, halves to even
int CLng(const QVariant& v);      // 32 bit, halves to even
Currency CCur(const QVariant& v); // a fifth decimal rounded to even
double CDbl(const QVariant& v);
// Numbers with decimal comma and no thousands dot, up to 15 significant digits ("1234,5",
// "1E+20"); amounts exactly; "Wahr"/"Falsch"; dates dd.mm.yyyy, times hh:mm:ss.
QString CStr(const QVariant& v);
// Numbers are true when not 0; text "Wahr"/"True", "Falsch"/"False" or a number.
bool CBool(const QVariant& v);

// Reads the leading number of a text with a decimal point, skipping blanks, tabs and line feeds
// wherever they stand: a sign, digits, the point, digits and an exponent E or D with digits;
// "&H" hexadecimal and "&O" octal. Never fails: no number gives 0, and a number beyond the range
// of double gives the largest double of its sign.
double Val(const QString& text);
// A number as text with a decimal point and a leading blank for non-negative numbers.
QString Str(double zahl);

// Numeric patterns of the old Format function: digit places "0" and "#", a decimal point ".",
// thousands grouping ",", "%" (times 100), literal text (also "\x" and quoted); output with
// decimal comma and thousands dot. Rounds halves away from zero, a double taken with its 15
// significant digits. Also "General Number" (as CStr), "Fixed", "Standard" and "Percent".
// A value that rounds to zero shows no minus sign. Infinity and NaN raise error 6.
QString Format(double zahl, const QString& muster);
QString Format(const Currency& betrag, const QString& muster);
// Date and time patterns: d, dd, m, mm (minutes right after an hour or before seconds), yy,
// yyyy, h, hh, n, nn, s, ss in any letter case, "/" as the date separator "."; "General Date",
// "Short Date" (dd.mm.yyyy), "Long Time" (hh:mm:ss) and "Short Time" (hh:mm).
QString Format(const QDateTime& zeitpunkt, const QString& muster);
