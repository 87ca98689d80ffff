#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

class Datensatzgruppe;

// The figures of a weighing that follow from its other columns, in the order they are worked
// out: each may use the ones before it. Each is an expression over the columns of the weighing's
// own row, so that one rule serves a row being edited as well as rows written by a statement.
// An empty gross weight or dry matter gives an empty figure.
struct Folgeregel {
    const char* spalte;
    const char* ausdruck;
};
inline constexpr std::array<Folgeregel, 3> folgeregeln{{
    // The tare counts only when the vehicles' tares are used; a slot without a tare adds none.
    {"leergewicht", "CASE WHEN leergewichtverwenden = 1 THEN ROUND(COALESCE(fahrzeug1leergewicht, "
                    "0) + COALESCE(fahrzeug2leergewicht, 0) + COALESCE(fahrzeug3leergewicht, 0), "
                    "4) ELSE 0 END"},
    // No net weight without a tare.
    {"Nettogewicht", "CASE WHEN leergewicht = 0 THEN 0 ELSE ROUND(Gesamtgewicht - leergewicht, 4) "
                     "END"},
    // Kept to four decimals, not rounded to whole kilograms.
    {"NettoTM", "ROUND(Nettogewicht * FTM / 100.0, 4)"},
}};

// Brings the figures of the weighing row being edited in line with the values it now holds
// (written or not), before it is stored. datei is the database file of the row. True when a
// figure changed.
bool folgewerteSetzen(Datensatzgruppe& zeile, const QString& datei);

// Brings the figures of the weighings of the keys in line with what the file holds; part of the
// caller's transaction when it runs in one.
void folgewerteAbgleichen(const QString& datei, const QList<int>& wiegungen);
// The same for every weighing that matches the condition (SQL over Wiegungen, with parameters).
void folgewerteAbgleichen(const QString& datei, const QString& bedingung,
                          const QVariantList& parameter = {});
// The statements that do so, in order, for a caller that runs them on its own connection.
QStringList folgewerteAnweisungen(const QString& bedingung);
