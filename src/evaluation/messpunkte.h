#pragma once

#include <QString>

class Datenansicht;
class Datensatzgruppe;

// The measuring points of an axle: table Messwerte, or MesswerteWaage in the linked database.
QString messwertetabelle();

// The query of the points of an axle in recording order. It begins with the given verb ("Select",
// "select"); a condition joins the axle's key with "and".
QString messpunkteAbfrage(const QString& verb, int gewichtlnummer, const QString& bedingung = {});
// Points the view at messpunkteAbfrage() and re-reads it.
void messpunkteAbfragen(Datenansicht* ansicht, const QString& verb, int gewichtlnummer,
                        const QString& bedingung = {});

// Whether a light barrier was interrupted at the current point (l1 or l2 is 1).
bool abgedeckt(const Datensatzgruppe& punkt);
