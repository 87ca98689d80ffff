#pragma once

#include <QStringView>

struct sqlite3;

// Text comparison as the old database engine did it: without regard to case, for every Unicode
// letter (umlauts included). Every connection gets it as its NOCASE collation and its LIKE.
namespace textvergleich {

// Orders two texts without regard to case: below, at or above 0.
int vergleichen(QStringView a, QStringView b);
// LIKE without regard to case: % matches any run of characters, _ exactly one; the escape
// character (none when 0) makes the character after it match itself.
bool like(QStringView text, QStringView muster, char32_t escape = 0);
// Replaces the connection's NOCASE collation and its like() function; an SQLite result code.
int registrieren(sqlite3* verbindung);

} // namespace textvergleich
