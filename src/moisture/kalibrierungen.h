#pragma once

#include "evaluation/kalibrierkurve.h"

#include <QList>
#include <QString>
#include <optional>

// The records of the calibration curves, apart from their window: a curve row of Kalibrierung
// with its points in Kalibrierungswerte, in the database that holds the weighings. Every write
// that belongs together runs in one transaction, so a failed save keeps the old curve and points.
namespace kalibrierungen {

struct Kurvensatz {
    short aktiv = 1;
    int nummer = 0;
    QString bezeichnung;
    QString anmerkung;
};

using Punkte = QList<Kalibrierkurve::Punkt>;

// The list query of the window: the state choice (0 active, 1 inactive, else every curve but the
// built-in one), the filter row's number (exact; a text that is no number is left out and
// reported through nummerUngueltig) and name (a literal prefix), sorted by the column.
struct Listenabfrage {
    QString sql;
    bool nummerUngueltig = false;
};
Listenabfrage listenabfrage(int auswahl, const QString& nummer, const QString& name,
                            const QString& sortierspalte);

// Replaces the points of the curve by these, in the caller's transaction. Raises Fehler.
void punkteSchreiben(int lnummer, const Punkte& punkte);

// Saves the curve row and rewrites its points as a whole; lnummer names the row to update, none
// adds a row. Returns the curve's key. Raises Fehler (3022 when the number exists).
int speichern(const Kurvensatz& kurve, const Punkte& punkte, std::optional<int> lnummer);

// Whether a curve has weighings computed with it.
bool hatWiegungen(int lnummer);

// Recomputes the dry matter of every weighing of the curve from its reading, with the figures that
// follow from it, in one transaction, with four decimals. A weighing without a reading (empty or 0)
// keeps its values. Returns the number of weighings written. Raises Fehler.
int wiegungenneuberechnen(int lnummer);

// Whether the settings row or a weighing uses the curve: such a curve cannot be deleted.
bool inVerwendung(int lnummer);
// Deletes the curve and its points in one transaction. Raises Fehler.
void loeschen(int lnummer);

// The number proposed for a new curve, from every row of Kalibrierung in kelon.mdb: the highest
// plus 1, "1" for none, and "0" past 998.
QString neuenummer();

} // namespace kalibrierungen
