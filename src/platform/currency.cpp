#include "platform/currency.h"

#include "platform/dezimalzahl.h"
#include "platform/fehler.h"

#include <cmath>
#include <limits>

namespace {

using Grenzen = std::numeric_limits<std::int64_t>;

Currency ausBreitemWert(__int128 wert) {
    if (wert < Grenzen::min() || wert > Grenzen::max()) throw Fehler(fehlernummer::ueberlauf);
    return Currency::ausZehntausendsteln(std::int64_t(wert));
}

// QVariant::toDouble() and QVariant::convert() read an amount as its double value.
const bool alsDoubleLesbar = QMetaType::registerConverter<Currency, double>(&Currency::alsDouble);
// QVariant::toString() gives the amount as the old CStr did: decimal comma, no trailing zeros.
const bool alsTextLesbar = QMetaType::registerConverter<Currency, QString>(
    [](const Currency& betrag) { return Dezimalzahl::ausCurrency(betrag).alsText(u','); });

} // namespace

Currency Currency::ausDouble(double wert) {
    // Rounds to nearest with ties to even, the default rounding mode.
    const double skaliert = std::nearbyint(wert * skala);
    // 2^63 is exact in double; NaN fails both comparisons.
    constexpr double grenze = 9223372036854775808.0;
    if (!(skaliert >= -grenze && skaliert < grenze)) throw Fehler(fehlernummer::ueberlauf);
    return ausZehntausendsteln(std::int64_t(skaliert));
}

Currency Currency::ausGanzzahl(std::int64_t wert) {
    return ausBreitemWert(__int128(wert) * skala);
}

QString Currency::alsText() const {
    return Dezimalzahl::ausCurrency(*this).alsText(u'.');
}

Currency Currency::operator-() const {
    return ausBreitemWert(-__int128(m_wert));
}

Currency Currency::operator+(Currency b) const {
    return ausBreitemWert(__int128(m_wert) + b.m_wert);
}

Currency Currency::operator-(Currency b) const {
    return ausBreitemWert(__int128(m_wert) - b.m_wert);
}

Currency Currency::operator*(Currency b) const {
    const __int128 produkt = __int128(m_wert) * b.m_wert;
    __int128 quotient = produkt / skala;
    const __int128 rest = produkt % skala;
    const __int128 doppelterRest = 2 * (rest < 0 ? -rest : rest);
    if (doppelterRest > skala || (doppelterRest == skala && quotient % 2 != 0))
        quotient += produkt < 0 ? -1 : 1;
    return ausBreitemWert(quotient);
}
