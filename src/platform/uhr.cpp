#include "platform/uhr.h"
#include "platform/ereignis.h"

#include "platform/prozesszustand.h"
#include "platform/weckruf.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <future>
#include <memory>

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

// Work of uhr::nebenher whose `fertig` has not run yet. It ends on the window's thread.
struct Nebenarbeit {
    std::shared_future<void> erledigt;
    QPointer<QObject> kontext;
    std::function<void()> fertig;
    // Tells the window's thread that the work is over. Ended later: its own call may end the
    // entry.
    QPointer<Weckruf> weckruf;
    ~Nebenarbeit() {
        if (weckruf) weckruf->deleteLater();
    }
};

QList<std::shared_ptr<Nebenarbeit>>& nebenarbeiten() {
    static QList<std::shared_ptr<Nebenarbeit>> offen;
    return offen;
}

void abschliessen(const std::shared_ptr<Nebenarbeit>& arbeit) {
    if (!nebenarbeiten().removeOne(arbeit)) return;
    if (arbeit->kontext) ereignisAusfuehren(std::exchange(arbeit->fertig, {}));
}

// On the virtual clock the work beside the window is done before the clock moves on.
void nebenarbeitenAbwarten() {
    while (!nebenarbeiten().isEmpty()) {
        const std::shared_ptr<Nebenarbeit> arbeit = nebenarbeiten().first();
        arbeit->erledigt.wait();
        abschliessen(arbeit);
    }
}

// A test's reset lets no work of the case before run on: it waits for it and drops what follows.
const bool nebenarbeitenZuruecksetzbar = prozesszustand::anmelden([] {
    for (const auto& arbeit : std::exchange(nebenarbeiten(), {}))
        arbeit->erledigt.wait();
});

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
    nebenarbeitenAbwarten();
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
                         ereignisAusfuehren(arbeit);
                     });
}

void nebenher(QObject* kontext, std::function<void()> arbeit, std::function<void()> fertig) {
    auto eintrag = std::make_shared<Nebenarbeit>();
    eintrag->kontext = kontext;
    eintrag->fertig = std::move(fertig);
    // The call holds the entry weakly: the entry holds the call and the thread's result.
    const std::weak_ptr<Nebenarbeit> schwach = eintrag;
    auto* weckruf = new Weckruf(
        [schwach] {
            if (const auto e = schwach.lock()) abschliessen(e);
        },
        qApp);
    eintrag->weckruf = weckruf;
    // The entry and its call outlive the thread: they end on this thread once the call came or
    // the thread was waited for.
    eintrag->erledigt = std::async(std::launch::async, [weckruf, arbeit = std::move(arbeit)] {
                            arbeit();
                            weckruf->wecken();
                        }).share();
    nebenarbeiten().append(eintrag);
}

void pause(qint64 millisekunden) {
    QThread::msleep(millisekunden);
    if (istVirtuell()) virtuell().vergangen += millisekunden;
}

void aussichtslosePause(qint64 millisekunden) {
    if (istVirtuell())
        virtuell().vergangen += millisekunden;
    else
        QThread::msleep(millisekunden);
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
