#pragma once

#include "platform/currency.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// A decimal number held as sign, digits and a power of ten, so that texts and amounts are read,
// rounded and written without binary rounding on the way. The value is ±ziffern × 10^exponent.
class Dezimalzahl {
public:
    enum class Rundung { halbZumGeraden, halbVonNull };

    Dezimalzahl() = default;
    Dezimalzahl(bool negativ, QByteArray ziffern, int exponent);

    // The 15 significant digits with which the old runtime wrote a double; the number is finite.
    static Dezimalzahl ausDouble(double zahl);
    static Dezimalzahl ausCurrency(Currency betrag);
    // The whole text as a number in German notation: blanks around it, a sign, digits with
    // thousands dots, a decimal comma and digits, an exponent E or D. No number: nullopt.
    static std::optional<Dezimalzahl> ausDeutschemText(const QString& text);
    // The number at the start of a text with a decimal point: a sign, digits, the point, digits
    // and an exponent E or D with digits; reading stops at the first character that does not
    // fit. Nothing numeric gives 0.
    static Dezimalzahl ausVorderzahl(const QString& text);

    bool istNull() const { return m_ziffern.isEmpty(); }
    bool istNegativ() const { return m_negativ; }

    Dezimalzahl gerundet(int stellen, Rundung rundung) const;
    Dezimalzahl malZehnHoch(int n) const;

    // The digits before the decimal point (empty below 1) and the first `anzahl` after it.
    QByteArray ganzzahlteil() const;
    QByteArray nachkommastellen(int anzahl) const;
    // Plain notation without exponent and without trailing zeros ("-1234.5").
    QString alsText(QChar dezimalzeichen) const;

    // The value times 10^stellen, rounded to a whole number; nullopt outside 64 bits.
    std::optional<std::int64_t> alsGanzzahl(int stellen, Rundung rundung) const;
    // The nearest double; nullopt beyond the range of double. Very small values give 0.
    std::optional<double> alsDouble() const;

private:
    bool m_negativ = false;
    QByteArray m_ziffern; // no leading and no trailing zeros; empty for 0
    int m_exponent = 0;
};
