#pragma once

#include "platform/fehler.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Makes the folder of an output file and opens the file for writing once, so that a failure is
// known with its cause before anything is drawn into the file. Returns the system's error
// (Fehler::ausSystem), which the window says in the operator's language; nothing when the file
// can be written.
std::optional<Fehler> ausgabedateiVorbereiten(const QString& datei);

// Writes `inhalt` as the whole file by the system's own calls, whose answer tells whose matter a
// refusal is (a privileged user's test of the rights says nothing). The system's error, 0 when
// the file is written; `geoeffnet` false when the file would not even open.
struct Schreibergebnis {
    int systemfehler = 0;
    bool geoeffnet = true;
};
Schreibergebnis ganzSchreiben(const QString& datei, const QByteArray& inhalt);

// Writes `inhalt` beside `datei` and renames it over it once it is on the disk, so that a failed
// write leaves the old file whole. The system's error, 0 when the file is replaced.
int ersetzendSchreiben(const QString& datei, const QByteArray& inhalt);
