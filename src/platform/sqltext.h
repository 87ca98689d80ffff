#pragma once

#include <QString>

// The SQL that the program writes is Jet SQL: names in [brackets], text in 'single' or "double"
// quotes, LIKE patterns with * and ?. jetNachSqlite turns it into SQLite SQL in one place.

// The one way user text enters SQL when it cannot be bound: as a quoted literal.
// sqlText("O'Brien") gives 'O''Brien'.
QString sqlText(const QString& text);
// A table or column name as an SQLite identifier: sqlName("Schläge") gives "Schläge" in double
// quotes, a double quote inside it doubled.
QString sqlName(const QString& name);
// A Jet LIKE pattern that matches the text literally: its wildcards * ? # and the bracket are
// enclosed in brackets. "Müller*" LIKE-searches names beginning with "Müller":
// "name LIKE " + sqlText(likeLiteral(eingabe) + "*").
QString likeLiteral(const QString& text);

// Translates Jet SQL into SQLite SQL:
// - [name] becomes "name"; text in double quotes becomes a 'single-quoted' literal;
// - in the literal after LIKE, * and ? become % and _, [c] stands for the character c, and
//   SQLite's own wildcards % and _ are escaped (ESCAPE '\' is added where needed); # stays a
//   plain character;
// - SELECT TOP n ... becomes SELECT ... LIMIT n (also in a parenthesised sub-query);
// - True and False become -1 and 0, & joining texts becomes ||;
// - #mm/dd/yyyy# and #mm/dd/yyyy hh:nn:ss# become 'yyyy-mm-dd' and 'yyyy-mm-dd hh:mm:ss';
// - inner joins nested in brackets are written flat (verbundebnen.h).
// Everything else, string literals included, stays as it is.
QString jetNachSqlite(const QString& sql);
