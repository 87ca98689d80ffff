#pragma once

#include "records/wiegungspeichern.h"

#include <QString>
#include <QVariant>
#include <array>

class Datensatzgruppe;

// The formats of the editor's moisture fields, in which they show a value on every way it reaches
// them: loaded with the weighing, taken from a meter reading, or kept through a reload. A
// temperature keeps its decimal, so that a save of the weighing stores it as it was read.
namespace feuchteformat {
inline const QString messwert = QStringLiteral("#,##0");
inline const QString temperatur = QStringLiteral("#0.#");
inline const QString prozent = QStringLiteral("##0.00"); // dry matter and moisture
} // namespace feuchteformat

// A weighing as the editor shows it: its own data, the keys of its master rows and the editor's
// values, all formatted as the fields show them. Every value starts empty, so that a column
// without a value leaves its field empty rather than showing the weighing shown before.
struct Wiegungsanzeige {
    QString nummer;
    QString datum; // yyyymmdd
    QString zeit;  // hhmmss
    QString gesamtgewicht;
    // Keys of the master rows: article, address, field, assignment, vehicles 1 to 3.
    QVariant artikel, adresse, schlag, zuordnung;
    std::array<QVariant, 3> fahrzeuge;
    // The editor's values as the save takes them back; the tares as "###,##0".
    Wiegungseingaben eingaben;
    QString leergewichtsumme;
    QString trockenmasse; // the moisture tab's dry matter, as the weighing's
    QString feuchtigkeit; // 100 minus the dry matter, 0 without one
};

// Reads the current row of the weighings list. A column without a value leaves its entry empty.
Wiegungsanzeige wiegungLesen(const Datensatzgruppe& zeile);

// The sum of the three tare texts as "###,##0"; a text that is no number adds nothing.
QString leergewichtsumme(const std::array<QString, 3>& fahrzeuggewichte);

// Points the pickers' views at their active rows and the rows the weighing refers to (linked,
// the articles and customers by short code), and the calibration and moisture views at all
// their rows, and reads them; a view that holds those rows as its file holds them now keeps them.
void pickeransichtenFuer(const Wiegungsanzeige& wiegung,
                         const Pickeransichten& picker = geteiltePickeransichten());
