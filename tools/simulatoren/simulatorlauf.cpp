/*
 * Runs a device on a pseudo-terminal, in the event loop or in a thread. In the event loop a
 * notifier leads input to eingangLesen and a timer leads beats to taktSenden, and only the beats
 * pass through a Leitung. In the thread, fadenlauf does both, and answers and beats share one
 * Leitung. Answers, beats and work from outside each take m_sperre before they touch the device.
 */
#include "simulatoren/simulatorlauf.h"

#include "platform/uhr.h"

#include <QSocketNotifier>
#include <chrono>

Simulatorlauf::Simulatorlauf(std::unique_ptr<Geraet> geraet, Art art)
    : m_geraet(std::move(geraet)) {
    if (art == Art::EigenerFaden) {
        m_faden = std::thread([this] { fadenlauf(); });
        return;
    }
    m_melder = new QSocketNotifier(m_pty.master(), QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &Simulatorlauf::eingangLesen);
    if (m_geraet->taktMs() > 0) {
        m_takt = new Zeitgeber(this);
        connect(m_takt, &Zeitgeber::timer, this, &Simulatorlauf::taktSenden);
        m_takt->setInterval(m_geraet->taktMs());
    }
}

Simulatorlauf::~Simulatorlauf() {
    // Takes no m_sperre: the thread holds it while it writes, so waiting for it here could wait on
    // the very write that needs room.
    m_beenden = true;
    // A program that has ended reads the line no more: the thread's write waits for room, which
    // it gets as what waits on the line is dropped.
    while (m_faden.joinable() && !m_fadenBeendet) {
        m_pty.wartendesVerwerfen();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_faden.joinable()) m_faden.join();
}

// The mutex is not recursive: the work must not call mitGeraet or taktSenden.
void Simulatorlauf::mitGeraet(const std::function<void(Geraet&)>& arbeit) {
    const std::lock_guard<std::mutex> sperre(m_sperre);
    arbeit(*m_geraet);
}

QByteArray Leitung::weiter(const QByteArray& neu, double sekunden) {
    if (m_baud == 0) return neu;
    m_wartend += neu;
    // At 9600 baud, 0.01 s earns 9.6 bytes: 9 go out and 0.6 stays for the next call. With nothing
    // waiting the credit falls to 0, so an idle line saves up no burst.
    m_guthaben = m_wartend.isEmpty() ? 0 : m_guthaben + sekunden * m_baud / 10.0;
    const qsizetype anzahl = std::min<qsizetype>(m_wartend.size(), qsizetype(m_guthaben));
    const QByteArray hinaus = m_wartend.left(anzahl);
    m_wartend.remove(0, anzahl);
    m_guthaben -= double(anzahl);
    return hinaus;
}

void Simulatorlauf::taktSenden() {
    const std::lock_guard<std::mutex> sperre(m_sperre);
    if (!m_leitung) m_leitung = std::make_unique<Leitung>(m_baud);
    const QByteArray beat = m_geraet->takt();
    senden(m_leitung->weiter(m_leitung->frei() ? beat : QByteArray(), m_geraet->taktMs() / 1000.0));
}

void Simulatorlauf::senden(const QByteArray& daten) {
    m_gesendet += daten.size();
    if (m_programmLiestImFaden)
        m_pty.schreiben(daten);
    else
        m_pty.zustellen(daten);
}

void Simulatorlauf::eingangLesen() {
    const QByteArray eingang = m_pty.lesen();
    if (eingang.isEmpty()) return;
    const std::lock_guard<std::mutex> sperre(m_sperre);
    senden(m_geraet->empfangen(eingang));
}

void Simulatorlauf::fadenlauf() {
    using Uhr = std::chrono::steady_clock;
    const int taktMs = m_geraet->taktMs();
    auto naechsterTakt = Uhr::now() + std::chrono::milliseconds(taktMs);
    Leitung leitung(m_baud);
    auto gesendetBis = Uhr::now();
    while (!m_beenden) {
        // Read before the lock is taken, so that mitGeraet can get at the device between passes.
        const QByteArray eingang = m_pty.lesen(1);
        const std::lock_guard<std::mutex> sperre(m_sperre);
        QByteArray neu;
        if (!eingang.isEmpty()) neu += m_geraet->empfangen(eingang);
        if (taktMs > 0 && Uhr::now() >= naechsterTakt) {
            // A device whose thread was kept from running sends what it measured meanwhile
            // as soon as it can; only a line too slow for its records loses them, after a
            // second's worth of bytes waits for it.
            const QByteArray beat = m_geraet->takt();
            if (leitung.frei()) neu += beat;
            // Counts from the due time, not from now: with a beat of 100 ms, a thread 250 ms late
            // sends three beats in successive passes and is back in step.
            naechsterTakt += std::chrono::milliseconds(taktMs);
        }
        const auto jetzt = Uhr::now();
        const double sekunden = std::chrono::duration<double>(jetzt - gesendetBis).count();
        gesendetBis = jetzt;
        const QByteArray hinaus = leitung.weiter(neu, sekunden);
        if (!hinaus.isEmpty()) m_pty.schreiben(hinaus);
    }
    m_fadenBeendet = true;
}

#include "moc_simulatorlauf.cpp"
