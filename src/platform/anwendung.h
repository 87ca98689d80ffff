#pragma once

#include <QString>

// The application object: title, version and the folder of the program file.
namespace anwendung {

inline const QString titel = QStringLiteral("Quolva-Dazuzorevazor");
constexpr int hauptversion = 2016;
constexpr int nebenversion = 0;
constexpr int revision = 1;

// The folder of the program file; tests set it to a temporary folder of their own.
QString programmordner();
void setProgrammordner(const QString& ordner);

// The command line the program was started with, without the program's name: its arguments
// joined by blanks. Tests set a command line of their own.
QString befehlszeile();
void setBefehlszeile(const QString& zeile);

// Joins a folder and a file name with the platform's separator.
QString pfad(const QString& ordner, const QString& datei);

// The exit code of every early stop, whatever stopped the start.
constexpr int abbruchcode = 1;

// One program per program folder: a second would weigh into the same files and fight over the
// devices. Takes the lock file kelon.lck of the program folder, which goes when the program
// ends, also at once (sofortBeenden); a killed program's lock is taken over. False when another
// running program holds it: `prozess` is then that program's process.
bool programmordnerSperren(qint64& prozess);

// Ends the process at once, without any window's close handling.
[[noreturn]] void sofortBeenden(int code = abbruchcode);
// Tests replace the process exit by a throw of this type, so that an early stop can be observed.
struct ProgrammEnde {
    int code;
};
void setBeendenWirftAusnahme(bool wirft);

} // namespace anwendung
