#pragma once

#include <QList>

struct Pickeransichten;
struct Wiegungsanzeige;

// The values of the weighing editor that the operator can change. The moisture values (dry
// matter, curve, reading, temperature) go together, as the editor saves them together.
enum class Eingabe {
    Richtung,
    Tara1,
    Tara2,
    Tara3,
    Leergewichtverwenden,
    Anmerkung,
    Ok,
    Feuchte,
    Artikel,
    Adresse,
    Schlag,
    Zuordnung,
    Fahrzeug1,
    Fahrzeug2,
    Fahrzeug3,
};

// The values that differ between two states of a weighing in the editor, each compared by what
// the save would store of it: weights and moisture as numbers ("4000" is "4.000"), the remark
// without its outer blanks, the master rows by key (an empty key: the picker found no row, which
// the save leaves alone).
QList<Eingabe> unterschiede(const Wiegungsanzeige& a, const Wiegungsanzeige& b);

// A write to the weighing that the editor shows, as loaded, as the operator left its fields, and
// as now stored: what he changed, and whether the write gave one of those another value than his.
struct Schreibabgleich {
    QList<Eingabe> getippt;
    bool widerspruch = false;
};
Schreibabgleich schreibabgleich(const Wiegungsanzeige& geladen, const Wiegungsanzeige& editor,
                                const Wiegungsanzeige& gespeichert);

// The weighing with the keys of the rows the pickers' views stand on (none where a view stands on
// no row).
Wiegungsanzeige pickerstand(Wiegungsanzeige wiegung, const Pickeransichten& picker);
