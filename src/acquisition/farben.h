#pragma once

#include <QColor>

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

inline QColor alsQColor(int windowsfarbe) {
    return QColor(windowsfarbe & 0xFF, (windowsfarbe >> 8) & 0xFF, (windowsfarbe >> 16) & 0xFF);
}
inline int alsWindowsfarbe(const QColor& c) {
    return c.red() | c.green() << 8 | c.blue() << 16;
}
} // namespace farbe
