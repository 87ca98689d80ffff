#pragma once

// Colours of the scale's panels and lamps as Windows colour values: blue in the high byte, red
// in the low byte.
namespace farbe {
constexpr int weiss = 0xFFFFFF;
constexpr int rot = 0x0000FF;
constexpr int dunkelblau = 0xC00000;
constexpr int hellblau = 0xFF8080;
constexpr int grau = 0x808080;
constexpr int gruen = 0x00C000;
constexpr int hellgrau = 0xE0E0E0;
} // namespace farbe
