#pragma once

#include <QString>

// Makes the folder of an output file and opens the file for writing once, so that a failure is
// known with its cause before anything is drawn into the file. Returns the cause in the system's
// words (for example "Permission denied"), empty when the file can be written.
QString ausgabedateiVorbereiten(const QString& datei);
