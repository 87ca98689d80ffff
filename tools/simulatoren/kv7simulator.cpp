/*
 * Builds the frame by zero-padding the weight to seven characters and reversing it behind the "=".
 */
#include "simulatoren/kv7simulator.h"

#include <algorithm>
#include <cmath>

QByteArray Kv7Simulator::telegramm(double kg, int nachkommastellen) {
    QByteArray betrag = QByteArray::number(std::abs(kg), 'f', nachkommastellen);
    // The sign goes before the padding: -12 becomes "-000012" and is sent as "=210000-".
    QByteArray text =
        kg < 0 ? '-' + betrag.rightJustified(6, '0', true) : betrag.rightJustified(7, '0', true);
    std::reverse(text.begin(), text.end());
    return '=' + text;
}
