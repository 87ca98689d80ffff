#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starts an outside program without waiting for it. The command is the program and its leading
// arguments, split into words as a shell splits them (quotes keep blanks); the further arguments
// follow it unchanged, so a path with blanks reaches the program whole. False when the program
// could not be started.
bool programmStarten(const QString& befehl, const QStringList& argumente = {});

// Opens a file with the program that the desktop associates with its kind (xdg-open), through
// programmStarten.
bool dateiAnzeigen(const QString& datei);

// What stands behind programmStarten. Tests put a starter of their own in place of the process
// start; an empty function brings it back.
using Programmstarter = std::function<bool(const QString& programm, const QStringList& argumente)>;
void setProgrammstarter(Programmstarter starter);
