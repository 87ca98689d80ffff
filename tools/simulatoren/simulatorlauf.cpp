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
    m_beenden = true;
    if (m_faden.joinable()) m_faden.join();
}

void Simulatorlauf::mitGeraet(const std::function<void(Geraet&)>& arbeit) {
    const std::lock_guard<std::mutex> sperre(m_sperre);
    arbeit(*m_geraet);
}

void Simulatorlauf::taktSenden() {
    const std::lock_guard<std::mutex> sperre(m_sperre);
    m_pty.zustellen(m_geraet->takt());
}

void Simulatorlauf::eingangLesen() {
    const QByteArray eingang = m_pty.lesen();
    if (eingang.isEmpty()) return;
    const std::lock_guard<std::mutex> sperre(m_sperre);
    m_pty.zustellen(m_geraet->empfangen(eingang));
}

void Simulatorlauf::fadenlauf() {
    using Uhr = std::chrono::steady_clock;
    const int taktMs = m_geraet->taktMs();
    auto naechsterTakt = Uhr::now() + std::chrono::milliseconds(taktMs);
    while (!m_beenden) {
        const QByteArray eingang = m_pty.lesen(1);
        const std::lock_guard<std::mutex> sperre(m_sperre);
        if (!eingang.isEmpty()) m_pty.schreiben(m_geraet->empfangen(eingang));
        if (taktMs > 0 && Uhr::now() >= naechsterTakt) {
            m_pty.schreiben(m_geraet->takt());
            naechsterTakt += std::chrono::milliseconds(taktMs);
        }
    }
}
