#pragma once

#include <QString>

// The one way user text enters SQL when it cannot be bound: as a quoted literal.
// sqlText("O'Brien") gives 'O''Brien'.
QString sqlText(const QString& text);
// A LIKE pattern that matches the text literally, wildcards escaped (used with ESCAPE '\').
QString likeLiteral(const QString& text);

// Translates the Jet SQL the program writes into SQLite SQL: [brackets] to "quotes", the *
// and ? wildcards inside LIKE patterns, TOP n, True/False, & for text joins, and "#date#".
QString jetNachSqlite(const QString& sql);
