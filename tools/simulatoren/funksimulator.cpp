/*
 * Turns a script into a queue of steps, each some bytes and the pause before them, and sends at
 * most one step a beat. skriptAnhaengen parses the text and has telegramm build the key presses;
 * takt takes the steps from the front of the same queue.
 */
#include "simulatoren/funksimulator.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The key codes of keys 1 to 12 of the twelve-key pad, and of keys 1 and 2 of the two-key one.
constexpr char zwoelftastencodes[] = "873EACBD9156";
constexpr char zweitastencodes[] = "DB";

} // namespace

std::optional<QByteArray> Funksimulator::telegramm(int sender, int taste, bool zwoelftasten) {
    const QByteArray codes = zwoelftasten ? zwoelftastencodes : zweitastencodes;
    if (sender < 0 || sender > 255 || taste < 1 || taste > codes.size()) return std::nullopt;
    QByteArray bytes;
    bytes += char(sender);
    // The key code is a single hexadecimal digit sent as a byte: key 4 of the twelve-key pad is
    // 'E' and goes out as 0x0E.
    bytes += char(QByteArray(1, codes[taste - 1]).toInt(nullptr, 16));
    return bytes;
}

bool Funksimulator::skriptAnhaengen(const QString& skript) {
    static const QRegularExpression trenner(QStringLiteral("[;\\n]"));
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{2}( [0-9A-Fa-f]{2})*$"));
    QList<Schritt> neu;
    int pauseMs = 0;
    for (const QString& roh : skript.split(trenner, Qt::SkipEmptyParts)) {
        const QString teil = roh.simplified();
        if (teil.isEmpty()) continue;
        const QStringList w = teil.split(u' ');
        bool ok = true;
        if (w[0] == QLatin1String("pause") && w.size() == 2) {
            // Pauses in a row add up and belong to the next step with bytes: "pause 1; pause 0.5;
            // 0C" waits 1500 ms. A pause at the script's end has no step to hold it and is
            // dropped.
            pauseMs += qRound(w[1].toDouble(&ok) * 1000);
            if (!ok) return false;
            continue;
        }
        QByteArray bytes;
        if (hex.match(teil).hasMatch()) {
            bytes = QByteArray::fromHex(teil.toLatin1());
        } else if (w.size() == 4 && w[0] == QLatin1String("sender") &&
                   (w[2] == QLatin1String("taste") || w[2] == QLatin1String("zweitaste"))) {
            const auto t = telegramm(w[1].toInt(), w[3].toInt(), w[2] == QLatin1String("taste"));
            if (!t) return false;
            bytes = *t;
        } else {
            return false;
        }
        neu.append({bytes, pauseMs});
        pauseMs = 0;
    }
    m_schritte += neu;
    return true;
}

QByteArray Funksimulator::takt() {
    if (m_schritte.isEmpty()) return {};
    // Only beats with a step waiting count. A pause of 120 ms ends at the third beat, at 150 ms; a
    // step without a pause goes at the next one.
    m_gewartet += taktMillisekunden;
    if (m_gewartet < m_schritte.first().pauseMs) return {};
    m_gewartet = 0;
    return m_schritte.takeFirst().bytes;
}
