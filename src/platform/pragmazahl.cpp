/*
 * Runs one statement and reads the first column of its first row.
 */
#include "platform/pragmazahl.h"

#include <sqlite3.h>

qint64 pragmaZahl(sqlite3* verbindung, const char* pragma) {
    sqlite3_stmt* anweisung = nullptr;
    qint64 zahl = -1;
    if (sqlite3_prepare_v2(verbindung, pragma, -1, &anweisung, nullptr) == SQLITE_OK &&
        sqlite3_step(anweisung) == SQLITE_ROW)
        zahl = sqlite3_column_int64(anweisung, 0);
    // Also reached after a failed prepare, where the handle is null and this does nothing.
    sqlite3_finalize(anweisung);
    return zahl;
}
