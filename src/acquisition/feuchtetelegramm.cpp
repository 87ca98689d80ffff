#include "acquisition/feuchtetelegramm.h"

namespace feuchtetelegramm {

namespace {

std::optional<int> wort(const QByteArray& daten, int stelle) {
    const auto hoch = static_cast<unsigned char>(daten[stelle]);
    const auto tief = static_cast<unsigned char>(daten[stelle + 1]);
    if (hoch >= 0x80) return std::nullopt;
    return hoch * 256 + tief;
}

} // namespace

bool istBereit(const QByteArray& gelesen) {
    return gelesen == QByteArrayLiteral("R");
}

std::optional<Messung> auswerten(const QByteArray& daten) {
    if (daten.size() < 4) return std::nullopt;
    const std::optional<int> messwert = wort(daten, 0);
    const std::optional<int> zehntelgrad = wort(daten, 2);
    if (!messwert || !zehntelgrad) return std::nullopt;
    return Messung{Currency::ausGanzzahl(*messwert),
                   Currency::ausZehntausendsteln(std::int64_t(*zehntelgrad) * 1000)};
}

} // namespace feuchtetelegramm
