/*
 * Reads typed master-data text as numbers and judges numbers, names and field values, with a limit
 * and a display format for each kind of field.
 */
#include "masterdata/feldpruefung.h"

#include "platform/werte.h"

#include <limits>

int nummerwert(const QString& text) {
    const double wert = Val(text.trimmed());
    // Clamped so that an absurd input still reads as too large, never as a wrapped number.
    if (wert >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    // Casting a double outside int's range is undefined, so both ends return before the cast,
    // which cuts decimals: 12.7 gives 12.
    if (wert <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(wert);
}

Nummerpruefung nummerPruefen(const QString& text, int altnummer, bool blaettern) {
    const double wert = Val(text);
    // Size comes first: 1000 gives ZuGross even where the next line would also match.
    if (wert > 999) return Nummerpruefung::ZuGross;
    if (wert != 0 && altnummer == 0 && blaettern) return Nummerpruefung::NullnummerBleibt;
    return Nummerpruefung::Gueltig;
}

bool bezeichnungGueltig(const QString& text) {
    const QString getrimmt = text.trimmed();
    if (getrimmt.isEmpty()) return false;
    // Refuses names starting with a number: "12 Kies" reads as 12.
    return Val((getrimmt + QStringLiteral("   ")).left(3)) == 0;
}

// Keep in step with the digits feldformat shows.
double feldmaximum(Feldart art) {
    switch (art) {
    case Feldart::Nummer:
        return 999;
    case Feldart::Gewicht:
        return 999999;
    default:
        return 999999.99;
    }
}

QString feldformat(Feldart art) {
    switch (art) {
    case Feldart::Nummer:
        return QStringLiteral("##0");
    case Feldart::Gewicht:
        return QStringLiteral("###,##0");
    default:
        return QStringLiteral("###,##0.00");
    }
}

bool bereichGueltig(const QString& text, Feldart art) {
    const std::optional<double> wert = zahlLesen(text, stammzahlart);
    // Unreadable text stops at the empty optional; both limits are allowed, so 999 passes as
    // Nummer.
    return wert && *wert >= 0 && *wert <= feldmaximum(art);
}
