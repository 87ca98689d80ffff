// The scale port search, the watchdog that runs it when the link falls silent, and the zero
// button.

#include "acquisition/elektronikbefehl.h"
#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/geraeteports.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegeanzeige.h"
#include "frame/fehlerursache.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"

#include <algorithm>
#include <utility>

namespace {

const QString sucheinstellungen = QStringLiteral("57600,N,8,1");
constexpr qint64 gespeicherterPortFrist = 5000; // ms for the port in use to answer
constexpr qint64 portFrist = 3000;              // ms for each further port
// A pass later than this found the window's thread held (a busy machine): the time it was held
// gives the device no answer the program could read, so it counts no more than this.
constexpr qint64 angehaltenAb = 100;
constexpr short hoechsterSuchport = 32;

qint64 jetztInMs() {
    return uhr::jetzt().toMSecsSinceEpoch();
}

} // namespace

// A port that does not exist, is in use or is not open is passed over silently; any other error
// is shown, and the search goes on with its next step either way.
void Erfassung::suchschritt(const std::function<void()>& schritt) {
    try {
        schritt();
    } catch (const Fehler& fehler) {
        if (fehler.art() == Fehlerart::schnittstelle) return;
        rueckmeldung::frage(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("form"),
                                            QStringLiteral("5"), short(fehler.nummer()),
                                            fehlerursache(fehler)),
                            meldung::Critical, sprache.titelbedienungsfehler);
    }
}

// Drops what is waiting, resets the electronics' status and asks for Short records; the
// electronics answers "UW14".
void Erfassung::elektronikProben() {
    suchschritt([&] { serwaage.eingangVerwerfen(); });
    suchschritt([&] { serwaage.output(elektronikbefehl(elektronikbefehle::statusZuruecksetzen)); });
    waagenlink.telegrammart = elektronikbefehle::kurz;
    suchschritt([&] { serwaage.output(elektronikbefehl(waagenlink.telegrammart.trimmed())); });
}

// Opens the port with the search's settings and asks it for records; whether it opened. The port
// of another device is passed over as one in use.
bool Erfassung::portProben(short port) {
    if (portEinesAnderenGeraets(Portgeraet::waage, port, *m_waagenart, m_fund)) return false;
    suchschritt([&] { serwaage.setCommPort(port); });
    suchschritt([&] { serwaage.setSettings(sucheinstellungen); });
    suchschritt([&] { serwaage.setPortOpen(true); });
    if (!serwaage.portOpen()) return false;
    if (const qint64 alt = serwaage.beimOeffnenVerworfen(); alt > 0)
        protokollschreiben(
            waagenlinktext("verworfenOeffnen",
                           "Waage an COM%1: %2 Bytes von vorher beim Öffnen verworfen")
                .arg(port)
                .arg(alt));
    elektronikProben();
    return true;
}

// Adds what waits on the port to the bytes received; whether the electronics answered in them,
// nothing when no byte was waiting.
std::optional<bool> Erfassung::antwortLesen(QByteArray& empfangen) {
    int wartend = 0;
    suchschritt([&] { wartend = serwaage.inBufferCount(); });
    if (wartend <= 0) return std::nullopt;
    suchschritt([&] { empfangen += serwaage.input(); });
    return elektronikGefunden(empfangen);
}

// The search runs in passes of its timer, so that the window and the other timers go on
// between them; a caller that asks while it runs waits for the same result.
void Erfassung::KontrolleWaage(std::function<void(const QString& ergebnis)> fertig) {
    if (fertig) m_suchErgebnis.push_back(std::move(fertig));
    if (m_suchtWaage) return;
    m_suchtWaage = true;
    m_suchEmpfang.clear(); // kept for the whole search, over all ports
    waagenlink.waageok = 0;
    m_suchPort = 0; // the port in use
    if (portProben(m_fund.waagenport())) {
        wartenBeginnen();
        return;
    }
    naechsterSuchport();
}

void Erfassung::suchdurchlauf() {
    if (programmende == 1) {
        sucheBeenden({});
        return;
    }
    const std::optional<bool> antwort = antwortLesen(m_suchEmpfang);
    if (antwort.value_or(false)) {
        if (m_suchPort > 0) suchschritt([&] { m_fund.waagenportGefunden(m_suchPort); });
        sucheBeenden(QStringLiteral("Ok"));
        return;
    }
    const qint64 jetzt = jetztInMs();
    m_suchGewartet += std::min(jetzt - std::exchange(m_suchDurchlauf, jetzt), angehaltenAb);
    const qint64 frist = m_suchPort == 0 ? gespeicherterPortFrist : portFrist;
    if (m_suchGewartet <= frist) return;
    if (serwaage.portOpen()) suchschritt([&] { serwaage.setPortOpen(false); });
    naechsterSuchport();
}

// Opens the next of the ports 1 to 32 that opens and probes it; the search ends without a find
// after the last one.
void Erfassung::naechsterSuchport() {
    while (++m_suchPort <= hoechsterSuchport) {
        if (programmende == 1) break;
        if (portProben(m_suchPort)) {
            wartenBeginnen();
            return;
        }
    }
    if (programmende != 1 && serwaage.portOpen()) suchschritt([&] { serwaage.setPortOpen(false); });
    sucheBeenden({});
}

// The wait for the answer of the port just probed, in passes of the search's timer.
void Erfassung::wartenBeginnen() {
    m_suchGewartet = 0;
    m_suchDurchlauf = jetztInMs();
    m_suchtakt.setEnabled(true);
}

void Erfassung::sucheBeenden(const QString& ergebnis) {
    m_suchtakt.setEnabled(false);
    m_suchtWaage = false;
    if (ergebnis == QLatin1String("Ok")) {
        abflussBeginnen();
        rueckmeldung::hinweisSchliessen(keineWaageHinweis);
        waagenlink.waageok = 1;
        Timer1.setEnabled(true);
        timerwaageok.setEnabled(true);
    }
    for (const auto& fertig : std::exchange(m_suchErgebnis, {}))
        fertig(ergebnis);
}

bool Erfassung::aufgestauteSaetze() {
    int wartend = 0;
    schritt([&] {
        if (serwaage.portOpen()) wartend = serwaage.inBufferCount();
    });
    return wartend > 0;
}

void Erfassung::timerwaageok_Timer() {
    // A search that is still running is not started again. While the close-out runs (its
    // displays, its wait for another program's lock) the records wait unread, and a reopened port
    // would drop them.
    if (!m_waagenart->liest() || m_ablauf.gewichtsanzeigeaktiv != 0 ||
        m_ablauf.nummernanzeigeaktiv != 0 || m_ablauf.abschlussLaeuft() ||
        m_anzeige.listeGesperrt() || m_suchtWaage)
        return;
    // Records waiting on the scale's port may only mean that the program was held up: the tick
    // reads them first, and only a valid reading among them keeps the link. A tick held by a
    // message box reads them once the box is answered; closing the port would lose them.
    if (m_waagenart->gesucht() && aufgestauteSaetze()) {
        if (!Timer1.isEnabled()) return;
        const quint64 vorher = m_gueltigeLesungen;
        Timer1_Timer();
        if (m_gueltigeLesungen != vorher) return;
    }
    m_anzeige.gewichtsfeldFaerben(farbe::alsQColor(farbe::rot));
    m_anzeige.gewichtsfeldSetzen(Waagenwaechter::feldtext());
    m_ohneWaage = true;
    m_stille.eingetreten([&] { return m_waechter.stille(); });
    schritt([&] { serwaage.setPortOpen(false); });
    waagenlink.waageok = 0;
    // The amplifier and the weight indicator are read on links that the search does not bring
    // back; their tick polls again from here on, the indicator on its port opened anew (before
    // the search, which would probe it otherwise).
    if (!m_waagenart->gesucht()) {
        m_waagenart->wiederOeffnen([](const std::function<void()>& anweisung) {
            try {
                anweisung();
            } catch (const Fehler& fehler) {
                // A port that is gone or in use is the silence the watchdog has logged.
                if (fehler.art() != Fehlerart::schnittstelle)
                    schrittfehlerProtokollieren(fehler, std::source_location::current());
            }
        });
        Timer1.setEnabled(true);
    }
    KontrolleWaage();
}

void Erfassung::cmdt_Click() {
    if (m_waagenart->nullstellen() == false)
        rueckmeldung::frage(
            textladen(QStringLiteral("haupt"), QStringLiteral("cmdt"), QStringLiteral("1")),
            meldung::Critical, sprache.titelbedienungsfehler);
}
