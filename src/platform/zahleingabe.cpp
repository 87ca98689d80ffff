/*
 * Reads typed German numbers: zahlLesen strips the sign and checks the characters, zerlegen splits
 * the rest into whole part and fraction, and the pieces are joined with a dot for Val. An empty
 * optional means the text is refused.
 */
#include "platform/zahleingabe.h"

#include "platform/werte.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// At least one digit is required, so a lone "," fails.
const QRegularExpression zeichen(QStringLiteral("^[0-9.,]*[0-9][0-9.,]*$"));
// Thousands groups: one to three digits that do not start with 0, then groups of three.
const QRegularExpression gruppiert(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+$"));

struct Teile {
    QString ganz;
    QString bruch;
};

// Expects text without a sign. "1.234,5" gives "1234" and "5"; "12.34,5" and "1,234.5" are
// refused.
std::optional<Teile> zerlegen(const QString& text, const Zahlart& art) {
    const qsizetype kommas = text.count(u',');
    const qsizetype punkte = text.count(u'.');
    if (kommas > 1) return std::nullopt;
    if (kommas == 1) {
        const qsizetype komma = text.indexOf(u',');
        Teile t{text.left(komma), text.mid(komma + 1)};
        if (t.bruch.contains(u'.')) return std::nullopt;
        if (t.ganz.contains(u'.')) {
            if (!gruppiert.match(t.ganz).hasMatch()) return std::nullopt;
            t.ganz.remove(u'.');
        }
        return t;
    }
    if (punkte == 0) return Teile{text, {}};
    if (gruppiert.match(text).hasMatch()) {
        // "1.234" is 1234 or 1,234: a whole number or a field that groups tells which.
        if (punkte == 1 && art.stellen > 0 && !art.gruppiert) return std::nullopt;
        return Teile{QString(text).remove(u'.'), {}};
    }
    if (punkte > 1) return std::nullopt;
    // One dot that cannot group is the decimal sign: "9.5" gives "9" and "5", "0.125" gives "0"
    // and "125".
    const qsizetype punkt = text.indexOf(u'.');
    return Teile{text.left(punkt), text.mid(punkt + 1)};
}

} // namespace

std::optional<double> zahlLesen(const QString& text, const Zahlart& art) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    const bool minus = t.startsWith(u'-');
    if (minus) {
        if (!art.negativ) return std::nullopt;
        t.remove(0, 1);
    }
    // The leading minus is gone by now, so a second sign fails here.
    if (!zeichen.match(t).hasMatch()) return std::nullopt;
    const std::optional<Teile> teile = zerlegen(t, art);
    if (!teile) return std::nullopt;
    // A whole number takes no fraction but zeros ("12,00").
    if (art.stellen == 0 &&
        std::any_of(teile->bruch.cbegin(), teile->bruch.cend(), [](QChar c) { return c != u'0'; }))
        return std::nullopt;
    // ",5" has no whole part and is read as 0.5.
    const QString ganz = teile->ganz.isEmpty() ? QStringLiteral("0") : teile->ganz;
    const double zahl = Val(ganz + u'.' + teile->bruch.left(art.stellen));
    return minus ? -zahl : zahl;
}

// With two decimals "1.234,5" becomes "1234,50", and an empty text "0,00".
QString zahlAlsEingabetext(const QString& text, const Zahlart& art) {
    const std::optional<double> zahl = zahlLesen(text, art);
    if (!zahl) return text;
    return QString::number(*zahl, 'f', art.stellen).replace(u'.', u',');
}
