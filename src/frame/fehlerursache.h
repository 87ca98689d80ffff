#pragma once

#include <QString>

class Fehler;

// The cause of an error of the lower layer as a message box says it, in the user's language from
// the text table: a serial port's cause (Portfehler) with the port and its device path (form
// "Schnittstelle", control "ursache"); otherwise (form "Fehler") the text of its number, or of the
// cause the lower layer worded itself (ursachen) with its values. A file named before the cause
// stays in front of it; a database file's finding (damage, or a check that could not read the
// file) is said as befundtext says it; any other words of the engine or the system are only quoted
// after the cause. A description that the lower layer did not make (a sentence of the program's
// own, in the user's language already) is kept as it is. German where the text table has none.
QString fehlerursache(const Fehler& fehler);
QString fehlerursache(int nummer, const QString& beschreibung);

// The box of an error that ended a handler or the start ("Laufzeitfehler '3211':" and its cause),
// and of an exception of another kind by its cause, in the user's language: the frame hands both
// to the platform's event wrapper.
QString laufzeitfehlertext(const Fehler& fehler);
QString unerwartetertext(const QString& ursache);
