#pragma once

#include "platform/seitenfolge.h"

#include <QList>
#include <QString>
#include <QStringList>

// A template's page: A4 portrait with its margins; its tables are as wide as the room between.
inline constexpr int berichtsrand = 850; // twips
inline constexpr int berichtsbreite = Seitenfolge::breite - 2 * berichtsrand;

// A report template: one UTF-8 text file Reporte/<name>.lst of "key=value" lines. The first
// three lines are fixed, so that the default sort can be read as the third comma-delimited item
// of the file: the format line, "Drucker=" + the printer, "Sort=" + the default sort. Then the
// title, the header lines (with {name} placeholders for variables and fields, {name:#,##0} for a
// number in a Format pattern, {Seite} for the page number) and per table its sort and its
// columns.
//
//   [Kelon-Bericht 1]
//   Drucker=Büro
//   Sort=Wiegungen.Datum,Wiegungen.zeit
//   Titel=Wiegungen
//   Kopf={Einstellungen_Name}
//   Tabelle=Liste
//   Tabellensortierung=
//   Spalte=Nummer<TAB>nummer<TAB>900<TAB>0<TAB>0     header, field, width, format, sum
struct Berichtspalte {
    QString kopf;
    QString feld;
    int breite = 1440; // twips
    // "" the text as it is; "Datum" a date (yyyymmdd text or day number) as dd.mm.yyyy;
    // otherwise a number pattern of Format ("#,##0", "0.00").
    QString format;
    bool summe = false;

    bool operator==(const Berichtspalte&) const = default;
};

struct Berichttabelle {
    QString name;
    QString sortierung;
    QList<Berichtspalte> spalten;

    bool operator==(const Berichttabelle&) const = default;
};

struct Berichtvorlage {
    QString drucker;
    QString sortierung; // the default sort of a list report's query
    QString titel;
    QStringList kopfzeilen;
    QList<Berichttabelle> tabellen;

    bool operator==(const Berichtvorlage&) const = default;

    // Reads the file; false when it cannot be read or is no template of this format.
    bool laden(const QString& datei);
    // Writes a temporary file beside it and renames it over the old one; false on failure.
    bool speichern(const QString& datei) const;

    QString text() const;
    static bool ausText(const QString& text, Berichtvorlage& vorlage);
    // Every field and placeholder name the template uses.
    QStringList verwendeteNamen() const;
};
