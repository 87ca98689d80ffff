#pragma once

#include "schema/schrittoperationen.h"

#include <QString>
#include <array>

// The version steps of the main database: step N turns a database of version N into one of
// version N+1. A step changes the schema and the rows; storing the version, the transaction
// around the step and the release of the views afterwards are left to the upgrade.
namespace aktualisierung {

struct Schritt {
    void (*ausfuehren)();
    Freigabe freigabe;
    // Relations rebuild their foreign table, which needs the foreign-key checks off meanwhile.
    bool legtBeziehungenAn;
};

constexpr short aktuelleVersion = 34;
extern const std::array<Schritt, aktuelleVersion> schritte;

// What step 4 stores as the ticket printer: the platform's default printer cut to 100
// characters and trimmed, or "-" (no printer) when there is none.
QString druckereintrag(const QString& standarddrucker);

void schritt0();
void schritt1();
void schritt2();
void schritt3();
void schritt4();
void schritt5();
void schritt6();
void schritt7();
void schritt8();
void schritt9();
void schritt10();
void schritt11();
void schritt12();
void schritt13();
void schritt14();
void schritt15();
void schritt16();
void schritt17();
void schritt18();
void schritt19();
void schritt20();
void schritt21();
void schritt22();
void schritt23();
void schritt24();
void schritt25();
void schritt26();
void schritt27();
void schritt28();
void schritt29();
void schritt30();
void schritt31();
void schritt32();
void schritt33();

} // namespace aktualisierung
