#pragma once

#include <QString>

// Stand-ins for the procedures of other parts of the program that the weighing sequences and
// the mode switch call, until those parts are in place. Each does the least its callers rely on;
// the part's own procedure replaces it.
namespace nachbarhaken {

// Radio remote: no transmitter number or key entry to clear yet.
void funkempfangZuruecksetzen();

} // namespace nachbarhaken
