/*
 * Sends relay commands over a serial port, one at a time, as a two-byte exchange in which the box
 * must echo each byte. A switch fills a queue of two commands; naechsterAuftrag takes the first,
 * and schritt moves it through four steps, driven by the timer or, in abschliessen, by a loop.
 * Success, timeout, wrong echo and port failure all end in beenden, which emits the result and
 * fetches the next command. The command in hand, its step and its deadline are shared state, valid
 * only while m_laufend is set.
 */
#include "acquisition/relaisbox.h"

#include "frame/fehlerursache.h"
#include "frame/texte.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"

#include <cmath>

namespace {

constexpr int taktMs = 10; // how often a wait looks at the port

qint64 jetztMs() {
    return uhr::jetzt().toMSecsSinceEpoch();
}

// A command's result in the operator's language: the event log says it.
QString ergebnistext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("ampel"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}

} // namespace

Relaisbox::Relaisbox(SerielleSchnittstelle& port, QObject* parent) : QObject(parent), m_port(port) {
    m_takt.setEnabled(false);
    m_takt.setInterval(taktMs);
    connect(&m_takt, &Zeitgeber::timer, this, [this] { ereignisAusfuehren([this] { weiter(); }); });
}

void Relaisbox::schalten(Ampelschaltung schaltung) {
    if (!m_port.portOpen()) return;
    const auto auftrag = [](const Relaisbefehl& b, bool rot, bool ein) {
        // The colour is what the mirror lamp gets on success: switching off gives light grey for
        // either lamp.
        return Auftrag{b, rot, ein ? (rot ? farbe::rot : farbe::gruen) : farbe::hellgrau};
    };
    switch (schaltung) {
    case Ampelschaltung::aus:
        m_auftraege = {auftrag(gruenaus, false, false), auftrag(rotaus, true, false)};
        break;
    case Ampelschaltung::gruen:
        // The off command goes first, so the switch does not order both lamps on at once. If it
        // fails, the on command is still sent.
        m_auftraege = {auftrag(rotaus, true, false), auftrag(gruenein, false, true)};
        break;
    case Ampelschaltung::rot:
        m_auftraege = {auftrag(gruenaus, false, false), auftrag(rotein, true, true)};
        break;
    case Ampelschaltung::beide:
        m_auftraege = {auftrag(gruenein, false, true), auftrag(rotein, true, true)};
        break;
    }
    // A running command is not interrupted; beenden fetches the new queue. If green arrives while
    // red's gruenaus runs, gruenaus finishes, then rotaus and gruenein follow, and rotein is never
    // sent.
    if (!m_laufend) naechsterAuftrag();
}

void Relaisbox::abschliessen() {
    // beenden puts the next queued command into m_laufend, so this loop empties the queue too. The
    // deadlines keep a silent box from holding it up forever.
    while (m_laufend) {
        uhr::pause(taktMs);
        schritt();
    }
}

void Relaisbox::naechsterAuftrag() {
    m_laufend.reset();
    if (m_auftraege.isEmpty()) {
        m_takt.setEnabled(false);
        return;
    }
    // Must be set before beenden, which dereferences it, even when the port turns out to be
    // closed.
    m_laufend = m_auftraege.takeFirst();
    if (!m_port.portOpen()) {
        beenden(ergebnistext("portZu", "Port für Ampelsteuerung nicht geöffnet"));
        return;
    }
    m_schritt = Schritt::vorwahlBeruhigen;
    fristStarten();
    m_takt.setEnabled(true);
    schritt();
}

// The wait ends once the time of day has passed the start rounded to the whole second (a half to
// the even one) plus one second; for red on, the start itself plus one second. Counted in ms from
// now, so that it ends across midnight too.
void Relaisbox::fristStarten() {
    const qint64 jetzt = jetztMs();
    if (m_laufend->befehl.vorwahl == rotein.vorwahl) {
        m_fristende = jetzt + 1000;
        return;
    }
    const qint64 seitMitternacht = uhr::jetzt().time().msecsSinceStartOfDay();
    const double gerundet = std::nearbyint(seitMitternacht / 1000.0);
    // Started at 10.4 s, the rounded second is 10 and the wait lasts 600 ms; at 10.6 s it is 11
    // and the wait lasts 1400 ms.
    m_fristende = jetzt + qint64(gerundet * 1000) + 1000 - seitMitternacht;
}

bool Relaisbox::fristAbgelaufen() const {
    return jetztMs() > m_fristende;
}

void Relaisbox::weiter() {
    // A beat without a command must stop here, since schritt reads m_laufend unchecked.
    if (m_laufend) schritt();
}

void Relaisbox::schritt() {
    const Relaisbefehl& b = m_laufend->befehl;
    // Looked up only for a failure: a step runs on each beat.
    const auto name = [&b] { return ergebnistext(b.schluessel, b.bezeichnung); };
    try {
        switch (m_schritt) {
        case Schritt::vorwahlBeruhigen:
        case Schritt::bestaetigungBeruhigen: {
            const bool vorwahl = m_schritt == Schritt::vorwahlBeruhigen;
            // Whatever waits is dropped until the input falls quiet; then the byte goes out.
            while (m_port.inBufferCount() > 0) {
                m_port.input();
                // The empty result is not "Ok", so it counts as a failure in beenden.
                if (fristAbgelaufen()) return beenden({});
                if (m_port.inBufferCount() > 0) return; // again at the next beat
            }
            m_port.output(QByteArray(1, vorwahl ? b.vorwahl : b.bestaetigung));
            m_schritt = vorwahl ? Schritt::vorwahlWarten : Schritt::bestaetigungWarten;
            fristStarten();
            return;
        }
        case Schritt::vorwahlWarten:
        case Schritt::bestaetigungWarten: {
            const bool vorwahl = m_schritt == Schritt::vorwahlWarten;
            if (m_port.inBufferCount() == 0) {
                if (fristAbgelaufen())
                    beenden((vorwahl ? ergebnistext("zeitVorwahl", "Zeitüberschreitung Vorwahl %1")
                                     : ergebnistext("zeitBestaetigung",
                                                    "Zeitüberschreitung Bestätigung %1"))
                                .arg(name()));
                return;
            }
            const QByteArray zeichen = m_port.input();
            const char erwartet = vorwahl ? b.vorwahl : b.bestaetigung;
            // Only the first byte read is compared; any others in the same read are dropped.
            if (zeichen.isEmpty() || zeichen.at(0) != erwartet)
                return beenden(
                    (vorwahl ? ergebnistext("uebertragungVorwahl", "Übertragungsfehler Vorwahl %1")
                             : ergebnistext("uebertragungBestaetigung",
                                            "Übertragungsfehler Bestätigung %1"))
                        .arg(name()));
            // Left untranslated because beenden compares against exactly this text.
            if (!vorwahl) return beenden(QStringLiteral("Ok"));
            m_schritt = Schritt::bestaetigungBeruhigen;
            fristStarten();
            // Sends the confirm byte at once if the input is quiet, without waiting for a beat.
            schritt();
            return;
        }
        }
    } catch (const Fehler& fehler) {
        // The port's failure says its cause after the command.
        beenden(ergebnistext("sonst", "Sonstiger Fehler beim Schalten der Ampel %1").arg(name()) +
                QStringLiteral(": ") + fehlerursache(fehler));
    }
}

void Relaisbox::beenden(const QString& ergebnis) {
    // m_laufend stays set while the signals go out, so a slot that calls schalten only refills the
    // queue and starts no nested command.
    const Auftrag auftrag = *m_laufend;
    const bool ok = ergebnis == QLatin1String("Ok");
    if (ok) emit lampeGeschaltet(auftrag.rot, auftrag.farbe);
    emit befehlBeendet(ergebnis);
    // Results of error, error, Ok emit stoerung once and wiederDa once.
    if (!ok && !m_gestoert) {
        m_gestoert = true;
        emit stoerung(ergebnis);
    } else if (ok && m_gestoert) {
        m_gestoert = false;
        emit wiederDa();
    }
    naechsterAuftrag();
}

#include "moc_relaisbox.cpp"
