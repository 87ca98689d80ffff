/*
 * Picks a field's starting value together with its source, and gives each source its colour. Where
 * a transmitter is considered, its preset outranks the stored setting; the default is the last
 * resort.
 */
#include "presets/vorgabewahl.h"

#include "frame/funkvorgabe.h"

namespace vorgabewahl {

QColor farbe(Quelle quelle) {
    switch (quelle) {
    case Quelle::Funk:
        return {192, 192, 255};
    case Quelle::Einstellung:
        return {192, 255, 255};
    case Quelle::Keine:
        break;
    }
    return {255, 255, 192};
}

// With first record 1 and setting 5, transmitter key 3 gives 3 and key 1 gives 5; a setting of 0
// gives 1.
Wahl feld(int funk, int erster, std::optional<int> einstellung) {
    if (funk != erster) return {funk, Quelle::Funk};
    if (einstellung && *einstellung != erster && *einstellung != 0)
        return {*einstellung, Quelle::Einstellung};
    return {erster, Quelle::Keine};
}

Wahl verknuepft(std::optional<int> einstellung, int standard, bool einstellungGefunden) {
    // The source ignores whether the row was found: setting 7, default 2, not found gives 2 with
    // source Einstellung.
    const Quelle quelle =
        einstellung && *einstellung != standard ? Quelle::Einstellung : Quelle::Keine;
    return {einstellung && einstellungGefunden ? *einstellung : standard, quelle};
}

Leergewicht leergewicht(short funk, std::optional<short> einstellung) {
    // A transmitter's 0 does not switch off a stored flag: 0 with setting 1 gives 1.
    if (funk != 0) return {funk, Quelle::Funk};
    const short wert = einstellung.value_or(0);
    return {wert, wert == 0 ? Quelle::Keine : Quelle::Einstellung};
}

std::optional<QString> funkpanel(const Funkvorgabe& funk) {
    if (funk.sender == 0) return std::nullopt;
    return QStringLiteral(" Sender %1, %2%3")
        .arg(funk.sender)
        .arg(funk.eingabeschritt > 0 ? QStringLiteral("Nr: ") : QStringLiteral("Taste "))
        .arg(funk.taste);
}

} // namespace vorgabewahl
