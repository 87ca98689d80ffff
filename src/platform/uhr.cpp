#include "platform/uhr.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

namespace {
struct VirtuelleUhr {
    bool aktiv = false;
    QDateTime start;
    qint64 vergangen = 0;                 // milliseconds since start
    QList<QPointer<Zeitgeber>> zeitgeber; // in creation order
};

VirtuelleUhr& virtuell() {
    static VirtuelleUhr uhr;
    return uhr;
}

// The next timer due at or before the given moment; the earliest wins, then the oldest.
Zeitgeber* naechsterFaelliger(qint64 bis) {
    Zeitgeber* naechster = nullptr;
    for (const QPointer<Zeitgeber>& z : virtuell().zeitgeber) {
        if (!z || z->faelligUm() < 0 || z->faelligUm() > bis) continue;
        if (!naechster || z->faelligUm() < naechster->faelligUm()) naechster = z;
    }
    return naechster;
}
} // namespace

namespace uhr {

QDateTime jetzt() {
    const VirtuelleUhr& v = virtuell();
    return v.aktiv ? v.start.addMSecs(v.vergangen) : QDateTime::currentDateTime();
}

float sekundenSeitMitternacht() {
    return float(jetzt().time().msecsSinceStartOfDay()) / 1000.0f;
}

void virtuellStarten(const QDateTime& start) {
    VirtuelleUhr& v = virtuell();
    v.aktiv = true;
    v.start = start;
    v.vergangen = 0;
}

bool istVirtuell() {
    return virtuell().aktiv;
}

void vorstellen(qint64 millisekunden) {
    VirtuelleUhr& v = virtuell();
    const qint64 ziel = v.vergangen + millisekunden;
    while (Zeitgeber* z = naechsterFaelliger(ziel)) {
        v.vergangen = std::max(v.vergangen, z->faelligUm());
        z->virtuellAusloesen();
    }
    v.vergangen = std::max(v.vergangen, ziel);
}

qint64 virtuellVergangen() {
    return virtuell().vergangen;
}

QList<Zeitgeber*> zeitgeber() {
    QList<Zeitgeber*> alle;
    for (const QPointer<Zeitgeber>& z : std::as_const(virtuell().zeitgeber))
        if (z) alle << z;
    return alle;
}

void nachrichtenVerarbeiten() {
    QCoreApplication::processEvents();
    if (istVirtuell()) vorstellen(virtuellerSchritt);
}

void einmal(QObject* kontext, qint64 millisekunden, std::function<void()> arbeit) {
    auto* zeitgeber = new Zeitgeber(kontext);
    // An interval of 0 never fires: the shortest wait is one millisecond.
    zeitgeber->setInterval(int(std::max<qint64>(millisekunden, 1)));
    QObject::connect(zeitgeber, &Zeitgeber::timer, zeitgeber,
                     [zeitgeber, arbeit = std::move(arbeit)] {
                         zeitgeber->setEnabled(false);
                         zeitgeber->deleteLater();
                         arbeit();
                     });
}

void pause(qint64 millisekunden) {
    QThread::msleep(millisekunden);
    if (istVirtuell()) virtuell().vergangen += millisekunden;
}

} // namespace uhr

Zeitgeber::Zeitgeber(QObject* parent) : QObject(parent) {
    virtuell().zeitgeber.append(this);
}

Zeitgeber::~Zeitgeber() {
    virtuell().zeitgeber.removeAll(this);
}

void Zeitgeber::setEnabled(bool enabled) {
    m_enabled = enabled;
    neuStarten();
}

void Zeitgeber::setInterval(int millisekunden) {
    m_interval = millisekunden;
    neuStarten();
}

void Zeitgeber::neuStarten() {
    const bool laeuft = m_enabled && m_interval > 0;
    if (uhr::istVirtuell()) {
        m_faellig = laeuft ? uhr::virtuellVergangen() + m_interval : -1;
        return;
    }
    if (!m_qtimer) {
        m_qtimer = new QTimer(this);
        connect(m_qtimer, &QTimer::timeout, this, &Zeitgeber::timer);
    }
    m_qtimer->stop();
    if (laeuft) m_qtimer->start(m_interval);
}

void Zeitgeber::virtuellAusloesen() {
    // As a real timer after a busy spell (a pause): intervals already passed are not made up.
    m_faellig = std::max(m_faellig, uhr::virtuellVergangen()) + m_interval;
    // Delivered as an event, as a real timer's expiry is, so that what watches the deliveries
    // sees this one too.
    QTimerEvent ereignis(0);
    QCoreApplication::sendEvent(this, &ereignis);
}

void Zeitgeber::timerEvent(QTimerEvent*) {
    emit timer();
}

#include "moc_uhr.cpp"
