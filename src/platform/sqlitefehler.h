#pragma once

#include <QString>
#include <optional>

class Fehler;

// What an error of the database engine keeps of the engine's own message.
namespace sqlitefehler {

// Whether an error of this number raised by the engine has the engine's message as its
// description (a failure without a number of its own, a table that is not there), instead of the
// old runtime's text of the number.
bool mitWortlautDerEngine(int nummer);

// The table that the engine did not find, for an error 3078 in the engine's words or in the row
// layer's, which name the file too (ursachen); nothing for any other.
std::optional<QString> fehlendeTabelle(const Fehler& fehler);

} // namespace sqlitefehler
