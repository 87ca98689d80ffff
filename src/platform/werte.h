#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// The old platform's value conversions. A database value is a QVariant and Null is a null
// QVariant; a conversion of Null that needs a value raises error 94, text that is no number
// raises 13, and a result out of the target's range raises 6. Text is read and written in the
// German way (decimal comma, thousands dot), whatever the machine's locale.

inline bool istNull(const QVariant& v) {
    return v.isNull();
}

short CInt(const QVariant& v); // 16 bit, halves to even
int CLng(const QVariant& v);   // 32 bit, halves to even
Currency CCur(const QVariant& v);
double CDbl(const QVariant& v);
QString CStr(const QVariant& v); // numbers with decimal comma, no thousands dot
bool CBool(const QVariant& v);

// Reads the leading number of a text with a decimal point, skipping blanks, tabs and line feeds;
// an exponent E or D may follow; "&H" hexadecimal. Never fails: no number gives 0.
double Val(const QString& text);
// A number as text with a decimal point and a leading blank for non-negative numbers.
QString Str(double zahl);

// Numeric patterns of the old Format function: digit places "0" and "#", a decimal point ".",
// thousands grouping ",", literal text; output with decimal comma and thousands dot. Rounds
// halves away from zero. Also "General Number", "Fixed", "Standard" and "Percent".
QString Format(double zahl, const QString& muster);
QString Format(const Currency& betrag, const QString& muster);
// Date and time patterns: dd, mm (month, or minutes after hh), yyyy, yy, hh, nn, ss, MM; "Short
// Date" gives dd.mm.yyyy and "Long Time" hh:mm:ss.
QString Format(const QDateTime& zeitpunkt, const QString& muster);
