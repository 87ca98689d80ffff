#include "schema/schritte.h"

// Steps 0 to 3: the sample time of a measuring point, the speed of an axle, the second
// averaging count and the distance of the light barriers.
namespace aktualisierung {

void schritt0() {
    Schema db = datenbankOeffnen();
    // The points are the largest table: their new columns read 0 without a rewrite.
    db.feldAnhaengen(QStringLiteral("Messwerte"), longfeld(QStringLiteral("Zeit")), 0);
}

void schritt1() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Gewichte"), currencyfeld(QStringLiteral("Geschwindigkeit")));
    fuellen(QStringLiteral("Gewichte"), {{QStringLiteral("Geschwindigkeit"), 0}});
}

void schritt2() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Einstellungen"), integerfeld(QStringLiteral("Mittelna")));
    einstellungszeileFuellen({{QStringLiteral("Mittelna"), 10}});
}

void schritt3() {
    Schema db = datenbankOeffnen();
    db.feldAnhaengen(QStringLiteral("Einstellungen"), integerfeld(QStringLiteral("Abstand")));
    einstellungszeileFuellen({{QStringLiteral("Abstand"), 960}});
}

} // namespace aktualisierung
