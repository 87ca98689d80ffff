/*
 * Fetches readings from the moisture meter over a serial port and stores them without holding up
 * the event loop. The one-second tick first retries readings held back by a lock, then answers a
 * waiting announcement and starts a second, 10 ms timer that looks for the data bytes until they
 * come or the time is up. That timer being on is the mark of a running exchange, so each way out
 * of the wait has to switch it off. A reading passes through the list m_gehalten even when it can
 * be stored at once.
 */
#include "acquisition/feuchtemessung.h"

#include "acquisition/feuchtetelegramm.h"
#include "acquisition/feuchtezuordnung.h"
#include "frame/ausgabehinweis.h"
#include "frame/datenbestand.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"

#include <QDir>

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

// A port that fails to open leaves the tick off, because the timer is enabled last.
void Feuchtemessung::oeffnen(short comport) {
    serfeuchtemessg.setCommPort(comport);
    serfeuchtemessg.setSettings(QStringLiteral("9600,N,8,1"));
    serfeuchtemessg.setPortOpen(true);
    serfeuchtemessg.setInputLen(telegrammlaenge);
    timerfeuchtemessg.setEnabled(true);
}

// A failing exchange ends with a line in the event log; what it stored before stays.
void Feuchtemessung::timerfeuchtemessg_Timer() {
    // During an exchange the tick must not read the port: it would take the data bytes for an
    // announcement and drop them.
    if (m_datenwarten.isEnabled()) return;
    // This is the retry for held readings; it runs even when the meter sends nothing or its port
    // is closed.
    schritt([this] { gehalteneSpeichern(); });
    schritt([this] { austauschen(); });
}

void Feuchtemessung::austauschen() {
    if (!serfeuchtemessg.portOpen()) {
        rueckmeldung::ton();
        return;
    }
    if (serfeuchtemessg.inBufferCount() == 0) return;
    // The bytes are consumed by this check, so anything but an announcement is dropped here.
    if (!feuchtetelegramm::istBereit(serfeuchtemessg.input())) return;
    serfeuchtemessg.output(QByteArray(1, feuchtetelegramm::anfrage));
    m_wartenBis = uhr::jetzt().toMSecsSinceEpoch() + wartezeitMs;
    m_datenwarten.setEnabled(true);
    // The first look comes at once rather than after 10 ms; the deadline must be set by then.
    datenPruefen();
}

void Feuchtemessung::datenPruefen() {
    try {
        if (serfeuchtemessg.inBufferCount() >= telegrammlaenge) {
            m_datenwarten.setEnabled(false);
            messungSpeichern();
        } else if (uhr::jetzt().toMSecsSinceEpoch() >= m_wartenBis) {
            m_datenwarten.setEnabled(false);
            // An answer cut short, say 3 of 4 bytes, is cleared away so that the next tick does
            // not read it as an announcement.
            serfeuchtemessg.input();
        }
    } catch (const Fehler& fehler) {
        // Left on, the timer would repeat the failure every 10 ms and keep the tick from starting
        // another exchange.
        m_datenwarten.setEnabled(false);
        schrittfehlerProtokollieren(fehler, std::source_location::current());
    }
}

void Feuchtemessung::messungSpeichern() {
    const std::optional<feuchtetelegramm::Messung> messung =
        feuchtetelegramm::auswerten(serfeuchtemessg.input());
    if (!messung) return;
    // Time and weighing are noted now because a lock may delay the storing until another weighing
    // is under way.
    m_gehalten.append({*messung, uhr::jetzt(), m_laufendeWiegung ? m_laufendeWiegung() : 0});
    gehalteneSpeichern();
}

void Feuchtemessung::gehalteneSpeichern() {
    const QString datei = wiegungsdatenbank();
    const auto zeile = [&](const char* schluessel, const Ablesung& a) {
        return textladen(QStringLiteral("haupt"), QStringLiteral("feuchteWartet"),
                         QString::fromLatin1(schluessel))
            .arg(Format(a.messung.messwert, QStringLiteral("0")), QDir::toNativeSeparators(datei));
    };
    while (!m_gehalten.isEmpty()) {
        // A copy, since the entry is removed from the list before its value goes into the log.
        const Ablesung a = m_gehalten.first();
        try {
            // The scale tick and the window go on: the lock is met at once, not waited for.
            const db::OhneWarten sofort(datei);
            feuchtezuordnung::messwertSpeichern(a.messung, a.zeitpunkt, a.laufendeWiegung);
        } catch (const Fehler& fehler) {
            if (!fehler.gesperrt()) {
                // Another failure is told by the file's name; the reading is not tried again.
                m_gehalten.removeFirst();
                schreibfehlerHinweisen(datei, fehler);
                continue;
            }
            // Later ticks that meet the same lock find the flag set and add no second line; the
            // return keeps this reading first in the list.
            if (!std::exchange(m_sperreGemeldet, true)) protokollschreiben(zeile("info", a));
            return;
        }
        m_gehalten.removeFirst();
        if (m_sperreGemeldet) protokollschreiben(zeile("durch", a));
        if (m_gehalten.isEmpty()) m_sperreGemeldet = false;
    }
}

#include "moc_feuchtemessung.cpp"
