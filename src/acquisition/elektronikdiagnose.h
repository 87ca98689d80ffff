#pragma once

#include "acquisition/elektronikdatensatz.h"
#include "acquisition/waagenmittelung.h"

#include <QByteArrayView>
#include <array>

// The diagnostic groups of a Long record of the weighbridge electronics: per channel the bridge
// voltages, the amplifier temperature, the test divider and the ADC values with and without
// burn-out current, and the controller's packet errors, filter code and temperature. Each group
// is a 4-byte number, least significant byte first, read as a signed value.
struct Elektronikdiagnose {
    std::array<double, 4> sp{}; // positive bridge middle, per cent
    std::array<double, 4> sn{}; // negative bridge middle, per cent
    std::array<double, 4> te{}; // amplifier temperature, degrees
    std::array<double, 4> se{}; // test voltage divider, per cent
    std::array<qint32, 4> bu{}; // ADC value with burn-out current
    std::array<qint32, 4> no{}; // ADC value without burn-out current
    std::array<double, 4> oh{}; // bridge resistance in ohms, from bu and no
    qint32 paketfehler = 0;
    int updaterate = 0; // Hz from the filter code: 50, 60, or 0 for another code
    double controllertemperatur = 0;

    // A group that is not hexadecimal raises error 13.
    static Elektronikdiagnose lesen(QByteArrayView langsatz);
};

// The rows of the diagnostics page that every record fills, per corner and in the last column
// the total: raw readings (their mean), from zero, weights, and weights with the tracking.
struct Eckenzeilen {
    std::array<double, 5> originalmesswerte{};
    std::array<double, 5> abNullstellung{};
    std::array<double, 5> originalgewichte{};
    std::array<double, 5> stabilisiert{};
};

// The rows for a record before it enters the averaging.
Eckenzeilen eckenzeilen(const Elektronikdatensatz& satz, const Waagenzustand& z, double kalfaktor);
