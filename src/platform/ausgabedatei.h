#pragma once

#include "platform/fehler.h"

#include <QString>
#include <optional>

// Makes the folder of an output file and opens the file for writing once, so that a failure is
// known with its cause before anything is drawn into the file. Returns the system's error
// (Fehler::ausSystem), which the window says in the operator's language; nothing when the file
// can be written.
std::optional<Fehler> ausgabedateiVorbereiten(const QString& datei);
