/*
 * Holds a decimal number exactly as a sign, a run of digits and a power of ten, so that 12.5 is
 * the digits 125 with exponent -1. Doubles, Currency amounts and text are turned into digits and
 * pass through the constructor, which brings them to one normal form. Rounding and the outputs
 * rely on that form: no zeros at either end, and zero without digits or sign. Results that do not
 * fit the target type come back as nullopt.
 */
#include "platform/dezimalzahl.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

// Exponents beyond this are far outside every range and are held at it.
constexpr int exponentGrenze = 1000000;

// Only ASCII digits count, because callers narrow the character to a char or subtract '0' from it.
bool istZiffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads an exponent's optional sign and digits from position i on; nullopt without a digit.
std::optional<int> exponentLesen(const QString& text, qsizetype& i) {
    // Works on a copy of the position, so i stays put when no digit follows.
    qsizetype j = i;
    bool negativ = false;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) negativ = text[j++] == u'-';
    if (j >= text.size() || !istZiffer(text[j])) return std::nullopt;
    int wert = 0;
    for (; j < text.size() && istZiffer(text[j]); ++j)
        wert = std::min(wert * 10 + (text[j].unicode() - u'0'), exponentGrenze);
    i = j;
    return negativ ? -wert : wert;
}

bool istExponentzeichen(QChar c) {
    return c == u'E' || c == u'e' || c == u'D' || c == u'd';
}

} // namespace

// Digits 01200 with exponent -2 become 12 with exponent 0: each zero cut at the end raises the
// exponent by one, leading zeros just go. Digits that are all zero leave the members at their
// defaults, so a minus sign or exponent on zero is lost.
Dezimalzahl::Dezimalzahl(bool negativ, QByteArray ziffern, int exponent) {
    qsizetype anfang = 0;
    while (anfang < ziffern.size() && ziffern[anfang] == '0')
        ++anfang;
    qsizetype ende = ziffern.size();
    while (ende > anfang && ziffern[ende - 1] == '0')
        --ende;
    if (anfang == ende) return;
    m_negativ = negativ;
    m_ziffern = ziffern.mid(anfang, ende - anfang);
    m_exponent = exponent + int(ziffern.size() - ende);
}

Dezimalzahl Dezimalzahl::ausDouble(double zahl) {
    // "d.dddddddddddddde±x": fifteen significant digits, correctly rounded.
    char puffer[64];
    // Fifteen digits drop the binary noise: 0.1 + 0.2 gives 3.00000000000000e-01, stored as digit
    // 3 with exponent -1.
    const auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, zahl, std::chars_format::scientific, 14);
    const std::string text(puffer, ergebnis.ptr);
    const bool negativ = text.front() == '-';
    const std::size_t anfang = negativ ? 1 : 0;
    const std::size_t e = text.find('e');
    QByteArray ziffern;
    for (std::size_t i = anfang; i < e; ++i)
        if (text[i] != '.') ziffern += text[i];
    const int exponent = std::stoi(text.substr(e + 1));
    // The digits are now read as a whole number, 14 places longer than the mantissa, hence the
    // shift.
    return Dezimalzahl(negativ, ziffern, exponent - 14);
}

Dezimalzahl Dezimalzahl::ausCurrency(Currency betrag) {
    const std::int64_t wert = betrag.zehntausendstel();
    // Negated as unsigned, since the smallest int64 has no positive counterpart.
    const std::uint64_t betragswert = wert < 0 ? 0 - std::uint64_t(wert) : std::uint64_t(wert);
    return Dezimalzahl(wert < 0, QByteArray::number(quint64(betragswert)), -4);
}

// "1.234,50" gives digits 123450 and two decimals, so 1234.5. Points after the first digit are
// skipped wherever they stand, without checking groups of three. Text left over, or an exponent
// sign without digits, gives nullopt.
std::optional<Dezimalzahl> Dezimalzahl::ausDeutschemText(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negativ = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negativ = t[i++] == u'-';
    QByteArray ziffern;
    int nachkomma = 0;
    for (; i < t.size(); ++i) {
        if (istZiffer(t[i]))
            ziffern += char(t[i].unicode());
        else if (!(t[i] == u'.' && !ziffern.isEmpty()))
            break;
    }
    if (i < t.size() && t[i] == u',') {
        for (++i; i < t.size() && istZiffer(t[i]); ++i, ++nachkomma)
            ziffern += char(t[i].unicode());
    }
    if (ziffern.isEmpty()) return std::nullopt;
    int exponent = 0;
    if (i < t.size() && istExponentzeichen(t[i])) {
        ++i;
        const auto e = exponentLesen(t, i);
        if (!e) return std::nullopt;
        exponent = *e;
    }
    if (i != t.size()) return std::nullopt;
    return Dezimalzahl(negativ, ziffern, exponent - nachkomma);
}

// Takes the number at the front and ignores the rest: "12.5kg" gives 12.5, "3e" gives 3, and text
// without a leading number gives zero. Leading blanks are not skipped.
Dezimalzahl Dezimalzahl::ausVorderzahl(const QString& t) {
    qsizetype i = 0;
    bool negativ = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negativ = t[i++] == u'-';
    QByteArray ziffern;
    int nachkomma = 0;
    for (; i < t.size() && istZiffer(t[i]); ++i)
        ziffern += char(t[i].unicode());
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && istZiffer(t[i]); ++i, ++nachkomma)
            ziffern += char(t[i].unicode());
    }
    int exponent = 0;
    if (!ziffern.isEmpty() && i < t.size() && istExponentzeichen(t[i])) {
        ++i;
        exponent = exponentLesen(t, i).value_or(0);
    }
    return Dezimalzahl(negativ, ziffern, exponent - nachkomma);
}

Dezimalzahl Dezimalzahl::gerundet(int stellen, Rundung rundung) const {
    // The number of digits to drop: 2.345 (2345, exponent -3) to two places drops one.
    const qsizetype weg = qsizetype(-stellen) - m_exponent;
    if (istNull() || weg <= 0) return *this;
    const qsizetype n = m_ziffern.size();
    // The value is below a tenth of the last place kept, so it rounds to zero. With weg equal to n
    // the first digit still decides, so 0.7 can become 1.
    if (weg > n) return {};
    QByteArray behalten = m_ziffern.left(n - weg);
    const char erste = m_ziffern[n - weg];
    bool aufrunden = erste > '5';
    if (erste == '5') {
        // Trailing zeros are stripped, so a further dropped digit puts the rest above the half.
        const bool ungerade = !behalten.isEmpty() && (behalten.back() - '0') % 2 == 1;
        // An exact half goes away from zero under halbVonNull, else to the even digit: 2.345 gives
        // 2.35 or 2.34.
        aufrunden = weg > 1 || rundung == Rundung::halbVonNull || ungerade;
    }
    if (aufrunden) {
        // Carries through nines: 99 becomes 00, then 100. The constructor strips the new zeros.
        qsizetype i = behalten.size() - 1;
        for (; i >= 0 && behalten[i] == '9'; --i)
            behalten[i] = '0';
        if (i >= 0)
            ++behalten[i];
        else
            behalten.prepend('1');
    }
    return Dezimalzahl(m_negativ, behalten, -stellen);
}

Dezimalzahl Dezimalzahl::malZehnHoch(int n) const {
    return Dezimalzahl(m_negativ, m_ziffern, m_exponent + n);
}

// Empty for amounts below one; alsText() puts the 0 there.
QByteArray Dezimalzahl::ganzzahlteil() const {
    if (m_exponent >= 0) return istNull() ? QByteArray() : m_ziffern + QByteArray(m_exponent, '0');
    return m_ziffern.left(std::max<qsizetype>(0, m_ziffern.size() + m_exponent));
}

QByteArray Dezimalzahl::nachkommastellen(int anzahl) const {
    QByteArray stellen;
    if (m_exponent < 0) {
        const qsizetype laenge = -qsizetype(m_exponent);
        // Restores the zeros after the point that the digits do not hold: 0.05 is digit 5 with
        // exponent -2 and gives "05". Further places are cut off, not rounded.
        stellen = m_ziffern.right(std::min(laenge, m_ziffern.size()));
        stellen.prepend(QByteArray(laenge - stellen.size(), '0'));
    }
    stellen.truncate(anzahl);
    return stellen + QByteArray(anzahl - stellen.size(), '0');
}

QString Dezimalzahl::alsText(QChar dezimalzeichen) const {
    QString text = m_negativ ? QStringLiteral("-") : QString();
    const QByteArray ganz = ganzzahlteil();
    text += ganz.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(ganz);
    if (m_exponent < 0) text += dezimalzeichen + QString::fromLatin1(nachkommastellen(-m_exponent));
    return text;
}

// Gives the value times 10^stellen: 12.5 with four places is 125000.
std::optional<std::int64_t> Dezimalzahl::alsGanzzahl(int stellen, Rundung rundung) const {
    const Dezimalzahl r = gerundet(stellen, rundung);
    if (r.istNull()) return 0;
    // Never negative, since rounding leaves no digit beyond the places asked for.
    const qsizetype nullen = qsizetype(r.m_exponent) + stellen;
    // An int64 has at most 19 digits; stopping here also keeps the 128-bit product from
    // overflowing.
    if (r.m_ziffern.size() + nullen > 19) return std::nullopt;
    using Breit = unsigned __int128;
    Breit wert = 0;
    for (const char z : r.m_ziffern)
        wert = wert * 10 + unsigned(z - '0');
    for (qsizetype i = 0; i < nullen; ++i)
        wert *= 10;
    // The negative range reaches one further than the positive.
    const Breit grenze = Breit(std::numeric_limits<std::int64_t>::max()) + (r.m_negativ ? 1 : 0);
    if (wert > grenze) return std::nullopt;
    return r.m_negativ ? std::int64_t(0 - std::uint64_t(wert)) : std::int64_t(wert);
}

std::optional<double> Dezimalzahl::alsDouble() const {
    if (istNull()) return 0.0;
    // The value lies in [10^(groesse-1), 10^groesse).
    const qsizetype groesse = m_ziffern.size() + m_exponent;
    // Settles hopeless sizes early; values near the limits are left to from_chars.
    if (groesse > std::numeric_limits<double>::max_exponent10 + 1) return std::nullopt;
    if (groesse < std::numeric_limits<double>::min_exponent10 - 20) return 0.0;
    const std::string text = m_ziffern.toStdString() + 'e' + std::to_string(m_exponent);
    double wert = 0;
    const auto ergebnis = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (ergebnis.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small alike, so the size tells them apart: too
        // small becomes 0.
        if (groesse > 0) return std::nullopt;
        wert = 0;
    }
    return m_negativ && wert != 0 ? -wert : wert;
}
