#pragma once

#include "masterdata/stammseiten.h"
#include "platform/zahleingabe.h"

#include <QString>

// The checks of the master-data edit fields, as the validators run them when a field is left and
// before a record is saved. They read no table: a number in use is refused by the save.

enum class Nummerpruefung {
    Gueltig,
    ZuGross, // above 999: the field's own texts
    // While browsing, a record whose number was 0 cannot be given one: the field goes back to 0.
    NullnummerBleibt,
};

// The number field's text read by its leading number; an empty text reads as 0.
int nummerwert(const QString& text);
Nummerpruefung nummerPruefen(const QString& text, int altnummer, bool blaettern);

// A description must not be empty and must not begin with a number other than 0 within its
// first three characters: "0 Rest", "-" and "A12" pass, "007", "7" and "5 Tonnen" do not.
bool bezeichnungGueltig(const QString& text);

// Weight, area and distance read by the number rule with two decimals and thousands groups, from
// 0 to the field's maximum.
double feldmaximum(Feldart art);
// The format a number field shows its value in.
QString feldformat(Feldart art);
// How weight, area and distance read their text.
inline constexpr Zahlart stammzahlart{2, false, true};
bool bereichGueltig(const QString& text, Feldart art);
