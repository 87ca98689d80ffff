#pragma once

#include "acquisition/wiegeablauf.h"
#include "platform/currency.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Wiegeablauf;

// What the export file of a closed weighing holds.
struct Exportwiegung {
    qint32 nummer = 0;
    QString datum; // as stored: yyyymmdd
    QString zeit;  // as stored: hhmmss
    Currency gesamtgewicht;
    short richtung = 0;
    short ok = 0;
    int achsenanzahl = 0;         // the weighing's axle rows, counted up to 1000
    QList<Currency> achsgewichte; // in axle order, at most 999
};

// The file's name: the last eight digits of the zero-padded number and ".TXT".
QString exportdateiname(qint32 nummer);

// Whether the folder Exporte of the program folder holds the export file of that number.
bool exportdateiVorhanden(qint32 nummer);

// The file's lines, each ended by CR LF, in the Windows code page; art is "dynamisch",
// "statisch" or "manuell".
QByteArray exportdateiinhalt(const Exportwiegung& wiegung, const QString& art);

// Writes the export file of the weighing just closed into the folder Exporte of the program
// folder (created when missing), logs it and hands it to the outside program, the command of
// "VenTech" in the [Programs] section of kelon.ini (VenTech.exe in the program folder when
// there is none). A file that could not be written, or whose weighing could not be read for it,
// is told by its name and neither logged as exported nor handed on; nothing of it is thrown.
void exportdateiSchreiben(Wiegeablauf& a, wiegeablauf::Wiegeart art);
