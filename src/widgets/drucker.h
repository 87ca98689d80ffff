#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Seitenfolge;

// The machine's printers. Tests put named printers in place that write each job to a PDF file.
namespace drucker {

// Asks the printing system for its printers beside the window, at the start, so that the first
// preview or printout finds the answer waiting.
void vorausfragen();
// The installed printers and the test printers, by name.
QStringList namen();
bool vorhanden();
// The default printer's name, empty when there is none.
QString standard();

// Prints the pages on the named printer (the default printer for an empty name); false when the
// printer does not exist or the job fails. The progress hears of each page before it is printed
// and may end the job there (see Seitenfolge::ausgeben).
bool drucken(const Seitenfolge& seiten, const QString& name, const QString& titel,
             const std::function<bool(int seite)>& fortschritt = {});
// Where the named printer stands: its location, for a test printer its file.
QString ort(const QString& name);

// For tests: from now on the named printer exists and writes every job to the PDF file
// (replacing it); it becomes the default. Installed printers are no longer offered, so that no
// test depends on the machine; an empty list of test printers means none is installed.
void testdruckerSetzen(const QString& name, const QString& pdfdatei);
void keineDruckerSetzen();

} // namespace drucker
