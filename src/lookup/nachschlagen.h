#pragma once

#include "lookup/stammglied.h"

#include <QString>
#include <QVariant>
#include <optional>

class Datensatzgruppe;

// What a lookup combo does without its window: the queries of its list, the choice of the list
// field, the display text of a master row and the resolution of a typed text to one row. Every
// search walks only the rows that the record set holds, in its order, and leaves the record set
// on the row it found.

// The list at start-up: the active rows.
QString anfangsabfrage(const Stammglied& glied);
// The list that a presets field loads: the active rows (linked: those not inactive), its row for
// none and the stored row, whatever its state.
QString vorgabeliste(const Stammglied& glied, bool verknuepft, std::optional<int> gespeichert);
// The list when the combo gets the focus: a picker with a key in its tag lists the active rows
// and that row (none without a key); a filter always lists every row that is not inactive.
std::optional<QString> eintrittsabfrage(const Stammglied& glied, const QString& tag);
// The list field after the operator changed the text: a one-character text chooses it by its
// first, untrimmed character (a digit: the number field), any other length keeps it.
QString listenfeld(const Stammglied& glied, const QString& text, const QString& bisher);
// The type-ahead's list of the rows whose name (or, linked, short code) begins with the trimmed
// text, taken literally; none when a standalone combo completes numbers.
std::optional<QString> tippabfrage(const Stammglied& glied, const QString& listenfeld,
                                   const QString& text);

// The number right-aligned in three characters (a longer one keeps its last three), a blank and
// the trimmed name; an empty part where the row holds Null.
QString nummerntext(const QVariant& nummer, const QVariant& name);
// The text that shows the current row: number and name, the linked pickers' short code and name,
// and a filter's "alle" row by its name alone.
QString anzeigetext(const Stammglied& glied, const Datensatzgruppe& zeilen);
// Finds the row of the key and leaves the record set on it; its display text, or none when no
// row holds the key.
std::optional<QString> zeileZeigen(Datensatzgruppe& zeilen, const Stammglied& glied, int lnummer);

// The number that the first three characters of a text give (blanks skipped, halves to even);
// none beyond 16 bits, which no master row carries.
std::optional<short> dreiZeichenNummer(const QString& text);

struct Treffer {
    QString tag;                 // the row's key as text
    std::optional<QString> text; // its display text; none when its name is Null
};
// Resolves a typed text to one row: a row whose trimmed name equals the trimmed text, else the
// row of the number that its first three characters give (linked pickers: of the short code
// before the first blank). Names and codes compare case-sensitively; Null never matches.
std::optional<Treffer> aufloesen(Datensatzgruppe& zeilen, const Stammglied& glied,
                                 const QString& text);
