#pragma once

#include <QByteArray>
#include <optional>

// A frame of the weight indicator: "=" and the indicator's 7-character value text, last
// character first. Every character must be a digit, "-", "." or "=".
struct Kv7Telegramm {
    static constexpr int laenge = 8;

    bool gueltig = false;
    QByteArray werttext; // the value text in reading order

    // The weight in kg: the number at the start of the value text, scaled by the calibration
    // factor (1000 takes the indicator's value as kg).
    double gewicht(double kalfaktor) const;
};

// What the weight field shows for an invalid frame.
inline const QByteArray kv7Ungueltig = QByteArrayLiteral("999999");

// Collects the frames of one scale tick from the characters as they are read: "=" starts a
// frame, the eighth character completes it, further characters wait for the next "=".
class Kv7Empfang {
public:
    std::optional<Kv7Telegramm> zeichen(char c);

private:
    QByteArray m_rahmen;
};
