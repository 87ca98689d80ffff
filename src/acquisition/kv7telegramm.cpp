/*
 * Assembles the indicator's frames character by character, checks them and turns their reversed
 * text into a weight.
 */
#include "acquisition/kv7telegramm.h"

#include "platform/werte.h"

#include <algorithm>

double Kv7Telegramm::gewicht(double kalfaktor) const {
    // For "=0521000" the value text is "0001250", so a factor of 1000 gives 1250 kg.
    return Val(QString::fromLatin1(werttext)) * kalfaktor / 1000;
}

std::optional<Kv7Telegramm> Kv7Empfang::zeichen(char c) {
    if (c == '=') m_rahmen.clear();
    m_rahmen += c;
    // Beyond eight characters the size no longer matches, so nothing more is returned until "="
    // empties the buffer.
    if (m_rahmen.size() != Kv7Telegramm::laenge) return std::nullopt;

    static const QByteArray zulaessig = QByteArrayLiteral("0123456789-.=");
    Kv7Telegramm t;
    t.gueltig =
        std::all_of(m_rahmen.begin(), m_rahmen.end(), [](char z) { return zulaessig.contains(z); });
    if (t.gueltig) {
        t.werttext = m_rahmen.mid(1);
        std::reverse(t.werttext.begin(), t.werttext.end());
    }
    return t;
}
