#pragma once

#include "platform/currency.h"

#include <QByteArray>
#include <optional>

// The moisture meter's exchange: it announces a measurement with "R", is asked for it with "O"
// and answers with four bytes, reading and temperature in tenths, each high byte first.
namespace feuchtetelegramm {

inline constexpr char anfrage = 'O';

struct Messung {
    Currency messwert;
    Currency temperatur;
};

// Whether a read holds exactly the announcement and nothing else.
bool istBereit(const QByteArray& gelesen);

// The reading and temperature of the four data bytes; none when fewer bytes came or a high byte
// is 0x80 or more (the meter sends no negative values).
std::optional<Messung> auswerten(const QByteArray& daten);

} // namespace feuchtetelegramm
