/*
 * Passes the port's bytes on undivided, with a flag telling whether more are waiting; cutting them
 * into records is left to the receiver of the signal.
 */
#include "acquisition/elektronikwaage.h"

#include "acquisition/waagenlink.h"
#include "acquisition/waagenmittelung.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"

void Elektronikwaage::lesen(const std::function<bool()>&) {
    if (!m_port.portOpen() || m_port.inBufferCount() == 0) return;
    const QByteArray eingang = m_port.input(m_port.bytesInZeit(lesezeitMs));
    emit eingangGelesen(eingang, m_port.inBufferCount() > 0);
}

void Elektronikwaage::schliessen() {
    // A port that fails to close must not stop the caller.
    schritt([&] { m_port.setPortOpen(false); });
}

std::optional<bool> Elektronikwaage::nullstellen() {
    eckenNullstellen(waage);
    // No value means that no answer exists, which differs from a refusal.
    return std::nullopt;
}
