/*
 * Keeps one table of accepted setting values and answers questions from it, by control name or by
 * column name. The helpers zahl and auswahl build the rows, regeln owns them, and the two lookups
 * return pointers into that list. A typed text becomes a number in lesen, a stored value in the
 * QVariant form of zulaessig, and the same number check serves both. feldname and bereichstext
 * turn a rule into the words of a message.
 */
#include "frame/einstellungsregeln.h"

#include "frame/texte.h"
#include "platform/werte.h"

#include <cmath>

namespace einstellungsregeln {

namespace {

// Builds the rule of a typed number. The field range and the accepted range are separate:
// Bildabstand takes 1 to 999 as typed, but accepts 1 to 10.
Regel zahl(const char* spalte, const char* feld, const char* text, Lesart lesart, double feldMin,
           double feldMax, double min, double max) {
    const QString name = QString::fromLatin1(feld);
    // The caption control's name is derived by swapping the first three letters, txtabstand giving
    // panabstand, so a field passed here needs a prefix of that length.
    return {QString::fromLatin1(spalte),
            name,
            QStringLiteral("pan") + name.mid(3),
            QString::fromUtf8(text),
            lesart,
            feldMin,
            feldMax,
            min,
            max};
}

// Builds the rule of a choice stored as a row number counted from 0: 4 rows accept 0 to 3. A list
// that gains a row needs its count raised here, or the new choice is refused. The caption control
// is passed in because it follows no single pattern.
Regel auswahl(const char* spalte, const char* feld, const char* beschriftung, const char* text,
              int zeilen) {
    return {QString::fromLatin1(spalte),
            QString::fromLatin1(feld),
            QString::fromLatin1(beschriftung),
            QString::fromUtf8(text),
            Lesart::Ganz,
            0,
            double(zeilen - 1),
            0,
            double(zeilen - 1),
            true};
}

// The smallest factor of eight decimals: a factor of 0 would weigh every vehicle as nothing.
constexpr double kleinsterFaktor = 0.00000001;

} // namespace

// The list is built at the first call and stays unchanged until the program ends, so pointers to
// its rows remain valid.
const QList<Regel>& regeln() {
    static const QList<Regel> r{
        zahl("Schwellenwertt", "txtschwellenwertt",
             "Schwellenwert automatische Tarierung (kg):", Lesart::Ganz, 0, 100, 0, 100),
        zahl("Schwellenwert", "txtschwellenwert",
             "Schwellenwert Beginn/Ende Wiegung (kg):", Lesart::Ganz, 10, 1000, 10, 1000),
        zahl("Abweichung", "txtabweichung",
             "max. Abweichung für statische Wiegung (%):", Lesart::Zwei, 0.1, 20, 0.1, 20),
        zahl("Fahrzeugende", "txtfahrzeugende",
             "Wartezeit nach letzter Achse (Sekunden):", Lesart::Ganz, 5, 100, 5, 100),
        zahl("Gewichtsanzeige", "txtgewichtsanzeige",
             "Dauer der Gewichtanzeige (Sekunden):", Lesart::Ganz, 0, 100, 0, 100),
        zahl("Nummernanzeige", "txtnummernanzeige",
             "Dauer der Nummernanzeige (Sekunden):", Lesart::Ganz, 0, 100, 0, 100),
        zahl("Mitteln", "txtmitteln", "Messwerte mitteln für Berechnung (Anzahl):", Lesart::Ganz, 1,
             100, 1, 100),
        zahl("Mittelna", "txtmittelna", "Messwerte mitteln für Anzeige (Anzahl):", Lesart::Ganz, 1,
             100, 1, 100),
        zahl("Kalfaktor", "txtkalfaktor", "Kalibrierungsfaktor Software:", Lesart::Acht, 0,
             9999999999.0, kleinsterFaktor, 9999999.99999999),
        zahl("Abstand", "txtabstand", "Abstand (mm):", Lesart::Ganz, 1, 9999, 1, 9999),
        zahl("Intervall", "txtintervall", "Aktualisierungsintervall (ms):", Lesart::Ganz, 10, 1000,
             10, 1000),
        zahl("Bildabstand", "txtbildabstand", "Bildabstand (Sekunden):", Lesart::Ganz, 1, 999, 1,
             10),
        zahl("Q1", "txtq1", "Anzahl der Messpunkte mind.:", Lesart::Zwei, 1, 20, 1, 20),
        zahl("Q2", "txtq2", "Fahrgeschwindigkeit (km/h) max.:", Lesart::Zwei, 0.1, 20, 1, 20),
        zahl("Q3", "txtq3", "Standardabweichung (%) max.:", Lesart::Zwei, 0.1, 20, 1, 20),
        zahl("Q4", "txtq4", "Steigung der Regressionsgerade (Grad) max.:", Lesart::Zwei, 0.1, 30, 1,
             30),
        zahl("Funksignalisierung", "txtfunksignalisierung",
             "Dauer der Signalisierung (Sekunden):", Lesart::Ganz, 0, 10, 0, 10),
        zahl("Funkablauf", "txtfunkablauf", "Gültigkeitsdauer in Sekunden:", Lesart::Ganz, 10, 999,
             10, 999),
        // The rows are the scale kinds none, amplifier, weight indicator, electronics.
        auswahl("Waage", "cbowaage", "panwaage", "Waage/Messverstärker:", 4),
        auswahl("Lichtschranken", "cbolichtschranken", "panlichtschranken", "Lichtschranken:", 2),
        auswahl("Lichtschrankentauschen", "chklichtschranken", "chklichtschranken",
                "Lichtschranken vertauschen", 2),
        auswahl("Richtunglinks", "cbolinks", "fraRichtung", "Betrachtungsweise der Fahrtrichtung",
                2),
        auswahl("Messverfahren", "cbomessverfahren", "panmessverfahren",
                "Standard Messverfahren:", 21),
        auswahl("altmessverfahren", "cboAltMessverfahren", "panAltMessverfahren",
                "Alternatives Messverfahren:", 20),
        auswahl("Portwaage", "cboportwaage", "panportwaage", "COM-Port:", 33),
    };
    return r;
}

// Returns null for a control without a rule, so callers must test the result.
const Regel* regelVonFeld(const QString& feld) {
    for (const Regel& r : regeln())
        if (r.feld == feld) return &r;
    return nullptr;
}

// The comparison is case-sensitive. A column spelled differently here and in the load finds no
// rule, and its value is then loaded unchecked.
const Regel* regelVonSpalte(const QString& spalte) {
    for (const Regel& r : regeln())
        if (r.spalte == spalte) return &r;
    return nullptr;
}

// The decimals follow from the reading kind: 8, 2 or 0. The second value is true for a field range
// that reaches below 0, which no row of the table has.
Zahlart zahlart(const Regel& regel) {
    const int stellen = regel.lesart == Lesart::Acht ? 8 : regel.lesart == Lesart::Zwei ? 2 : 0;
    return {stellen, regel.feldMin < 0};
}

// Applies the number rule but not the range: "50" for Bildabstand reads as 50, and zulaessig then
// refuses it because the maximum is 10.
std::optional<double> lesen(const Regel& regel, const QString& text) {
    return zahlLesen(text, zahlart(regel));
}

bool zulaessig(const Regel& regel, double zahl) {
    // A whole-number rule refuses fractions instead of rounding them: 5.5 fails for Fahrzeugende
    // although it lies between 5 and 100. Further decimals under the other kinds are not tested
    // here.
    if (regel.lesart == Lesart::Ganz && zahl != std::trunc(zahl)) return false;
    return zahl >= regel.min && zahl <= regel.max;
}

// The order matters: Null and non-numbers are turned away before CDbl converts the value. The
// converted number then goes to the overload above.
bool zulaessig(const Regel& regel, const QVariant& gespeichert) {
    return !istNull(gespeichert) && istZahl(gespeichert) && zulaessig(regel, CDbl(gespeichert));
}

QString feldname(const Regel& regel) {
    QString text = textladen(QStringLiteral("frmeinst"), regel.beschriftung,
                             QStringLiteral("caption"), regel.text)
                       .trimmed();
    // The first trim lets a colon followed by blanks be found, the second removes blanks that
    // stood before it: "Abstand (mm):" becomes "Abstand (mm)".
    if (text.endsWith(u':')) text.chop(1);
    return text.trimmed();
}

QString bereichstext(const Regel& regel) {
    // The pattern shows as many decimals as the rule keeps. With two, the lower limit of
    // Kalfaktor, 0.00000001, would appear as zero.
    const QString muster = regel.lesart == Lesart::Acht   ? QStringLiteral("#,##0.00000000")
                           : regel.lesart == Lesart::Zwei ? QStringLiteral("#,##0.00")
                                                          : QStringLiteral("#,##0");
    // The sentence comes from the text table with numbered markers, so a translation can put the
    // two limits in another order.
    return textladen(QStringLiteral("einstellungspruefung"), QStringLiteral("bereich"),
                     QStringLiteral("1"), QStringLiteral("%1 bis %2"))
        .arg(Format(regel.min, muster), Format(regel.max, muster));
}

} // namespace einstellungsregeln
