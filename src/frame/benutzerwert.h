#pragma once

#include <QString>
#include <QVariant>

// A per-user value of the program that a window keeps for its next opening (a list's sort
// order): the window goes on without it, but a write that fails is told by the file's name and
// cause, one box per file while it stands, and the event log keeps it.
void benutzerwertSpeichern(const QString& abschnitt, const QString& schluessel,
                           const QVariant& wert);
