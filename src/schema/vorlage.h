#pragma once

#include <QString>

// The empty template kelon.neu of the main database at version 0: the nine base tables with
// their keys and indexes, the settings row and a built-in row in each master table. Replaces
// an existing file.
void vorlageErzeugen(const QString& datei);

// The template kelon1.exe of the event log with its empty table Protokoll. Replaces an
// existing file.
void protokollvorlageErzeugen(const QString& datei);
