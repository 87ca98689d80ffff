/*
 * Counts how often a condition comes and writes log lines only where it begins and ends. The
 * condition is open while the count is above zero, and ending it takes the count out, so the next
 * occurrence opens it anew.
 */
#include "frame/wiederholungsprotokoll.h"

#include "frame/protokoll.h"
#include "platform/fehler.h"
#include "platform/uhr.h"

#include <utility>

void Wiederholungsprotokoll::eingetreten(const std::function<QString()>& beginn, qint64 menge) {
    m_zuletztMs = uhr::jetzt().toMSecsSinceEpoch();
    m_zaehlung.menge += menge;
    if (m_zaehlung.mal++ == 0) protokollschreiben(beginn());
}

bool Wiederholungsprotokoll::beendet(const std::function<QString(const Zaehlung&)>& ende) {
    if (!besteht()) return false;
    // Taken out and zeroed before ende() runs, so the condition already counts as over while its
    // closing line is made and written.
    const Zaehlung zaehlung = std::exchange(m_zaehlung, {});
    protokollschreiben(ende(zaehlung));
    return true;
}

void Wiederholungsprotokoll::abschliessen(const QString& zeile,
                                          const std::function<QString(const Zaehlung&)>& zusatz) {
    if (!beendet([&](const Zaehlung& z) { return zeile + u' ' + zusatz(z); }))
        protokollschreiben(zeile);
}

void Wiederholungsprotokoll::beendetNachRuhe(qint64 ruheMs,
                                             const std::function<QString(const Zaehlung&)>& ende) {
    const qint64 jetzt = uhr::jetzt().toMSecsSinceEpoch();
    // A clock set back ends it too: it cannot tell how long it has been.
    if (besteht() && (jetzt - m_zuletztMs >= ruheMs || jetzt < m_zuletztMs)) beendet(ende);
}
