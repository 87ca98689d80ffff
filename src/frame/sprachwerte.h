/*
 * Holds the run's language number, by which textzeile picks its column, and the message titles
 * that sprachvariablen fills.
 */
#pragma once

#include <QString>

// Language and message titles
struct Sprachwerte {
    short sprachnummer = 1;
    short entertaste = 0;
    QString titeleingabefehler;
    QString titelbedienungsfehler;
    QString titelsicherheitsabfrage;
    QString titelsicherheitsabfrage2;
    QString titelinformation;
    QString titelwarnung;
};
extern Sprachwerte sprache;
