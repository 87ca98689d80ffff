#pragma once

#include <functional>

// The radio login lives above the scale link. The weighing logs a transmitter out at its first
// axle through this hook, which the program's start sets; unset, there is no one to log out.
namespace funkabmeldung {

void setzen(std::function<void()> abmeldung);
void abmelden();

} // namespace funkabmeldung
