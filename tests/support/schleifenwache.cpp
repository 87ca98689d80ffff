#include "support/schleifenwache.h"

#include "widgets/meldungen.h"

#include <QAbstractEventDispatcher>
#include <QMetaEnum>
#include <QThread>

namespace {

struct Zustellung {
    const char* klasse;
    QString name;
    QEvent::Type art;
};

QList<Zustellung> zustellungen; // the events being delivered, outermost first
QStringList gefunden;

QString beschreibung(const Zustellung& z) {
    const char* art = QMetaEnum::fromType<QEvent::Type>().valueToKey(z.art);
    return QStringLiteral("%1 to %2 \"%3\"")
        .arg(QString::fromLatin1(art ? art : "event"), QString::fromLatin1(z.klasse), z.name);
}

// The dispatcher wakes for every processEvents and every turn of an exec() loop.
void schleifeBeginnt() {
    if (zustellungen.isEmpty() || meldung::modaltiefe() > 0) return;
    // A loop wakes many times in one handler: it is one finding.
    const QString fund = beschreibung(zustellungen.first());
    if (gefunden.isEmpty() || gefunden.last() != fund) gefunden << fund;
}

} // namespace

bool Testanwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    // Only the window's thread is watched: a port's reading thread runs an event loop of its own.
    if (QThread::currentThread() != thread())
        return Programmanwendung::notify(empfaenger, ereignis);
    zustellungen.append(
        {empfaenger->metaObject()->className(), empfaenger->objectName(), ereignis->type()});
    struct Zurueck {
        ~Zurueck() { zustellungen.removeLast(); }
    } zurueck;
    return Programmanwendung::notify(empfaenger, ereignis);
}

namespace schleifenwache {

void starten() {
    gefunden.clear();
    static const bool verbunden = [] {
        QAbstractEventDispatcher* verteiler = QAbstractEventDispatcher::instance();
        QObject::connect(verteiler, &QAbstractEventDispatcher::awake, schleifeBeginnt);
        QObject::connect(verteiler, &QAbstractEventDispatcher::aboutToBlock, schleifeBeginnt);
        return true;
    }();
    Q_UNUSED(verbunden);
}

QStringList funde() {
    return gefunden;
}

} // namespace schleifenwache
