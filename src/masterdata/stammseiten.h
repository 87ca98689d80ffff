#pragma once

#include <QList>
#include <QString>

// The pages of the master-data window, by the index of its page tab strip. Every operation that
// acts on "the page shown" looks its page up here, so the six pages share one routine each.
namespace seite {
constexpr int fahrzeuge = 0;
constexpr int artikel = 1;
constexpr int adressen = 2;
constexpr int schlaege = 3;
constexpr int zuordnungen = 4;
constexpr int sender = 5;
constexpr int anzahl = 6;
} // namespace seite

// How an edit field shows its column and how its text goes back into the column.
enum class Feldart {
    Aktiv,     // check box: 0 clear, 1 ticked
    Nummer,    // "##0", 0 to 999
    Text,      // trimmed both ways
    Anmerkung, // kept exactly as typed
    Gewicht,   // "###,##0", 0 to 999999
    Flaeche,   // "###,##0.00", 0 to 999999.99 (area and distance)
};

struct Stammfeld {
    QString spalte;
    QString steuerelement; // the control's name; its UI texts are looked up under it in lower case
    Feldart art;
    int laenge = 30; // characters a text field takes
    // The design captions: the label (empty: the column's name) and a note beside the field.
    QString beschriftung = {};
    QString hinweis = {};
};

struct Stammseite {
    int index;
    QString tabelle;
    QString namensspalte;            // "bezeichnung", on the address page "Name"
    bool nummerGenau;                // the number filter finds one number, not a text prefix
    QString listenfehler;            // text key of an unexpected failure of the list query
    int ladefehler;                  // text key of a failed load
    int doppelteNummer;              // text key of a number another record already has
    QString speicherfehler;          // fixed German tail of a failed save's message
    int loeschtexte;                 // key of the zero-number text; refusal and question follow it
    QString referenzbedingung;       // condition on Wiegungen naming the key as %1; empty: none
    int neuTitel;                    // caption key while a new record is edited
    int kopieTitel;                  // caption key while a copy is edited
    QList<Stammfeld> felder;         // in load and save order; the first two are Aktiv and nummer
    QList<QString> pruefreihenfolge; // controls checked before a save, in this order

    const Stammfeld* feld(const QString& spalte) const;
    // The fields in the order Tab visits them: number, Aktiv, description, the others as loaded,
    // the remark last.
    QList<const Stammfeld*> tabfolge() const;
    // The fields Enter leads through: the tab order without the Aktiv box and the remark.
    QList<const Stammfeld*> enterkette() const;
    QString nummernfeld() const { return felder.at(1).steuerelement; }
    // The key of a text of control "allgemein" given above as a number; the transmitter page
    // adds "s" to the shared keys.
    QString textschluessel(int nummer) const;
};

const Stammseite& stammseite(int index);
