/*
 * Hangs an SQLite trace callback on the file's connection for the object's lifetime and collects
 * each statement as it starts. A connection holds one such callback, so a second object on the
 * same file takes over from the first.
 */
#include "support/anweisungsmitschrift.h"

#include "platform/datenbank.h"

#include <QRegularExpression>
#include <sqlite3.h>

Anweisungsmitschrift::Anweisungsmitschrift(const QString& datei) : m_handle(db::handle(datei)) {
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &Anweisungsmitschrift::mitschreiben, this);
}

Anweisungsmitschrift::~Anweisungsmitschrift() {
    // Without this the connection would go on calling mitschreiben with a destroyed object.
    sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

QStringList Anweisungsmitschrift::zaehlungen() const {
    static const QRegularExpression zaehlung(QStringLiteral("\\b(count|total)\\("),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression grenze(QStringLiteral("\\bLIMIT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList gefunden;
    for (const QString& anweisung : m_anweisungen)
        if (anweisung.contains(zaehlung) && !anweisung.contains(grenze)) gefunden << anweisung;
    return gefunden;
}

int Anweisungsmitschrift::mitschreiben(unsigned, void* kontext, void* anweisung, void*) {
    // The expanded text, with bound values filled in, is SQLite's memory and must go back through
    // sqlite3_free.
    char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(anweisung));
    static_cast<Anweisungsmitschrift*>(kontext)->m_anweisungen << QString::fromUtf8(text);
    sqlite3_free(text);
    return 0;
}
