#pragma once

#include <QString>

class Fehler;

// The cause of an error as a message says it after its number: a serial port's cause (Portfehler)
// in the user's language from the text table, the port and its device path named; any other
// error's own description.
QString fehlerursache(const Fehler& fehler);
