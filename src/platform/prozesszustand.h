#pragma once

#include <functional>

// The program's process-wide state (shared values, hooks, windows and services made on first
// use) returns to how a fresh process starts through here. Each piece registers once how it
// returns there, beside its definition; a second run of the program's parts in the same process
// (the tests run many in one) starts from a clean state.
namespace prozesszustand {

// Registers a return to the start; returns true, so that it can initialise a static where the
// state is defined (at program start for a shared value, at first use for an instance).
bool anmelden(std::function<void()> zuruecksetzen);

// Returns every registered piece to the start, the last registered first: an instance made on
// first use ends before the values and instances it was made from.
void zuruecksetzen();

} // namespace prozesszustand
