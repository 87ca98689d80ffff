/*
 * Makes small databases from code instead of copying templates, so that a test decides which rows
 * its settings or log table holds. The functions for the two tables build on a shared pair: one
 * creates the file when needed and adds a table, the other inserts a row from a map of column
 * names to values. A table has to exist before a row goes into it. The weighing helper touches no
 * file and only completes a map that the caller can insert.
 */
#pragma once

#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"

#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <utility>

// Small databases for the frame's tests, made in the test's program folder.
namespace rahmendaten {

// The columns of the settings table that the loaders and the main window's load read.
inline QList<Felddefinition> einstellungsspalten() {
    QList<Felddefinition> spalten;
    // Both helpers append to the list they capture by reference, so the columns stand in the table
    // in the order of the calls below.
    const auto text = [&](const char* name, int groesse) {
        spalten << Felddefinition{QString::fromUtf8(name), Feldtyp::Text, groesse, false, true};
    };
    const auto zahl = [&](const char* name, Feldtyp typ) {
        spalten << Felddefinition{QString::fromUtf8(name), typ};
    };
    for (const char* name : {"Name", "Anschrift1", "Anschrift2", "Zusatz1", "Zusatz2", "Zusatz3"})
        text(name, 50);
    for (const char* name : {"drucker1", "Drucker2", "AusWiegungFormular", "AusProtokollFormular",
                             "Bildpfad", "DatenbankPfadRe"})
        text(name, 255);
    for (const char* name : {"Waage",
                             "Lichtschranken",
                             "Ampel",
                             "Anzeige",
                             "kamera",
                             "Richtunglinks",
                             "Lichtschrankentauschen",
                             "Messverfahren",
                             "altmessverfahren",
                             "Schwellenwertt",
                             "Schwellenwert",
                             "Fahrzeugende",
                             "Gewichtsanzeige",
                             "Nummernanzeige",
                             "Portwaage",
                             "Mitteln",
                             "Mittelna",
                             "AusWiegung",
                             "AusProtokoll",
                             "Nadeldrucker",
                             "Nadeldrucker1",
                             "Abstand",
                             "Portanzeige",
                             "Intervall",
                             "ampelcomport",
                             "Bildfortlaufend",
                             "Bildachse",
                             "Bildabstand",
                             "Feuchtemessg",
                             "FFahrtrichtung",
                             "FZuordnung",
                             "Fcomport",
                             "Q1",
                             "funk",
                             "FunkComport",
                             "Funksignalisierung",
                             "Funkablauf",
                             "Funkmodus",
                             "Datenbank"})
        zahl(name, Feldtyp::Integer);
    // Adds the thirteen columns Drucken1 to Drucken13; the upper bound is included.
    for (int i = 1; i <= 13; ++i)
        spalten << Felddefinition{QStringLiteral("Drucken%1").arg(i), Feldtyp::Integer};
    for (const char* name : {"Baudanzeige", "FKalibrierung"})
        zahl(name, Feldtyp::Long);
    zahl("Kalfaktor", Feldtyp::Double);
    for (const char* name :
         {"Abweichung", "Q2", "Q3", "Q4", "voreinstellungartikel", "voreinstellungadresse",
          "voreinstellungschlag", "voreinstellungzuordnung", "voreinstellungfahrzeug1",
          "voreinstellungfahrzeug2", "voreinstellungfahrzeug3", "voreinstellungleergewicht"})
        zahl(name, Feldtyp::Currency);
    return spalten;
}

// Creates the database file with one table.
inline void tabelleAnlegen(const QString& datei, const QString& tabelle,
                           const QList<Felddefinition>& spalten) {
    // The file is made only when it is missing, so a second call with another table name adds that
    // table to the same database.
    if (!QFile::exists(datei)) db::neueDatei(datei);
    Schema(datei).tabelleAnlegen(tabelle, spalten);
}

// Table and column names go into the SQL text in brackets, while the values are bound. The map
// must hold at least one entry, since an empty one would leave the column list as ([]).
inline void zeileEinfuegen(const QString& datei, const QString& tabelle, const QVariantMap& werte) {
    QStringList platzhalter;
    for (int i = 0; i < werte.size(); ++i)
        platzhalter << QStringLiteral("?");
    // QVariantMap returns keys() and values() in the same ascending key order, so each placeholder
    // meets the value of its column whatever order the caller wrote. For example, Text and Datum
    // give ([Datum], [Text]) VALUES (?,?), with the value of Datum bound first.
    db::ausfuehren(
        datei,
        QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3)")
            .arg(tabelle, werte.keys().join(QStringLiteral("], [")), platzhalter.join(u',')),
        werte.values());
}

// kelon.mdb with its settings table, and with the row when one is given (columns not named
// are Null). Datenbank is 0 unless the row says otherwise, so that the main window can load.
inline void einstellungenAnlegen(const QString& datei, QVariantMap zeile, bool mitZeile = true) {
    // The table is created in either case; without a row it stays empty, which lets a test meet a
    // settings table that has no record.
    tabelleAnlegen(datei, QStringLiteral("Einstellungen"), einstellungsspalten());
    if (!mitZeile) return;
    // The row was passed by value, so the default does not reach the caller's map. Map keys are
    // compared with case: only the exact spelling Datenbank counts as given.
    if (!zeile.contains(QStringLiteral("Datenbank"))) zeile.insert(QStringLiteral("Datenbank"), 0);
    zeileEinfuegen(datei, QStringLiteral("Einstellungen"), zeile);
}

// A weighing's columns with the net weight netto as the program keeps it: one vehicle's tare of
// 1,000 kg counted and the gross weight above it (an empty net weight: no gross weight).
inline QVariantMap mitNettogewicht(QVariantMap zeile, const QVariant& netto) {
    // insert replaces a value already stored under the same key, so these five columns override
    // what the caller's row held for them; its other columns stay.
    zeile.insert(QStringLiteral("leergewichtverwenden"), 1);
    zeile.insert(QStringLiteral("fahrzeug1leergewicht"), 1000);
    zeile.insert(QStringLiteral("leergewicht"), 1000);
    zeile.insert(QStringLiteral("Gesamtgewicht"),
                 netto.isNull() ? QVariant() : QVariant(netto.toDouble() + 1000));
    zeile.insert(QStringLiteral("Nettogewicht"), netto);
    return zeile;
}

// kelon1.dat with its empty log table.
inline void protokollAnlegen(const QString& datei) {
    // Datum and zeit are text columns of 8 and 6 characters, so the strings given to
    // protokollzeile should keep to these lengths.
    tabelleAnlegen(datei, QStringLiteral("Protokoll"),
                   {{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true},
                    {QStringLiteral("status"), Feldtyp::Integer},
                    {QStringLiteral("Benutzer"), Feldtyp::Text, 50},
                    {QStringLiteral("Datum"), Feldtyp::Text, 8},
                    {QStringLiteral("zeit"), Feldtyp::Text, 6},
                    {QStringLiteral("Text"), Feldtyp::Text, 255}});
}

// The row leaves out Lnummer, the column by which protokolltexte sorts. Date and time are stored
// as the caller writes them, without a check or conversion.
inline void protokollzeile(const QString& datei, const char* datum, const char* zeit,
                           const QString& text) {
    zeileEinfuegen(datei, QStringLiteral("Protokoll"),
                   {{QStringLiteral("status"), 0},
                    {QStringLiteral("Benutzer"), QStringLiteral("nicht zugeordnet")},
                    {QStringLiteral("Datum"), QString::fromLatin1(datum)},
                    {QStringLiteral("zeit"), QString::fromLatin1(zeit)},
                    {QStringLiteral("Text"), text}});
}

} // namespace rahmendaten
