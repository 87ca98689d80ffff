#pragma once

#include <QString>
#include <QVariant>
#include <array>

class Datenansicht;
struct Wiegungsanzeige;

// The views behind the seven master-data pickers, each standing on the row its picker shows.
struct Pickeransichten {
    Datenansicht* artikel = nullptr;
    Datenansicht* adresse = nullptr;
    Datenansicht* schlag = nullptr;
    Datenansicht* zuordnung = nullptr;
    std::array<Datenansicht*, 3> fahrzeuge{};
};
// The pickers' row sources of the data stock.
Pickeransichten geteiltePickeransichten();

// What the weighing editor shows of a weighing, as its fields hold it: the save reads numbers
// from the texts as the operator typed them (decimal comma, two decimals kept).
struct Wiegungseingaben {
    QString richtung; // the direction button's key: exactly "rechts" is to the right
    std::array<QString, 3> fahrzeuggewichte;
    bool leergewichtverwenden = false;
    QString leergewichtsumme;
    QString anmerkung;
    bool ok = false;
    QString trockenmasse;  // of the weighing, in per cent
    QVariant kalibrierung; // key of the calibration curve
    QString messwert;
    QString temperatur;
    QVariant messwerttm; // key of the moisture reading
    // False when the operator left the moisture values as loaded: the row keeps what the
    // moisture meter may have written into it since.
    bool feuchteSchreiben = true;
};

// The column Richtung for the direction button's key: 1 exactly for "rechts", else 0.
int richtungswert(const QString& richtung);

// Writes the editor's values into the current row of the weighings list, with the master data
// of the current rows of the pickers' views (linked: the customer's short code and the
// first 30 characters of its name line; a picker without a current row, whose row is gone, keeps
// the weighing's columns), tare and net weight, net dry mass, status 0 and
// active. A step that meets a Null keeps its column; another program's lock raises its error
// (Fehler::gesperrt) with nothing stored, so that the caller can wait for the file; any other
// error stores nothing, tells the operator and gives false, so that the caller can keep the edits.
// Nothing to save (an empty list, or the save blocked while other code writes the row) gives true.
// Given the weighing as the editor loaded it, only what differs from it is written (a master
// row by its key; the tares; the moisture values when feuchteSchreiben), with status, active and
// load; tare total, net weight and net dry mass then follow the row. With nothing differing,
// nothing is written, not even a figure out of line. So a row written by other means since it
// was loaded keeps what the operator did not touch.
bool speichernwiegungen(const Wiegungseingaben& eingaben,
                        const Pickeransichten& picker = geteiltePickeransichten(),
                        const Wiegungsanzeige* geladen = nullptr);
