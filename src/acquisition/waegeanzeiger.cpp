/*
 * Opens the indicator's serial port through the caller's step wrapper, then on each read feeds the
 * waiting bytes to a new parser and emits every telegram it completes.
 */
#include "acquisition/waegeanzeiger.h"

#include "acquisition/geraetefund.h"
#include "acquisition/kv7telegramm.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"

Waagenart::Oeffnung Waegeanzeiger::oeffnen(const Geraeteschritt& anweisung) {
    anweisung([&] { m_port.setCommPort(m_fund.waagenport()); });
    anweisung([&] { m_port.setSettings(QStringLiteral("9600,N,8,1")); });
    anweisung([&] { m_port.setPortOpen(true); });
    // The port's own state decides the result, as the steps return nothing that is used here.
    if (!m_port.portOpen()) return Oeffnung::zu;
    m_port.setInputLen(1);
    return Oeffnung::offen;
}

void Waegeanzeiger::lesen(const std::function<bool()>&) {
    if (!m_port.portOpen()) return;
    Kv7Empfang empfang;
    // The budget is fixed once, so bytes arriving meanwhile cannot prolong the tick: of 40,
    // reading 25 leaves 15.
    for (qsizetype rest = m_port.bytesInZeit(lesezeitMs); rest > 0 && m_port.inBufferCount() > 0;) {
        const QByteArray gelesen = m_port.input(rest);
        rest -= gelesen.size();
        for (const char zeichen : gelesen)
            if (const auto telegramm = empfang.zeichen(zeichen)) emit telegrammGelesen(*telegramm);
    }
}

void Waegeanzeiger::schliessen() {
    schritt([&] { m_port.setPortOpen(false); });
}

void Waegeanzeiger::wiederOeffnen(const Geraeteschritt& anweisung) {
    schliessen();
    oeffnen(anweisung);
}
