#pragma once

#include <optional>

class Waagenart;

// How a control of the main window is enabled in edit mode; in the weighing modes every one is
// disabled, so that nothing changes the list or the records while vehicles are weighed.
enum class Bearbeitungsregel {
    frei,
    eigeneDatenbank, // only with the program's own database
    nichtVerknuepft, // not with the linked database
    kalibrierung,    // not with the linked database, else when a moisture meter is set up
    gesperrt,        // never
    waagenart        // the zero button: by the kind of scale
};

// Whether a control under the rule is enabled; empty when it is left as it is. The zero button's
// rule asks the kind of scale, and is left as it is without one.
std::optional<bool> freigabe(Bearbeitungsregel regel, bool bearbeiten,
                             const Waagenart* waage = nullptr);
