#pragma once

#include <QVariantList>

struct sqlite3_stmt;

// Binds the values to the statement's parameters in their order, each by its type (Null, an
// integer, a real, bytes, else text); an SQLite result code.
int werteBinden(sqlite3_stmt* anweisung, const QVariantList& werte);
