#pragma once

#include <QList>
#include <optional>

// The lines of a combined weighing ticket for the report templates, in the scratch table
// AusWiegungen of the database that holds the weighings: one weighing with its vehicles' tares
// (the weighing, then one line per vehicle), two weighings (the heavier adds, the lighter
// subtracts) or four weighings, two each way (the pair of the lightest weighing's direction
// subtracts). Weighing numbers are stored whole, also above 32,767.
struct Ticketzeilen {
    short fehlerstatus = 0;            // 1: refused or failed (the operator has been told)
    std::optional<qint32> wiegung;     // the ticket's first weighing, when lines were made
    double auswertungTM = 0;           // dry matter in per cent
    double auswertungNettoGewicht = 0; // kg
    double berichtschlag = 0;          // keys of the first weighing's field and address
    double berichtadresse = 0;
};

// Checks the number of weighings against their tare setting: 0 allowed, 1 one weighing without
// its vehicles' tares, 2 a pair or four with one using them, 3 any other number.
short KontrolleAusWiegungen(const QList<qint32>& auswahl);
// Orders two weighings heavier first, four by direction; false (message shown) when four are
// not two per direction.
bool ReihenfolgeAusWiegungen(QList<qint32>& auswahl);
// Rewrites the ticket lines, all or none, and computes the net weight and dry matter; the keys of
// field and address of the first weighing go to the result. Another program's lock raises its
// lock error with nothing written and nothing said; any other failure is said with its cause.
void SpeichernAusWiegung(const QList<qint32>& auswahl, Ticketzeilen& ticket);

// The whole preparation for the weighings chosen (current first, then the selected ones); an
// empty choice gives fehlerstatus 1 without a message. Raises another program's lock error as
// SpeichernAusWiegung does.
Ticketzeilen EinzelheitenWiegeschein(QList<qint32> auswahl);
