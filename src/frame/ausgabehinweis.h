#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class Fehler;

// What printouts, exports and other writes of data tell about their output, so that none goes
// silently to a place the operator does not know of, nor fails unseen.

// The main window's info line, where a note about an output goes besides the event log; none
// while no main window is there.
void setAusgabezeile(std::function<void(const QString&)> zeile);

// A PDF written in place of a printer that is missing or failed: named in the info line and in
// the event log, without a box, because the protocol after each weighing must not wait.
void ersatzPdfMelden(const QString& datei);
// A file that was written but that no desktop program opened: a message names it.
void gespeichertMelden(const QString& datei);
// A workbook written with texts cut to what a cell holds: a message and the event log name the
// file and the cells, so that nothing says it was saved whole.
void gekuerztMelden(const QString& datei, const QStringList& zellen);
// A file that could not be written: a text, and a message, that name it and the cause; the
// system's error that kept it from being written (Fehler::ausSystem) is said in the operator's
// language.
QString schreibfehlertext(const QString& datei, const QString& ursache);
QString schreibfehlertext(const QString& datei, const Fehler& systemfehler);
void schreibfehlerMelden(const QString& datei, const QString& ursache);
void schreibfehlerMelden(const QString& datei, const Fehler& systemfehler);
// A write of data that failed while the program goes on: a box that waits for no answer names
// the file and the cause, one box per key (the file, or the folder of a series of files), so that
// a write that fails again shows no second box while the first stands; the event log keeps each
// failure; and the observers of the steps learn of it, so that a weighing's close-out that it
// belongs to is not Ok.
void schreibfehlerHinweisen(const QString& datei, const Fehler& fehler,
                            const QString& schluessel = {});
// A report sent to a printer that did not print it, with the cause where its error is known (a
// text printer's port).
void druckfehlerMelden(const QString& drucker, const std::exception_ptr& fehler = {});
// An outside program that could not be started: named in the info line and the event log, and
// in a message too when the operator started it with a button.
void programmfehlerMelden(const QString& befehl, bool mitMeldung);
// A button's outside program that kelon.ini does not name: a message says which key is missing.
void keinProgrammMelden(const QString& schluessel);
