/*
 * Counts the paints on this thread, remembers the keys already told, and queues calls into the
 * application's event loop.
 */
#include "platform/malschutz.h"

#include <QCoreApplication>
#include <QSet>

namespace malschutz {

namespace {
// A count, since paints can nest: with two Malen alive, the inner one's end leaves 1 and malt()
// stays true.
thread_local int tiefe = 0;

QSet<QString>& erzaehlt() {
    static QSet<QString> schluessel;
    return schluessel;
}
} // namespace

Malen::Malen() {
    ++tiefe;
}

Malen::~Malen() {
    --tiefe;
}

bool malt() {
    return tiefe > 0;
}

bool erstmals(const QString& schluessel) {
    if (erzaehlt().contains(schluessel)) return false;
    erzaehlt().insert(schluessel);
    return true;
}

void nachher(std::function<void()> zeigen) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(zeigen),
                              Qt::QueuedConnection);
}

} // namespace malschutz
