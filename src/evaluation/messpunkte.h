#pragma once

#include <QString>

class Datenansicht;
class Datensatzgruppe;

// The measuring points of an axle: table Messwerte, or MesswerteWaage in the linked database.
QString messwertetabelle();

// Points the view at the points of an axle in recording order and re-reads it. The query begins
// with the given verb ("Select", "select"); a condition joins the axle's key with "and".
void messpunkteAbfragen(Datenansicht* ansicht, const QString& verb, int gewichtlnummer,
                        const QString& bedingung = {});

// Whether a light barrier was interrupted at the current point (l1 or l2 is 1).
bool abgedeckt(const Datensatzgruppe& punkt);
