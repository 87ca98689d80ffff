#pragma once

#include <QString>
#include <optional>

// The master tables that the lookup combos choose from.
enum class Stammart { Adresse, Artikel, Schlag, Zuordnung, Fahrzeug };

// Where a lookup combo reads its rows and how it reads and shows them: a picker of the weighing
// editor in the standalone or the linked storage mode, or a filter of the weighings list.
struct Stammglied {
    Stammart art = Stammart::Artikel;
    QString tabelle;       // table of the rows
    QString nummernspalte; // number, or the short code of the linked pickers
    QString namensspalte;  // name column
    QString nummernfeld;   // list field (and header) of the number column
    QString namensfeld;    // list field of the name column
    QString namenskopf;    // header of the name column
    QString anfangsfeld;   // list field until the first one-character text; empty: the name field
    QString tippbedingung; // the rows the type-ahead offers
    bool kuerzel = false;  // resolved by short code and shown as short code and name
    bool filter = false;   // a list filter: offers "alle" and shows it by its name alone
    QString meldung;       // control key of the refusal message
    QString meldungsform = QStringLiteral("frmvor"); // its form key
    QString frage; // property prefix of the mass-assignment question (form "haupt")
    // After a leave step entered without the armed flag, the flag is armed again (all but the
    // article picker).
    bool wiederScharf = true;
    int zeilen = 16; // rows of the dropped list
    // A presets field's row for none (the built-in "nicht zugeordnet"), which its lists offer
    // beside the active rows; 0 where they need none.
    int keinSatz = 0;
};

// The member of an editor picker; verknuepft: the linked storage mode.
Stammglied picker(Stammart art, bool verknuepft);
// The member of a presets field (presets window, transmitter page): it checks again after a
// skipped check, and until the first one-character text its list field is "Bezeichnung", so that
// typing queries names at once where that is the name field and not at all elsewhere.
Stammglied vorgabefeld(Stammart art, bool verknuepft);
// The row that a presets field offers for none: standalone the first record of the member's
// table; 0 linked, whose lists hold the default rows already.
int keinSatz(Stammart art, bool verknuepft);
// The linked database's default row of the member's table, which a preset of none stands for;
// none in the standalone mode, where the first row of the list stands for it.
std::optional<int> standardzeile(Stammart art);
// The settings window's choice of the moisture calibration curve: the active curves by number
// and name, refused with the window's own message.
Stammglied kalibrierungsglied();
// The member of a list filter over the database that holds the weighings: linked, the addresses
// are the business program's customers with their name line.
Stammglied listenfilter(Stammart art, bool verknuepft = false);
