#pragma once

#include "platform/zahleingabe.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The accepted values of the settings that the scale weighs with, one row per column of the
// settings row: the settings window checks its fields by them, and every load of the row checks
// the stored values by them, so that a value the window refuses is never weighed with.
namespace einstellungsregeln {

// How a field's text becomes the number that its check tests and the save stores, by the one
// number rule.
enum class Lesart {
    Ganz, // a whole number
    Zwei, // two decimals kept, further ones cut
    Acht, // eight decimals kept, further ones cut
};

struct Regel {
    QString spalte;       // the column of the settings row
    QString feld;         // the settings window's control
    QString beschriftung; // the control that shows the field's caption
    QString text;         // that caption in German
    Lesart lesart = Lesart::Ganz;
    double feldMin = 0; // what the field takes as typed
    double feldMax = 0;
    double min = 0; // the accepted range, both ends included
    double max = 0;
    bool auswahl = false; // the row of a choice list (or a check box), not a typed number
};

// The number fields in the settings window's order of entry, then the choice lists.
const QList<Regel>& regeln();
const Regel* regelVonFeld(const QString& feld);
const Regel* regelVonSpalte(const QString& spalte);

Zahlart zahlart(const Regel& regel);
// The number of a typed text; none when the number rule refuses it.
std::optional<double> lesen(const Regel& regel, const QString& text);
// Whether the number lies in the accepted range (and is whole where the rule reads whole ones).
bool zulaessig(const Regel& regel, double zahl);
// Whether a stored value passes: a number, not Null, accepted by zulaessig.
bool zulaessig(const Regel& regel, const QVariant& gespeichert);

// The field's caption as the settings window shows it in the current language, without its
// colon.
QString feldname(const Regel& regel);
// "5 bis 100": the accepted range in the field's pattern.
QString bereichstext(const Regel& regel);

} // namespace einstellungsregeln
