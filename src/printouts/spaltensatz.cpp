#include "printouts/spaltensatz.h"

#include "printouts/druckausgabe.h"

namespace spaltensatz {

namespace {

const QString arial = QStringLiteral("Arial");
// Room kept between a text and a column's rule.
constexpr double luft = 0.25;
// Smaller than this a text is no longer read safely on paper.
constexpr double kleinste = 6;

double breite(const QString& text, double punkt, bool fett) {
    return Seitenfolge::textbreite(text, punkt, fett) / twipsJeMm;
}

bool fett(short stil) {
    return (stil & 1) != 0;
}

// The room from x to the column's far rule: rightwards for a left-aligned text, else leftwards.
double raum(const Spalte& spalte, double x, double groesse) {
    return groesse < 0 ? x - spalte.links - luft : spalte.rechts - luft - x;
}

// A line break or a tab inside a name would break its line on the paper: each is a blank.
QString einzeilig(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

void setzen(double x, double y, const QString& text, double groesse, short stil, bool tab) {
    drucktext(x, y, tab ? text + u'\t' : text, arial, groesse, stil, druckfarbe::fenstertext);
}

// The largest size, in half points from `punkt` down to the smallest, at which the text fits;
// 0 when it fits at none.
double passend(const QString& text, double punkt, bool dick, double platz) {
    for (double p = punkt; p >= kleinste; p -= 0.5)
        if (breite(text, p, dick) <= platz) return p;
    return 0;
}

} // namespace

double zahl(const Spalte& spalte, double x, double y, const QString& text, double groesse,
            short stil, bool tab) {
    const double platz = raum(spalte, x, groesse);
    const double vorzeichen = groesse < 0 ? -1 : 1;
    if (const double p = passend(text, qAbs(groesse), fett(stil), platz); p > 0) {
        setzen(x, y, text, vorzeichen * p, stil, tab);
        return breite(text, p, fett(stil));
    }
    const int rauten = qMax(1, int(platz / breite(QStringLiteral("#"), kleinste, fett(stil))));
    const QString zeichen(rauten, u'#');
    setzen(x, y, zeichen, vorzeichen * kleinste, stil, tab);
    return breite(zeichen, kleinste, fett(stil));
}

void wort(const Spalte& spalte, double x, double y, const QString& text, double groesse, short stil,
          bool tab) {
    const double platz = raum(spalte, x, groesse);
    const QString zeile = einzeilig(text);
    const double p = passend(zeile, groesse, fett(stil), platz);
    if (p > 0)
        setzen(x, y, zeile, p, stil, tab);
    else
        setzen(x, y, Seitenfolge::gekuerzt(zeile, kleinste, fett(stil), platz * twipsJeMm),
               kleinste, stil, tab);
}

void name(const Spalte& spalte, double x, double y, const QString& text, double groesse, bool tab) {
    setzen(x, y,
           Seitenfolge::gekuerzt(einzeilig(text), groesse, false,
                                 raum(spalte, x, groesse) * twipsJeMm),
           groesse, 0, tab);
}

void namen(const Spalte& spalte, double x, double y,
           const QList<std::pair<QString, QString>>& namen, double groesse, bool tab) {
    const double platz = raum(spalte, x, groesse);
    // Every name cut to at most `laenge` characters: the wider the limit, the wider the line.
    const auto zeile = [&](qsizetype laenge) {
        QString text;
        for (const auto& [trenner, roh] : namen) {
            const QString name = einzeilig(roh);
            text += trenner +
                    (name.size() > laenge ? name.left(laenge).trimmed() + QChar(0x2026) : name);
        }
        return text;
    };
    qsizetype passt = 0;
    qsizetype zuLang = 0;
    for (const auto& eintrag : namen)
        zuLang = qMax(zuLang, eintrag.second.size());
    if (breite(zeile(zuLang), groesse, false) > platz) {
        while (zuLang - passt > 1) {
            const qsizetype mitte = (passt + zuLang) / 2;
            (breite(zeile(mitte), groesse, false) <= platz ? passt : zuLang) = mitte;
        }
    } else {
        passt = zuLang;
    }
    name(spalte, x, y, zeile(qMax<qsizetype>(1, passt)), groesse, tab);
}

} // namespace spaltensatz
