#include "acquisition/feuchtemessung.h"

#include "acquisition/feuchtetelegramm.h"
#include "acquisition/feuchtezuordnung.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"

#include <QApplication>

namespace {

constexpr int telegrammlaenge = 4;
constexpr int datentaktMs = 10; // how often the wait for the data bytes looks at the port

} // namespace

Feuchtemessung::Feuchtemessung(std::function<int()> laufendeWiegung, QObject* parent)
    : QObject(parent), m_laufendeWiegung(std::move(laufendeWiegung)) {
    timerfeuchtemessg.setEnabled(false);
    timerfeuchtemessg.setInterval(1000);
    connect(&timerfeuchtemessg, &Zeitgeber::timer, this,
            [this] { ereignisAusfuehren([this] { timerfeuchtemessg_Timer(); }); });
    m_datenwarten.setEnabled(false);
    m_datenwarten.setInterval(datentaktMs);
    connect(&m_datenwarten, &Zeitgeber::timer, this,
            [this] { ereignisAusfuehren([this] { datenPruefen(); }); });
}

void Feuchtemessung::oeffnen(short comport) {
    serfeuchtemessg.setCommPort(comport);
    serfeuchtemessg.setSettings(QStringLiteral("9600,N,8,1"));
    serfeuchtemessg.setPortOpen(true);
    serfeuchtemessg.setInputLen(telegrammlaenge);
    timerfeuchtemessg.setEnabled(true);
}

// A failing exchange ends with a line in the event log; what it stored before stays.
void Feuchtemessung::timerfeuchtemessg_Timer() {
    if (m_datenwarten.isEnabled()) return;
    schritt([this] { austauschen(); });
}

void Feuchtemessung::austauschen() {
    if (!serfeuchtemessg.portOpen()) {
        QApplication::beep();
        return;
    }
    if (serfeuchtemessg.inBufferCount() == 0) return;
    if (!feuchtetelegramm::istBereit(serfeuchtemessg.input())) return;
    serfeuchtemessg.output(QByteArray(1, feuchtetelegramm::anfrage));
    m_wartenBis = uhr::jetzt().toMSecsSinceEpoch() + wartezeitMs;
    m_datenwarten.setEnabled(true);
    datenPruefen();
}

void Feuchtemessung::datenPruefen() {
    try {
        if (serfeuchtemessg.inBufferCount() >= telegrammlaenge) {
            m_datenwarten.setEnabled(false);
            messungSpeichern();
        } else if (uhr::jetzt().toMSecsSinceEpoch() >= m_wartenBis) {
            m_datenwarten.setEnabled(false);
            serfeuchtemessg.input();
        }
    } catch (const Fehler& fehler) {
        m_datenwarten.setEnabled(false);
        schrittfehlerProtokollieren(fehler, std::source_location::current());
    }
}

void Feuchtemessung::messungSpeichern() {
    const std::optional<feuchtetelegramm::Messung> messung =
        feuchtetelegramm::auswerten(serfeuchtemessg.input());
    if (!messung) return;
    feuchtezuordnung::messwertSpeichern(*messung, uhr::jetzt(),
                                        m_laufendeWiegung ? m_laufendeWiegung() : 0);
}

#include "moc_feuchtemessung.cpp"
