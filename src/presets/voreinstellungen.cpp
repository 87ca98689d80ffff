/*
 * Reads the stored presets from the settings row, clears them, and tells whether any is set. A
 * preset equal to its table's first record counts as not set, so clearing writes the first
 * records' keys from stammsaetze, which must be filled by then. The stored row and the shared
 * copies are separate: loeschen changes the row and then reloads the copies, gesetzt compares only
 * the copies, and funkLoeschen resets only the transmitter's values in memory.
 */
#include "presets/voreinstellungen.h"

#include "frame/datenbestand.h"
#include "frame/funkvorgabe.h"
#include "frame/stammsaetze.h"
#include "frame/voreinstellungen.h"
#include "frame/vorgaben.h"
#include "platform/datenbank.h"
#include "platform/datensatzgruppe.h"
#include "platform/werte.h"

namespace voreinstellung {

namespace {

const QString abfrage = QStringLiteral("Select * from Einstellungen");

template <typename Zahl>
std::optional<Zahl> spalte(const Datensatzgruppe& zeile, const char* name) {
    const QVariant wert = zeile.field(QString::fromLatin1(name));
    // An empty column stays apart from a stored 0: null gives no value, 0 gives 0.
    if (istNull(wert)) return std::nullopt;
    return Zahl(CLng(wert));
}

} // namespace

Einstellungszeile einstellungszeile() {
    Datensatzgruppe zeile(hauptdatenbank(), abfrage);
    zeile.moveFirst();
    // Filled by position, so the order must follow the members of Einstellungszeile; two swapped
    // key columns would still compile.
    return {spalte<int>(zeile, "voreinstellungartikel"),
            spalte<int>(zeile, "voreinstellungadresse"),
            spalte<int>(zeile, "voreinstellungschlag"),
            spalte<int>(zeile, "voreinstellungzuordnung"),
            spalte<int>(zeile, "voreinstellungfahrzeug1"),
            spalte<int>(zeile, "voreinstellungfahrzeug2"),
            spalte<int>(zeile, "voreinstellungfahrzeug3"),
            spalte<short>(zeile, "voreinstellungleergewicht")};
}

void loeschen() {
    Datensatzgruppe zeile(hauptdatenbank(), abfrage);
    zeile.moveFirst();
    zeile.edit();
    const int fahrzeug = stammsaetze.erstesfahrzeug.lnummer;
    zeile.setField(QStringLiteral("voreinstellungartikel"), stammsaetze.ersterartikel.lnummer);
    zeile.setField(QStringLiteral("voreinstellungadresse"), stammsaetze.ersteadresse.lnummer);
    zeile.setField(QStringLiteral("voreinstellungschlag"), stammsaetze.ersterschlag.lnummer);
    zeile.setField(QStringLiteral("voreinstellungzuordnung"), stammsaetze.erstezuordnung.lnummer);
    zeile.setField(QStringLiteral("voreinstellungfahrzeug1"), fahrzeug);
    zeile.setField(QStringLiteral("voreinstellungfahrzeug2"), fahrzeug);
    zeile.setField(QStringLiteral("voreinstellungfahrzeug3"), fahrzeug);
    zeile.setField(QStringLiteral("voreinstellungleergewicht"), 0);
    zeile.update();
    voreinstellungenladen();
}

void verknuepfungAufheben() {
    const QString datei = hauptdatenbank();
    db::Transaktion transaktion(datei);
    db::ausfuehren(datei,
                   QStringLiteral("UPDATE Einstellungen SET Datenbank = 0, DatenbankPfadRe = ?"),
                   {QString()});
    // Runs before the commit, so that a failure here does not leave the row marked standalone with
    // presets that name linked rows.
    loeschen();
    transaktion.commit();
}

bool gesetzt() {
    const int fahrzeug = stammsaetze.erstesfahrzeug.lnummer;
    // With first vehicle 1, vehicle presets of 1, 1 and 4 give true through the third alone.
    return vorgaben.vorgabeartikel != stammsaetze.ersterartikel.lnummer ||
           vorgaben.vorgabeadresse != stammsaetze.ersteadresse.lnummer ||
           vorgaben.vorgabeschlag != stammsaetze.ersterschlag.lnummer ||
           vorgaben.vorgabezuordnung != stammsaetze.erstezuordnung.lnummer ||
           vorgaben.vorgabefahrzeug1 != fahrzeug || vorgaben.vorgabefahrzeug2 != fahrzeug ||
           vorgaben.vorgabefahrzeug3 != fahrzeug || vorgaben.vorgabeleergewicht != 0;
}

void funkLoeschen() {
    Funkvorgabe& funk = funkvorgabe;
    // The first key means no preset: vorgabewahl::feld takes a differing transmitter key as one,
    // so with first record 1 a 0 here would win over the stored setting.
    funk.artikel = stammsaetze.ersterartikel.lnummer;
    funk.adresse = stammsaetze.ersteadresse.lnummer;
    funk.schlag = stammsaetze.ersterschlag.lnummer;
    funk.zuordnung = stammsaetze.erstezuordnung.lnummer;
    funk.fahrzeug1 = stammsaetze.erstesfahrzeug.lnummer;
    funk.fahrzeug2 = stammsaetze.erstesfahrzeug.lnummer;
    funk.fahrzeug3 = stammsaetze.erstesfahrzeug.lnummer;
    funk.leergewichtverwenden = 0;
}

} // namespace voreinstellung
