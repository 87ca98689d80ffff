#pragma once

#include <QRect>

// Window geometry in twips, the old platform's unit: 15 twips are one pixel at 96 dpi.
namespace twips {

constexpr int jePixel = 15;

constexpr int pixel(int twips) {
    return twips / jePixel;
}

constexpr int ausPixel(int pixel) {
    return pixel * jePixel;
}

constexpr QRect rechteck(int links, int oben, int breite, int hoehe) {
    return QRect(pixel(links), pixel(oben), pixel(breite), pixel(hoehe));
}

} // namespace twips
