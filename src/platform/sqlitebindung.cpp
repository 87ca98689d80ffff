/*
 * Hands a row of values over to a prepared SQLite statement, one parameter for each value, and
 * gives back the first error met or SQLITE_OK.
 */
#include "platform/sqlitebindung.h"

#include <QByteArray>
#include <sqlite3.h>

int werteBinden(sqlite3_stmt* anweisung, const QVariantList& werte) {
    int code = SQLITE_OK;
    // SQLite numbers parameters from 1, so the value at index 0 goes to parameter 1; after a
    // failed bind the rest stay unbound.
    for (int i = 0; code == SQLITE_OK && i < werte.size(); ++i) {
        const QVariant& w = werte.at(i);
        // A typed variant that holds no value is bound as NULL too, whatever its type.
        switch (w.isNull() ? QMetaType::UnknownType : w.typeId()) {
        case QMetaType::UnknownType:
            code = sqlite3_bind_null(anweisung, i + 1);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Bool:
        case QMetaType::Short:
            code = sqlite3_bind_int64(anweisung, i + 1, w.toLongLong());
            break;
        case QMetaType::Double:
            code = sqlite3_bind_double(anweisung, i + 1, w.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = w.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, since b is gone at the end of this
            // block.
            code =
                sqlite3_bind_blob(anweisung, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = w.toString().toUtf8();
            code =
                sqlite3_bind_text(anweisung, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    return code;
}
