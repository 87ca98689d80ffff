/*
 * Two simulated traffic lights turn received bytes into a state that can be queried: one logs
 * four-byte telegrams by name, the other echoes bytes and tracks its lamps. Both keep state
 * between calls, so a telegram or a byte pair may arrive split.
 */
#include "simulatoren/ampelsimulator.h"

#include "acquisition/ampel.h"

#include <algorithm>

QByteArray Ampelsimulator::empfangen(const QByteArray& daten) {
    m_eingang += daten;
    while (m_eingang.size() >= 4) {
        const QByteArray telegramm = m_eingang.left(4);
        m_eingang.remove(0, 4);
        if (telegramm == ampelstarttelegramm())
            m_telegramme << QStringLiteral("start");
        else if (telegramm == ampeltelegramm(ampelbefehlLampen, 0))
            m_telegramme << QStringLiteral("aus");
        else if (telegramm == ampeltelegramm(ampelbefehlLampen, 1))
            m_telegramme << QStringLiteral("gruen");
        else if (telegramm == ampeltelegramm(ampelbefehlLampen, 2))
            m_telegramme << QStringLiteral("rot");
        else
            m_telegramme << QStringLiteral("ungueltig");
    }
    return {};
}

bool Relaisboxsimulator::schweigtJetzt() const {
    return std::any_of(m_schweigen.begin(), m_schweigen.end(), [this](const auto& zeitraum) {
        return zeitraum.first <= m_zeit && m_zeit < zeitraum.second;
    });
}

QByteArray Relaisboxsimulator::empfangen(const QByteArray& daten) {
    m_empfangen += daten;
    // While silent, the bytes are recorded but neither echoed nor switched on.
    if (schweigtJetzt()) return {};
    QByteArray antwort;
    for (const char byte : daten) {
        if (m_modus == Modus::Stumm) continue;
        if (m_modus == Modus::FalschesEcho) {
            antwort += char(byte ^ 0x40);
            continue;
        }
        antwort += byte;
        // m_vorwahl is simply the previous byte, and the confirm byte is one higher: 0x10 then
        // 0x11 form a pair.
        if (m_vorwahl >= 0 && byte == m_vorwahl + 1) {
            if (m_vorwahl == rotein.vorwahl) m_rot = true;
            if (m_vorwahl == rotaus.vorwahl) m_rot = false;
            if (m_vorwahl == gruenein.vorwahl) m_gruen = true;
            if (m_vorwahl == gruenaus.vorwahl) m_gruen = false;
        }
        m_vorwahl = byte;
    }
    return antwort;
}

QByteArray Relaisboxsimulator::takt() {
    // Eight bytes per 1 ms beat compare with about 0.96 that such a line carries at ten bits per
    // byte.
    m_zeit += taktMs();
    // Faster than a port at 9600 baud can be read.
    return m_modus == Modus::Geschwaetzig ? QByteArray(8, 'x') : QByteArray();
}
