/*
 * Counts the application's events through a filter on qApp and one connection's statements through
 * SQLite's trace hook, so that a bench can run the event loop until it is idle and then read both.
 * Each counter hooks in when constructed and unhooks when destroyed, so a QApplication must exist
 * before the first.
 */
#include "fensterleerlauf.h"

#include "platform/datenbank.h"

#include <QCoreApplication>
#include <QEvent>
#include <sqlite3.h>

Ereigniszaehler::Ereigniszaehler() {
    qApp->installEventFilter(this);
}

Ereigniszaehler::~Ereigniszaehler() {
    qApp->removeEventFilter(this);
}

bool Ereigniszaehler::eventFilter(QObject*, QEvent* ereignis) {
    ++anzahl;
    if (ereignis->type() == QEvent::Paint) ++gemalt;
    return false;
}

void leerlaufen(const Ereigniszaehler& ereignisse) {
    // The count starts at 0, so -1 makes sure of at least one round.
    for (long vorher = -1; vorher != ereignisse.anzahl;) {
        vorher = ereignisse.anzahl;
        QCoreApplication::processEvents();
    }
}

Anweisungszaehler::Anweisungszaehler(const QString& datei) : m_handle(db::handle(datei)) {
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE,
                     &Anweisungszaehler::verfolgen, this);
}

Anweisungszaehler::~Anweisungszaehler() {
    sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

void Anweisungszaehler::zuruecksetzen() {
    texte.clear();
    beendet.clear();
    nanosekunden = 0;
}

int Anweisungszaehler::verfolgen(unsigned art, void* kontext, void* anweisung, void* dauer) {
    auto* zaehler = static_cast<Anweisungszaehler*>(kontext);
    char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(anweisung));
    // Only the end of a statement carries a duration, in nanoseconds; its start goes to texte.
    if (art == SQLITE_TRACE_PROFILE) {
        const qint64 ns = *static_cast<sqlite3_int64*>(dauer);
        zaehler->nanosekunden += ns;
        zaehler->beendet.append({QString::fromUtf8(text), ns});
    } else {
        zaehler->texte << QString::fromUtf8(text);
    }
    // The expanded text belongs to the caller, once for each callback.
    sqlite3_free(text);
    return 0;
}
