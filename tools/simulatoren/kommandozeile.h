#pragma once

#include "simulatoren/geraet.h"

#include <QString>
#include <memory>

class QCommandLineParser;

// kelon-sim's command line: the options with their help, and the device they describe, so that
// tests build their devices from the same options as a trial.
namespace kommandozeile {

void optionenAnlegen(QCommandLineParser& p);
// The device named by the first positional argument, with its options; null for an unknown
// device or an option that cannot be read, with the reason in fehler.
std::unique_ptr<Geraet> geraet(const QCommandLineParser& p, QString& fehler);
// The device's own baud rate: the electronics 57600, the radio receiver 19200, the others 9600.
int eigeneBaud(const QString& art);

} // namespace kommandozeile
