#pragma once

#include <QString>
#include <QStringList>

// The camera pictures of a weighing are files in the picture folder named by the weighing
// number, the picture's running number as three digits and ".bmp". Numbers up to 99,999 are
// padded to five digits (weighing 42, picture 7: 00042007.bmp); larger numbers are written
// whole (123456007.bmp), so that no weighing takes another's names.

// The name of picture laufnummer (its last three digits) of the weighing.
QString bildname(qint32 wiegungnummer, int laufnummer);

// The names of the weighing's own pictures in the folder, by running number: only names made of
// its number, three digits and ".bmp" (any letter case).
QStringList bilderderwiegung(const QString& ordner, qint32 wiegungnummer);

// Deletes every picture of the weighing from the folder; a file that cannot be deleted stays.
void bilderloeschen(const QString& ordner, qint32 wiegungnummer);
