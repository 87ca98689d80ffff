#pragma once

#include <QString>
#include <optional>

// The one rule by which a typed number becomes the number stored, for every number field.
//
// The German way comes first: "," is the decimal sign and "." groups thousands ("1.234,5").
// A single "." that cannot group (not three digits after it, or a group that starts with 0) is
// taken as the decimal sign, so "9.5" is 9,5. A whole number, and a number whose field shows
// thousands groups, read a grouping "." as grouping ("12.345" is 12345). Any other number with
// decimals refuses a single "." that could mean either ("1.234"), since guessing would store a
// thousandfold. More than one decimal sign, a sign where
// no negatives are allowed, a sign anywhere but in front, a fraction in a whole number and
// anything that is no number are refused. Decimals beyond those kept are cut, not rounded. An
// empty text is 0.
struct Zahlart {
    int stellen = 2;        // decimals kept; 0: a whole number
    bool negativ = false;   // whether a minus sign may stand in front
    bool gruppiert = false; // whether its field shows thousands groups ("###,##0.00")
};

std::optional<double> zahlLesen(const QString& text, const Zahlart& art);

// The number as a plain decimal-comma text without grouping ("1234,5"), as a reader of typed
// decimal-comma texts takes it; the text as it is when the rule refuses it.
QString zahlAlsEingabetext(const QString& text, const Zahlart& art);
