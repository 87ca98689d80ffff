#include "acquisition/feuchtemessung.h"

#include "acquisition/feuchtetelegramm.h"
#include "acquisition/feuchtezuordnung.h"
#include "platform/fehler.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace {

constexpr int telegrammlaenge = 4;

} // namespace

Feuchtemessung::Feuchtemessung(std::function<int()> laufendeWiegung, QObject* parent)
    : QObject(parent), m_laufendeWiegung(std::move(laufendeWiegung)) {
    timerfeuchtemessg.setEnabled(false);
    timerfeuchtemessg.setInterval(1000);
    connect(&timerfeuchtemessg, &Zeitgeber::timer, this, &Feuchtemessung::timerfeuchtemessg_Timer);
}

void Feuchtemessung::oeffnen(short comport) {
    serfeuchtemessg.setCommPort(comport);
    serfeuchtemessg.setSettings(QStringLiteral("9600,N,8,1"));
    serfeuchtemessg.setPortOpen(true);
    serfeuchtemessg.setInputLen(telegrammlaenge);
    timerfeuchtemessg.setEnabled(true);
}

void Feuchtemessung::timerfeuchtemessg_Timer() {
    if (m_beschaeftigt) return;
    QScopedValueRollback beschaeftigt(m_beschaeftigt, true);
    // A failing exchange ends the tick quietly; what it stored before stays.
    try {
        austauschen();
    } catch (const Fehler&) {
    }
}

void Feuchtemessung::austauschen() {
    if (!serfeuchtemessg.portOpen()) {
        QApplication::beep();
        return;
    }
    if (serfeuchtemessg.inBufferCount() == 0) return;
    if (!feuchtetelegramm::istBereit(serfeuchtemessg.input())) return;
    serfeuchtemessg.output(QByteArray(1, feuchtetelegramm::anfrage));
    const qint64 ende = uhr::jetzt().toMSecsSinceEpoch() + wartezeitMs;
    while (serfeuchtemessg.inBufferCount() < telegrammlaenge) {
        if (uhr::jetzt().toMSecsSinceEpoch() >= ende) {
            serfeuchtemessg.input();
            return;
        }
        uhr::nachrichtenVerarbeiten();
        uhr::pause(1);
    }
    const std::optional<feuchtetelegramm::Messung> messung =
        feuchtetelegramm::auswerten(serfeuchtemessg.input());
    if (!messung) return;
    feuchtezuordnung::messwertSpeichern(*messung, uhr::jetzt(),
                                        m_laufendeWiegung ? m_laufendeWiegung() : 0);
}
