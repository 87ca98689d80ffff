#pragma once

#include <QString>

// Lays out a program folder for a benchmark in `ordner`: the built templates, the language file
// and kelon.mdb made from its template and upgraded; the program's paths point at it, it starts
// without devices and message boxes take their first button.
void benchordnerAnlegen(const QString& ordner);
