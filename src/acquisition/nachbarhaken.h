#pragma once

#include "platform/currency.h"

#include <QString>
#include <QtGlobal>

class Haupt;

// Stand-ins for the procedures of other parts of the program that the weighing sequences call,
// until those parts are in place. Each does the least the sequences need of it, so that a
// weighing lands in the database; the part's own procedure replaces it.
namespace nachbarhaken {

// Weighing records: adds the Wiegungen row of the weighing under way (number, date, time, zero
// totals); like the real one it reports nothing.
void wiegungdatensatzanlegen(Haupt& h);

// Axle evaluation, on the current row of the axle view datgewichte: every point of a dynamic
// axle counts; the axle weight is the mean of the counted points, an axle of the evaluation
// loop with fewer than 5 points is deleted, the total and the direction are stored; every axle
// passes.
void punkteberechnen(Haupt& h, qint32 achse, short messverfahren, short messverfahrenalt);
void gewichtberechnen(Haupt& h, qint32 achse, const QString& anmerkung, short richtung,
                      short messverfahrenalt, short laufendeachsenummer);
void AnzeigeDiagramm(Haupt& h);

// Main window: the weighings list in the order sortierung, without filters; the editor, the
// filters and the picture scroll bar do nothing yet.
void anzeigewiegungen(Haupt& h);
// Stores the list's sort order under the grid's name (section "Grd_Sortierung").
void sortierungspeichern(const QString& schluessel, const QString& wert);
void ladenwiegungen(Haupt& h);
void filteralle(Haupt& h);
void hsb1_Change(Haupt& h);
// Camera: counts the picture of the weighing without taking one.
void timerkamera_Timer(Haupt& h);

// Presets and radio remote: nothing to show and no transmitter to log out yet.
void voreinstellungenanzeigen(Haupt& h);
void voreinstellungenfunklöschen(Haupt& h);
void funkempfangZuruecksetzen(Haupt& h);

// Moisture: no calibration curve yet, so no moisture.
Currency BerechnenFM(Currency kalibrierung, Currency messwert, Currency temperatur);

// Measuring protocol: nothing printed yet.
void berechnenprotokoll(short exportieren);

} // namespace nachbarhaken
