/*
 * Keeps the one amplifier of the process and carries out the simulated one. The process starts
 * with OhneTreiber, while the reset registered here puts in a fresh SimulierterVerstaerker.
 */
#include "platform/verstaerker.h"

#include "platform/prozesszustand.h"

namespace {
std::unique_ptr<Verstaerker>& instanz() {
    static std::unique_ptr<Verstaerker> v = std::make_unique<OhneTreiber>();
    return v;
}
const bool verstaerkerZuruecksetzbar =
    prozesszustand::anmelden([] { instanz() = std::make_unique<SimulierterVerstaerker>(); });
} // namespace

// The reference holds only until setVerstaerker or the reset replaces the amplifier, which
// destroys the old one.
Verstaerker& verstaerker() {
    return *instanz();
}

void setVerstaerker(std::unique_ptr<Verstaerker> neu) {
    instanz() = std::move(neu);
}

int SimulierterVerstaerker::oeffnen(int kanal, const std::array<int, 4>& block) {
    if (!m_vorhanden.contains(kanal)) return -1;
    m_offen.insert(kanal);
    m_block = block;
    return 0;
}

double SimulierterVerstaerker::faktor(int kanal) {
    return istOffen(kanal) ? m_faktor : 0.0;
}

// With the channel closed or the queue empty, both outputs stay untouched. All channels draw from
// the same queue.
int SimulierterVerstaerker::statusLesen(int kanal, double& messwert, unsigned char& status) {
    if (!istOffen(kanal) || m_folge.isEmpty()) return 0;
    const Messung m = m_folge.takeFirst();
    messwert = m.messwert;
    status = m.status;
    return 1;
}

// An attempt on an open channel counts even when the set result means failure.
int SimulierterVerstaerker::nullstellen(int kanal) {
    if (!istOffen(kanal)) return 0;
    ++m_nullstellungen;
    return m_nullstellenErgebnis;
}

void SimulierterVerstaerker::schliessen(int kanal) {
    m_offen.remove(kanal);
}

void SimulierterVerstaerker::einreihen(double messwert, unsigned char status, int anzahl) {
    for (int i = 0; i < anzahl; ++i)
        m_folge.append({messwert, status});
}
