/*
 * Converts QVariants into the numeric, amount, text and truth types, and reads and writes numbers
 * as text. The C… functions first reject Null, then branch on the variant's kind; numeric text
 * goes through Dezimalzahl, and a failure leaves as a thrown Fehler with its number. CInt and CLng
 * share ganzzahl and differ only in range, while CBool falls back on CDbl for whatever is not a
 * truth value or text. Val and Str stand apart: they use a decimal point and have no Null to
 * check.
 */
#include "platform/werte.h"

#include "platform/dezimalzahl.h"
#include "platform/fehler.h"

#include <QDateTime>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Rundung = Dezimalzahl::Rundung;

// Since this never returns, callers can use a value directly after the check that guards it.
[[noreturn]] void fehler(int nummer) {
    throw Fehler(nummer);
}

bool istCurrency(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Currency>();
}

// The value of the integer kinds of QVariant; nullopt for every other kind.
std::optional<std::int64_t> ganzzahlwert(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        return v.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        // Above the signed maximum the cast below would turn the value negative, so it counts as
        // an overflow.
        if (v.toULongLong() > quint64(std::numeric_limits<std::int64_t>::max()))
            fehler(fehlernummer::ueberlauf);
        return std::int64_t(v.toULongLong());
    default:
        // Bool lands here too: callers handle it themselves, because true has to become -1 and not
        // 1.
        return std::nullopt;
    }
}

bool istGleitkomma(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool istText(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}

Dezimalzahl zahlAusText(const QVariant& v) {
    const auto zahl = Dezimalzahl::ausDeutschemText(v.toString());
    if (!zahl) fehler(fehlernummer::typenUnvertraeglich);
    return *zahl;
}

// Has to come before any look at the type: a null QVariant can still carry one and would then
// convert to a default such as 0.
void nullPruefen(const QVariant& v) {
    if (istNull(v)) fehler(fehlernummer::nullUnzulaessig);
}

// A whole number of the given range, halves rounded to the even neighbour.
std::int64_t ganzzahl(const QVariant& v, std::int64_t kleinste, std::int64_t groesste) {
    nullPruefen(v);
    std::int64_t wert = 0;
    if (v.typeId() == QMetaType::Bool) {
        wert = v.toBool() ? -1 : 0;
    } else if (const auto ganz = ganzzahlwert(v)) {
        wert = *ganz;
    } else if (istGleitkomma(v)) {
        // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and
        // 3.5 gives 4.
        const double gerundet = std::nearbyint(v.toDouble());
        // Written as a negated "inside the range" so that NaN, which fails every comparison,
        // raises the overflow as well. Checking before the cast matters, as casting a double that
        // does not fit is undefined.
        if (!(gerundet >= double(kleinste) && gerundet <= double(groesste)))
            fehler(fehlernummer::ueberlauf);
        return std::int64_t(gerundet);
    } else {
        Dezimalzahl zahl;
        if (istCurrency(v))
            zahl = Dezimalzahl::ausCurrency(v.value<Currency>());
        else if (istText(v))
            zahl = zahlAusText(v);
        else
            fehler(fehlernummer::typenUnvertraeglich);
        // The first argument is the number of decimal places kept in the whole number: 0 here, 4
        // in CCur.
        const auto gerundet = zahl.alsGanzzahl(0, Rundung::halbZumGeraden);
        if (!gerundet) fehler(fehlernummer::ueberlauf);
        wert = *gerundet;
    }
    // Covers truth values, integers, amounts and text; floating point was checked above. CInt of
    // 40000 ends here with an overflow.
    if (wert < kleinste || wert > groesste) fehler(fehlernummer::ueberlauf);
    return wert;
}

// A number in fixed or exponent notation with the significant digits of its type, 15 for a
// double and 7 for a float, as the old runtime wrote it ("1234.5", "1E+20"), with a point.
QString zahlText(double zahl, int stellen = 15) {
    char puffer[64];
    // to_chars ignores the locale and writes no terminating zero, so the length comes from the
    // returned pointer. Upper case turns "1e+20" into "1E+20".
    const auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, zahl, std::chars_format::general, stellen);
    return QString::fromLatin1(puffer, ergebnis.ptr - puffer).toUpper();
}

// Returns whether the text is a truth word, ignoring case and surrounding blanks; if it is not,
// `wert` stays as it was.
bool textIstWahrheitswert(const QString& text, bool& wert) {
    static const QStringList wahr{QStringLiteral("Wahr"), QStringLiteral("True")};
    static const QStringList falsch{QStringLiteral("Falsch"), QStringLiteral("False")};
    const QString t = text.trimmed();
    if (wahr.contains(t, Qt::CaseInsensitive))
        wert = true;
    else if (falsch.contains(t, Qt::CaseInsensitive))
        wert = false;
    else
        return false;
    return true;
}

// The value of the hexadecimal or octal digits after "&H" or "&O", up to the first other
// character. Up to 16 bits they are a signed 16-bit number and up to 32 bits a signed 32-bit
// number, as the old runtime read them.
double ganzzahlZurBasis(const QString& ziffern, int basis) {
    // Summed up in a double, so a long row of digits cannot overflow an integer.
    double wert = 0;
    for (const QChar c : ziffern) {
        const char16_t z = c.toUpper().unicode();
        const int ziffer = z >= u'0' && z <= u'9'   ? z - u'0'
                           : z >= u'A' && z <= u'F' ? z - u'A' + 10
                                                    : 99;
        // The 99 for other characters stops the loop in either base, as does an 8 in an octal
        // number. Without any digit the result is 0.
        if (ziffer >= basis) break;
        wert = wert * basis + ziffer;
    }
    // "FFFF" gives -1 and "8000" gives -32768, but "10000" is past 16 bits and stays 65536.
    if (wert <= 0xFFFF) return double(qint16(quint16(wert)));
    if (wert <= 0xFFFFFFFF) return double(qint32(quint32(wert)));
    return wert;
}

} // namespace

short CInt(const QVariant& v) {
    return short(ganzzahl(v, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

int CLng(const QVariant& v) {
    return int(ganzzahl(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Currency CCur(const QVariant& v) {
    nullPruefen(v);
    if (istCurrency(v)) return v.value<Currency>();
    if (v.typeId() == QMetaType::Bool) return Currency::ausGanzzahl(v.toBool() ? -1 : 0);
    if (const auto ganz = ganzzahlwert(v)) return Currency::ausGanzzahl(*ganz);
    if (istGleitkomma(v)) return Currency::ausDouble(v.toDouble());
    if (!istText(v)) fehler(fehlernummer::typenUnvertraeglich);
    // Scaled by 10000 before rounding: "1,23445" is 12344.5 ten-thousandths and becomes 12344, the
    // even neighbour.
    const auto wert = zahlAusText(v).alsGanzzahl(4, Rundung::halbZumGeraden);
    if (!wert) fehler(fehlernummer::ueberlauf);
    return Currency::ausZehntausendsteln(*wert);
}

double CDbl(const QVariant& v) {
    nullPruefen(v);
    if (istCurrency(v)) return v.value<Currency>().alsDouble();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    if (const auto ganz = ganzzahlwert(v)) return double(*ganz);
    if (istGleitkomma(v)) return v.toDouble();
    if (!istText(v)) fehler(fehlernummer::typenUnvertraeglich);
    const auto wert = zahlAusText(v).alsDouble();
    if (!wert) fehler(fehlernummer::ueberlauf);
    return *wert;
}

QString CStr(const QVariant& v) {
    nullPruefen(v);
    if (istCurrency(v)) return Dezimalzahl::ausCurrency(v.value<Currency>()).alsText(u',');
    if (const auto ganz = ganzzahlwert(v)) return QString::number(*ganz);
    if (istGleitkomma(v)) {
        // A float widened to double shows its binary remainder at 15 digits: 0.1f would read
        // 0,100000001490116. Seven digits give 0,1.
        const int stellen = v.typeId() == QMetaType::Float ? 7 : 15;
        return zahlText(v.toDouble(), stellen).replace(u'.', u',');
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case QMetaType::QDate:
        return Format(v.toDate().startOfDay(), QStringLiteral("Short Date"));
    case QMetaType::QTime:
        // The date only completes the QDateTime; the "Long Time" pattern prints the time alone.
        return Format(QDateTime(QDate(1899, 12, 30), v.toTime()), QStringLiteral("Long Time"));
    case QMetaType::QDateTime:
        return Format(v.toDateTime(), QStringLiteral("General Date"));
    default:
        return v.toString();
    }
}

bool CBool(const QVariant& v) {
    nullPruefen(v);
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (istText(v)) {
        bool wert = false;
        // The truth words are tried first, since they would fail as numbers. Any other text has to
        // be a number: "0" is false, "0,5" is true.
        if (textIstWahrheitswert(v.toString(), wert)) return wert;
        return !zahlAusText(v).istNull();
    }
    return CDbl(v) != 0;
}

double Val(const QString& text) {
    QString t = text;
    // Done before the prefix is looked for, so "& H 1F" is read as hexadecimal too and gives 31.
    t.remove(u' ').remove(u'\t').remove(u'\n');
    if (t.startsWith(u'&') && t.size() > 1) {
        const QChar art = t[1].toUpper();
        if (art == u'H' || art == u'O') return ganzzahlZurBasis(t.mid(2), art == u'H' ? 16 : 8);
    }
    const Dezimalzahl zahl = Dezimalzahl::ausVorderzahl(t);
    if (const auto wert = zahl.alsDouble()) return *wert;
    const double groesste = std::numeric_limits<double>::max();
    return zahl.istNegativ() ? -groesste : groesste;
}

QString Str(double zahl) {
    // Negative zero also equals 0 and is replaced, otherwise it would come out as " -0".
    const QString text = zahlText(zahl == 0 ? 0.0 : zahl);
    return zahl < 0 ? text : u' ' + text;
}

bool istZahl(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        // The id of Currency is assigned at run time, so it cannot stand as a case label above.
        return v.typeId() == qMetaTypeId<Currency>();
    }
}
