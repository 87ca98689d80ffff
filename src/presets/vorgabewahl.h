#pragma once

#include <QColor>
#include <QString>
#include <optional>

struct Funkvorgabe;

// Which value the next weighing takes for one lookup field of the main window, and where it
// comes from: the logged-in transmitter, the settings row or, with no preset, the first record
// of the table (linked: the default row). The main window shows the value in the source's colour.
namespace vorgabewahl {

enum class Quelle { Funk, Einstellung, Keine };

struct Wahl {
    int schluessel = 0;
    Quelle quelle = Quelle::Keine;
};

// Light blue for the transmitter, light cyan for the settings, light yellow for none.
QColor farbe(Quelle quelle);

// A transmitter preset counts when it differs from the first record; a settings preset when it
// is neither 0 nor the first record (an empty column never counts).
Wahl feld(int funk, int erster, std::optional<int> einstellung);

// Linked article and address without a transmitter preset: the settings row's key when a row of
// the linked database holds it, else the default row. It counts as no preset when the settings
// row names the default row or nothing.
Wahl verknuepft(std::optional<int> einstellung, int standard, bool einstellungGefunden);

// The tare flag: a transmitter can switch it on, never off; otherwise the settings row's flag,
// which counts as no preset while it is 0.
struct Leergewicht {
    short wert = 0;
    Quelle quelle = Quelle::Keine;
};
Leergewicht leergewicht(short funk, std::optional<short> einstellung);

// The transmitter panel's caption: the transmitter and its key, or the number typed so far while
// a keypad entry runs; none while no transmitter is logged in.
std::optional<QString> funkpanel(const Funkvorgabe& funk);

} // namespace vorgabewahl
