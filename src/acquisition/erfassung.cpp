#include "acquisition/erfassung.h"

#include "acquisition/elektronikempfang.h"
#include "acquisition/farben.h"
#include "acquisition/kv7telegramm.h"
#include "acquisition/lichtschranken.h"
#include "acquisition/waagenarten.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegeanzeige.h"
#include "frame/einstellungswerte.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "platform/ereignis.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"

#include <cmath>

namespace {
Erfassung* aktuelle = nullptr;
constexpr int suchdurchlaufMs = 10; // one pass of the scale search's wait for an answer
} // namespace

Erfassung::Erfassung(Wiegeanzeige& anzeige, Wiegeablauf& ablauf, QObject* parent)
    : QObject(parent),
      feuchtemessung([&ablauf] { return ablauf.wiegungoffen ? ablauf.wiegunglnummer : 0; }),
      m_anzeige(anzeige), m_ablauf(ablauf) {
    aktuelle = this;
    messwertdyn = [&ablauf](double& m, short& l1, short& l2) { ablauf.messwertdyn(m, l1, l2); };
    messwertstat = [&ablauf](double& m, short& l1, short& l2) { ablauf.messwertstat(m, l1, l2); };
    messwertmanuell = [&ablauf](double& m, short& l1, short& l2) {
        ablauf.messwertmanuell(m, l1, l2);
    };
    Timer1.setInterval(100);
    timerwaageok.setEnabled(false);
    timerwaageok.setInterval(5000);
    timera.setEnabled(false);
    timera.setInterval(500);
    const auto takt = [this](Zeitgeber& zeitgeber, void (Erfassung::*handler)()) {
        connect(&zeitgeber, &Zeitgeber::timer, this,
                [this, handler] { ereignisAusfuehren([this, handler] { (this->*handler)(); }); });
    };
    takt(Timer1, &Erfassung::Timer1_Timer);
    takt(timerwaageok, &Erfassung::timerwaageok_Timer);
    takt(timera, &Erfassung::timera_Timer);
    m_suchtakt.setEnabled(false);
    m_suchtakt.setInterval(suchdurchlaufMs);
    takt(m_suchtakt, &Erfassung::suchdurchlauf);
    // The scale's records are taken off the line whatever the window is doing; the tick reads
    // them in order from there.
    serwaage.setEigenerLesefaden();
    relaisboxVerbinden();
    // No scale until the devices start.
    waagenartSetzen(waagenartErzeugen(waagenarten().front().nummer, {serwaage, serkv7, m_fund}));
    for (int nummer : {1, 2})
        anzeige.lichtschrankeFaerben(nummer, farbe::alsQColor(farbe::weiss));
    anzeige.gewichtsfeldFaerben(farbe::alsQColor(farbe::weiss));
}

Erfassung::~Erfassung() {
    if (aktuelle == this) aktuelle = nullptr;
}

void Erfassung::waagenartWaehlen() {
    m_fund.gespeicherteUebernehmen();
    waagenartAusFund();
}

void Erfassung::waagenartAusFund() {
    waagenartSetzen(waagenartErzeugen(m_fund.waagentyp(), {serwaage, serkv7, m_fund}));
}

void Erfassung::waagenartSetzen(std::unique_ptr<Waagenart> art) {
    m_waagenart = std::move(art);
    Waagenart* w = m_waagenart.get();
    connect(w, &Waagenart::messwertGelesen, this, [this](double messwert, unsigned char status) {
        gelesenes([&] { verstaerkerwertUebernehmen(messwert, status); });
    });
    connect(w, &Waagenart::messwerteGelesen, this,
            [this] { gelesenes([&] { verstaerkerschrankenZeigen(); }); });
    connect(w, &Waagenart::telegrammGelesen, this, [this](const Kv7Telegramm& telegramm) {
        gelesenes([&] { kv7Uebernehmen(telegramm); });
    });
    connect(w, &Waagenart::eingangGelesen, this,
            [this](const QByteArray& eingang, bool rueckstand) {
                gelesenes([&] { elektronikVerarbeiten(eingang, rueckstand); });
            });
    m_ablauf.waagenartSetzen(w);
}

void Erfassung::gelesenes(const std::function<void()>& verarbeiten) {
    if (m_lesefehler) return;
    try {
        verarbeiten();
    } catch (const Fehler& fehler) {
        m_lesefehler = fehler;
    }
}

Erfassung* Erfassung::instanz() {
    return aktuelle;
}

// A good reading restarts the watchdog and shows the link as alive.
void Erfassung::gutesLesen() {
    ++m_gueltigeLesungen;
    m_letzteLesung = uhr::jetzt().toMSecsSinceEpoch();
    m_verbindungGemeldet = false;
    m_ohneWaage = false;
    m_waechter.gueltig();
    m_stille.beendet([](const auto& z) { return Waagenwaechter::wiederGueltig(z.mal); });
    timerwaageok.setEnabled(false);
    timerwaageok.setEnabled(true);
    m_anzeige.gewichtsfeldFaerben(farbe::alsQColor(farbe::weiss));
}

void Erfassung::uebergeben(double& messwert, short& l1status, short& l2status) {
    // The close-out shows its results: the weighing takes nothing until it has ended.
    if (m_ablauf.abschlussLaeuft()) return;
    switch (m_ablauf.betriebsart) {
    case Betriebsart::dynamisch:
        if (messwertdyn) messwertdyn(messwert, l1status, l2status);
        break;
    case Betriebsart::statisch:
        if (messwertstat) messwertstat(messwert, l1status, l2status);
        break;
    case Betriebsart::manuell:
        if (messwertmanuell) messwertmanuell(messwert, l1status, l2status);
        break;
    default:
        break;
    }
}

// Records lost on the way (a silent link, damaged records, a restarted device) while a weighing
// is open: it cannot be whole, and is not Ok with the cause as its remark; the operator and the
// event log are told at once. A loss while no weighing is open counts for a weighing that opens
// within the vehicle-end wait after it: the lost stretch may have held an axle of that vehicle.
void Erfassung::saetzeVerloren(int anzahl, bool neustart) {
    if (anzahl <= 0 && !neustart) {
        m_verluste.beendetNachRuhe(wiederholungsruheMs, [](const auto& z) {
            return waagenlinktext("verlustEnde", "Verbindung zur Waage wieder ohne Verlust: %1 "
                                                 "Unterbrechungen, zusammen %2 Sätze fehlten")
                .arg(z.mal)
                .arg(z.menge);
        });
        return;
    }
    m_verlustZeit = m_ablauf.zeitpunkt();
    if (m_ablauf.wiegungoffen != 1) {
        // Only what was lost within the vehicle-end wait before a weighing can hold its axles.
        const Wiegezeitpunkt jetzt = *m_verlustZeit;
        std::erase_if(m_verlusteOhneWiegung, [jetzt](const Verlust& v) {
            return wiegeablauf::sekundenZwischen(v.zeit, jetzt) > einstellungen.fahrzeugende;
        });
        m_verlusteOhneWiegung.push_back({jetzt, std::max(anzahl, 0), neustart});
        // No weighing takes it now: the event log keeps it, with its length; a line that loses
        // records again and again is named once, and with what it lost once it keeps them.
        m_verluste.eingetreten(
            [&] {
                const double sekunden =
                    std::max(anzahl, 0) * elektronikempfang.zeit.satzabstandMs() / 1000;
                return (neustart ? waagenlinktext("neustart", "Waage neu gestartet, %1 s ohne "
                                                              "Daten, %2 Sätze fehlen")
                                 : waagenlinktext("verlust", "Verbindung zur Waage %1 s "
                                                             "unterbrochen, %2 Sätze fehlen"))
                    .arg(QString::number(sekunden, 'f', 1).replace(u'.', u','))
                    .arg(std::max(anzahl, 0));
            },
            std::max(anzahl, 0));
        return;
    }
    befund().saetzeVerloren(anzahl);
    if (neustart) befund().neustart();
    befundMelden();
}

Wiegungsbefund& Erfassung::befund() {
    if (m_befundWiegung != m_ablauf.wiegungsfolge) {
        m_befundWiegung = m_ablauf.wiegungsfolge;
        m_befund = {};
    }
    return m_befund;
}

void Erfassung::befundMelden() {
    const QString text = befund().text(m_ablauf.wiegungnummer);
    if (text.isEmpty() || text == m_ablauf.abbruchgrund) return;
    m_ablauf.abbruchgrund = text;
    m_anzeige.infoSetzen(u' ' + text);
    protokollschreiben(text);
}

void Erfassung::nachDerUebergabe(short warOffen, qint32 warNummer, bool nachLuecke) {
    const Wiegezeitpunkt jetzt = m_ablauf.zeitpunkt();
    if (warOffen == 1 && m_ablauf.wiegungoffen != 1) {
        // A weighing that was not recorded is no weighing to name.
        m_verlustWiegung = m_befundWiegung == m_ablauf.wiegungsfolge &&
                                   m_ablauf.wiegunglnummer != 0 && !m_befund.leer()
                               ? warNummer
                               : 0;
        m_verlustWiegungZeit = jetzt;
    }
    if (warOffen == 1 || m_ablauf.wiegungoffen != 1) return;
    const auto innerhalbFahrzeugende = [jetzt](const Wiegezeitpunkt& zeit) {
        return wiegeablauf::sekundenZwischen(zeit, jetzt) <= einstellungen.fahrzeugende;
    };
    qint64 davor = 0;
    bool neustart = false;
    for (const Verlust& v : std::exchange(m_verlusteOhneWiegung, {}))
        if (innerhalbFahrzeugende(v.zeit)) {
            davor += v.anzahl;
            neustart = neustart || v.neustart;
        }
    // A vehicle's axles are at most the vehicle-end wait apart: one that opens a weighing sooner
    // after a stretch the program did not see may have had axles in it. A weighing closed for a
    // loss long before has nothing to do with this one.
    if (m_verlustZeit && innerhalbFahrzeugende(*m_verlustZeit)) {
        const qint32 vorgaenger =
            m_verlustWiegung != 0 && innerhalbFahrzeugende(m_verlustWiegungZeit) ? m_verlustWiegung
                                                                                 : 0;
        befund().verlustDavor(davor, vorgaenger, neustart);
    }
    if (m_geoeffnetZeit && innerhalbFahrzeugende(*m_geoeffnetZeit))
        befund().geoeffnetDavor(std::exchange(m_oeffnungVerworfen, 0));
    if (nachLuecke) befund().mitLastBegonnen();
    befundMelden();
}

// The scale's link falls silent while a weighing is under way: the operator is told at once; the
// weighing waits for the link as long as it would wait for a further axle, and is then closed as
// not Ok with the cause as its remark. A link that comes back sooner lets it go on, not Ok: the
// records of the silence are missing.
void Erfassung::verbindungPruefen() {
    if (m_ablauf.wiegungoffen != 1 || m_letzteLesung == 0) return;
    // Records come many times a second: a second without one during a weighing is a lost link.
    constexpr qint64 verlorenMs = 1000;
    // Up to the tick's beginning: a message box shown within the tick (a weighing that could
    // not be stored) holds the reading, not the line.
    const qint64 stille = m_taktbeginn - m_letzteLesung;
    if (stille < verlorenMs) return;
    if (!m_verbindungGemeldet) {
        m_verbindungGemeldet = true;
        befund().verbindungUnterbrochen();
        befundMelden();
    }
    if (stille <= qint64(std::max<short>(einstellungen.fahrzeugende, 1)) * 1000) return;
    const wiegeablauf::Wiegeart art =
        m_ablauf.betriebsart == Betriebsart::statisch  ? wiegeablauf::Wiegeart::statisch
        : m_ablauf.betriebsart == Betriebsart::manuell ? wiegeablauf::Wiegeart::manuell
                                                       : wiegeablauf::Wiegeart::dynamisch;
    befund().nichtAbgeschlossen(
        std::lround(double(stille) / std::max(elektronikempfang.zeit.satzabstandMs(), 1.0)));
    befundMelden();
    m_ablauf.achseoffen = 0;
    m_verlustZeit = m_ablauf.zeitpunkt();
    m_verlustWiegung = m_ablauf.wiegungnummer;
    m_verlustWiegungZeit = *m_verlustZeit;
    wiegeablauf::abschliessen(m_ablauf, art, 0);
    m_ablauf.nachDemTakt();
}

bool Erfassung::bearbeitungsmodus() const {
    return m_ablauf.betriebsart == Betriebsart::bearbeiten;
}

// The latest stage-2 weight, rounded to tens.
void Erfassung::gewichtZeigen() {
    Currency gewicht = Currency::ausDouble(waage.gewicht2);
    m_anzeige.gewichtsfeldSetzen(Format(rundenzehner(gewicht), QStringLiteral("###,###,##0")));
}

void Erfassung::lichtschrankenZeigen(short l1status, short l2status, int unterbrochenFarbe,
                                     int grenze) {
    for (auto [nummer, status] : {std::pair{1, l1status}, {2, l2status}})
        m_anzeige.lichtschrankeFaerben(
            nummer, farbe::alsQColor(lichtschrankenfarbe(
                        status, farbe::alsWindowsfarbe(m_anzeige.lichtschrankenfarbe(nummer)),
                        unterbrochenFarbe)));
    alarmPruefen(1, l1status, grenze, waage.unterbrechungl1, waage.alarml1);
    alarmPruefen(2, l2status, grenze, waage.unterbrechungl2, waage.alarml2);
}

void Erfassung::alarmPruefen(int nummer, short status, int grenze, short& unterbrechung,
                             short& alarm) {
    if (!lichtschrankenalarm(status, waage.gewichtaktuell, einstellungen.schwellenwert, grenze,
                             unterbrechung, alarm))
        return;
    rueckmeldung::ton();
    m_anzeige.lichtschrankeFaerben(nummer, farbe::alsQColor(farbe::rot));
}

#include "moc_erfassung.cpp"
