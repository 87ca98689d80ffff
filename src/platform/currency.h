#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>

// Exact fixed-point amount with four decimal places: a signed 64-bit count of ten-thousandths.
// Weights, limits and everything derived from them use it, so that sums and roundings come out
// exactly as the operator expects. Operations that leave the range raise error 6 (overflow).
class Currency {
public:
    static constexpr std::int64_t skala = 10000;

    constexpr Currency() = default;
    static constexpr Currency ausZehntausendsteln(std::int64_t wert) {
        Currency c;
        c.m_wert = wert;
        return c;
    }
    // Rounds to the nearest ten-thousandth, a tie to the even last digit; error 6 out of range.
    static Currency ausDouble(double wert);
    static Currency ausGanzzahl(std::int64_t wert);

    constexpr std::int64_t zehntausendstel() const { return m_wert; }
    double alsDouble() const { return double(m_wert) / skala; }
    // Plain text with a point and no trailing zeros ("1234.5"), for SQL and debugging.
    QString alsText() const;

    Currency operator-() const;
    Currency operator+(Currency b) const;
    Currency operator-(Currency b) const;
    // Exact product, rounded to four places with ties to even, as the old engine did.
    Currency operator*(Currency b) const;
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_wert = 0;
};

Q_DECLARE_METATYPE(Currency)
