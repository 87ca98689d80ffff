// The scale tick: reads what the configured electronics delivered since the last tick, averages
// it, shows it and hands every stage-1 weight to the weighing sequence of the mode that is on.

#include "acquisition/elektronikbefehl.h"
#include "acquisition/elektronikdatensatz.h"
#include "acquisition/elektronikempfang.h"
#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/kv7telegramm.h"
#include "acquisition/lichtschranken.h"
#include "acquisition/waagenlink.h"
#include "acquisition/waagenmittelung.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegeanzeige.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/protokoll.h"
#include "platform/fehler.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include <QScopeGuard>

namespace {

Waageneinstellungen waageneinstellungen() {
    Waageneinstellungen e;
    e.kalfaktor = einstellungen.kalfaktor;
    e.mitteln = einstellungen.mitteln;
    e.mittelna = einstellungen.mittelna;
    e.lichtschranken = einstellungen.lichtschranken;
    e.lichtschrankentauschen = einstellungen.lichtschrankentauschen;
    e.schwellenwert = einstellungen.schwellenwert;
    return e;
}

} // namespace

void Erfassung::Timer1_Timer() {
    if (!m_waagenart->liest()) return;
    taktVersaeumtMelden();
    m_taktende = uhr::jetzt().toMSecsSinceEpoch();
    m_taktbeginn = m_taktende;
    // While the close-out shows its results the records wait, to be read in order after it.
    if (m_ablauf.abschlussLaeuft()) return;
    {
        // Off while the tick runs, so that the weighing sequences it calls never overlap a tick;
        // on again however the tick ends, so that an error that leaves it never stops the scale.
        Timer1.setEnabled(false);
        const auto wiederAn = qScopeGuard([this] { Timer1.setEnabled(true); });
        try {
            waageLesen();
        } catch (const Fehler& fehler) {
            // The record that failed is dropped with the rest of the buffer, so that it cannot
            // fail every later tick. The tick goes on: the watchdog tells of the failure when no
            // valid reading comes.
            waagenlink.empfangspuffer.clear();
            m_waechter.taktfehler(fehlerursache(fehler));
        }
        // Judged after the read: records held up while the program could not run (a busy
        // window, a stopped process) are waiting on the port and are no lost link.
        verbindungPruefen();
    }
    // The measuring points that the weighing sequences collected in this tick, and the list.
    m_ablauf.nachDemTakt();
    if (einstellungenoffen == 1) emit diagnoseGeschrieben();
    m_taktende = uhr::jetzt().toMSecsSinceEpoch();
}

// A tick that came more than a second late: the window's thread was held up. A machine that
// holds it up again and again is named once, and with how often and how long once it no longer
// does.
void Erfassung::taktVersaeumtMelden() {
    constexpr qint64 versaeumtMs = 1000;
    const qint64 pause = uhr::jetzt().toMSecsSinceEpoch() - m_taktende;
    if (m_taktende == 0 || pause <= versaeumtMs) {
        m_taktpausen.beendetNachRuhe(wiederholungsruheMs, [](const auto& z) {
            return waagenlinktext("taktpauseEnde",
                                  "Waagentakt läuft wieder: %1 mal ausgesetzt, zusammen %2 s")
                .arg(z.mal)
                .arg(QString::number(z.menge / 1000.0, 'f', 1));
        });
        return;
    }
    m_taktpausen.eingetreten(
        [&] {
            return waagenlinktext("taktpause", "Waagentakt lief %1 s nicht")
                .arg(QString::number(pause / 1000.0, 'f', 1));
        },
        pause);
}

// The port search and the opening's drain read the electronics' port themselves while they run.
// An error in what the kind read ends the tick's reading as one of the reading itself does.
void Erfassung::waageLesen() {
    if (m_waagenart->gesucht()) {
        if (m_suchtWaage) return;
        if (m_abfluss.laeuft() && serwaage.portOpen()) {
            abfliessen();
            return;
        }
    }
    m_verstaerkerL1 = 0;
    m_verstaerkerL2 = 0;
    m_lesefehler.reset();
    m_waagenart->lesen([this] { return !m_lesefehler && !m_ablauf.abschlussLaeuft(); });
    if (const std::optional<Fehler> fehler = std::exchange(m_lesefehler, std::nullopt))
        throw *fehler;
}

void Erfassung::verstaerkerwertUebernehmen(double messwert, unsigned char status) {
    const Waageneinstellungen e = waageneinstellungen();
    gutesLesen();
    lesezaehlerErhoehen(waagenlink.lesezaehler);
    if (einstellungenoffen == 1) {
        const double gewicht =
            verstaerkerUmrechnen(messwert, waagenlink.verstaerkerfaktor, e.kalfaktor);
        verstaerkerlesungZeigen(gewicht);
    }
    const Mittelungsschritt schritt =
        messungAufnehmen(waage, messwert, waagenlink.verstaerkerfaktor, e);
    if (!schritt.stufe1) return;
    m_anzeige.rohgewichtSetzen(Str(waage.gewicht1));
    if (einstellungenoffen == 1) verstaerkerdiagnose(schritt);
    if (kalibrierstatus == 0) {
        lichtschrankenAusStatusbyte(status, einstellungen.lichtschrankentauschen == 1,
                                    m_verstaerkerL1, m_verstaerkerL2);
        uebergeben(waage.gewicht1, m_verstaerkerL1, m_verstaerkerL2);
    }
    if (bearbeitungsmodus()) gewichtZeigen();
    stufe1Abschliessen(waage);
}

void Erfassung::verstaerkerschrankenZeigen() {
    if (einstellungen.lichtschranken == 1)
        lichtschrankenZeigen(m_verstaerkerL1, m_verstaerkerL2, farbe::dunkelblau,
                             verstaerkerAlarmgrenze);
}

void Erfassung::kv7Uebernehmen(const Kv7Telegramm& telegramm) {
    if (!telegramm.gueltig) {
        m_anzeige.gewichtsfeldSetzen(QString::fromLatin1(kv7Ungueltig));
        m_waechter.beschaedigt(1);
        return;
    }
    gutesLesen();
    lesezaehlerErhoehen(waagenlink.lesezaehler);
    m_anzeige.gewichtsfeldSetzen(QString::fromLatin1(telegramm.werttext));
    const double gewicht = telegramm.gewicht(einstellungen.kalfaktor);
    waage.gewicht1 = gewicht;
    waage.gewicht2 = gewicht;
    m_anzeige.rohgewichtSetzen(Str(gewicht));
    if (bearbeitungsmodus()) gewichtZeigen();
    double messwert = gewicht;
    short l1status = 0;
    short l2status = 0;
    uebergeben(messwert, l1status, l2status);
}

void Erfassung::abflussBeginnen() {
    // The search dropped what it received besides the answer.
    const qint64 verworfen =
        serwaage.beimOeffnenVerworfen() +
        std::max<qint64>(m_suchEmpfang.size() - elektronikbefehle::kennung.size(), 0);
    m_abfluss.beginnen(uhr::jetzt().time().msecsSinceStartOfDay(), verworfen);
    waagenlink.empfangspuffer.clear();
}

void Erfassung::abfliessen() {
    const QByteArray eingang = serwaage.inBufferCount() > 0 ? serwaage.input() : QByteArray();
    // Bytes on the line: the device is there, while its old records still come.
    if (!eingang.isEmpty()) {
        timerwaageok.setEnabled(false);
        timerwaageok.setEnabled(true);
    }
    const qint64 jetzt = uhr::jetzt().time().msecsSinceStartOfDay();
    const qsizetype vorher = waagenlink.empfangspuffer.size() + eingang.size();
    elektronikpuffer::anfuegen(waagenlink.empfangspuffer, eingang);
    const int laenge = elektronikpuffer::satzlaenge(waagenlink.telegrammart);
    QList<Rueckstandsabfluss::Satz> saetze;
    elektronikpuffer::saetzeEntnehmen(
        waagenlink.empfangspuffer, laenge, [&](const QByteArray& text) {
            // Only whole records come here (a damaged one is dropped with the other bytes, which
            // the lines below count): each reads.
            saetze.append({text, Elektronikdatensatz::lesen(text).zeit});
        });
    qint64 andere = vorher - waagenlink.empfangspuffer.size();
    for (const auto& satz : saetze)
        andere -= satz.text.size();
    const QList<Rueckstandsabfluss::Satz> frei = m_abfluss.gelesen(
        jetzt, saetze, andere, elektronikempfang.zeit.einheitMs(), kuerzesterSatzabstandMs(laenge));
    if (m_abfluss.laeuft()) return;
    const qint64 verworfen = m_abfluss.verworfeneSaetze();
    protokollschreiben(
        waagenlinktext("verworfen", "Waage an COM%1: %2 Bytes von vorher verworfen, %3 Sätze")
            .arg(serwaage.commPort())
            .arg(m_abfluss.verworfeneBytes())
            .arg(verworfen));
    // What the program did not see: a weighing that opens within the vehicle-end wait after the
    // opening may have begun before.
    m_oeffnungVerworfen = verworfen;
    m_oeffnungOffen = true;
    m_oeffnungGemessenMs = m_abfluss.ersterGemessenMs();
    if (const std::optional<double> einheit = m_abfluss.einheitMs())
        elektronikempfang.zeit.einheitGemessen(*einheit);
    // The records measured since go the ordinary way, in order, and late: a close-out that
    // begins among them leaves the rest for later.
    QByteArray lebendig;
    for (const Rueckstandsabfluss::Satz& satz : frei)
        lebendig += satz.text;
    waagenlink.empfangspuffer.prepend(lebendig);
    elektronikVerarbeiten({}, true);
}

double Erfassung::kuerzesterSatzabstandMs(int laenge) const {
    if (!serwaage.portOpen()) return 0;
    return double(std::max(laenge, 1)) * 1000 /
           double(std::max<qsizetype>(serwaage.bytesInZeit(1000), 1));
}

void Erfassung::satzartAnfordern(const QString& art, int verwerfendeLesungen) {
    if (serwaage.portOpen())
        for (int i = 0; i < verwerfendeLesungen; ++i)
            schritt([&] { serwaage.input(); });
    waagenlink.telegrammart = art;
    m_satzartWechsel = true;
    schritt([&] {
        if (serwaage.portOpen()) serwaage.output(elektronikbefehl(art.trimmed()));
    });
}

void Erfassung::elektronikVerarbeiten(const QByteArray& eingang, bool rueckstand) {
    const qint64 jetzt = uhr::jetzt().time().msecsSinceStartOfDay();
    const qint64 vorher = std::exchange(m_letzteVerarbeitung, jetzt);
    elektronikpuffer::anfuegen(waagenlink.empfangspuffer, eingang);
    const Waageneinstellungen e = waageneinstellungen();
    // The barrier states carry from record to record within a tick.
    short l1status = 0;
    short l2status = 0;
    const int laenge = elektronikpuffer::satzlaenge(waagenlink.telegrammart);
    elektronikempfang.zeit.satzlaenge(laenge, kuerzesterSatzabstandMs(laenge));
    const elektronikpuffer::Entnahme entnahme = elektronikpuffer::saetzeEntnehmen(
        waagenlink.empfangspuffer, laenge,
        [&](const QByteArray& text) { satzVerarbeiten(text, jetzt, e, l1status, l2status); },
        // A close-out that shows its results leaves the records after it for later.
        [&] { return !m_ablauf.abschlussLaeuft(); });
    const int verworfen = entnahme.verworfen;
    elektronikempfang.verworfeneSaetze += verworfen;
    m_waechter.beschaedigt(verworfen);
    Zeitzaehler& zeit = elektronikempfang.zeit;
    // Without a usual step of the counter the damaged records are what is known to be lost; after
    // a change of record type they are of the old type.
    if (!zeit.schrittBekannt() && !m_satzartWechsel) saetzeVerloren(verworfen);
    // Nothing left waiting, on the port or whole in the buffer: the last record reached the port
    // since the reading before.
    if (!rueckstand && entnahme.genommen > 0 && waagenlink.empfangspuffer.size() < laenge &&
        vorher > 0)
        zeit.puenktlich(jetzt, jetzt - vorher);
}

// A record is a valid reading once it has been worked through: one that fails the tick does not
// keep the watchdog quiet.
void Erfassung::satzVerarbeiten(const QByteArray& text, qint64 empfangenMs,
                                const Waageneinstellungen& e, short& l1status, short& l2status) {
    satzAuswerten(text, empfangenMs, e, l1status, l2status);
    gutesLesen();
}

void Erfassung::satzAuswerten(const QByteArray& text, qint64 empfangenMs,
                              const Waageneinstellungen& e, short& l1status, short& l2status) {
    lesezaehlerErhoehen(waagenlink.lesezaehler);
    const Elektronikdatensatz satz = Elektronikdatensatz::lesen(text);
    Zeitzaehler& zeit = elektronikempfang.zeit;
    if (m_oeffnungOffen && m_oeffnungGemessenMs) zeit.ersterGemessen(*m_oeffnungGemessenMs);
    const int neustarts = zeit.neustarts();
    const int fehlend = zeit.satz(satz.zeit, empfangenMs);
    const bool neustart = zeit.neustarts() != neustarts;
    // The first whole record of the type asked for (no further record begins within it): the
    // records before it were dropped by the program.
    const bool gewechselt =
        std::exchange(m_satzartWechsel, m_satzartWechsel && text.indexOf('\n', 1) >= 0);
    saetzeVerloren(gewechselt ? 0 : fehlend, neustart);
    // The first record after a stretch the program did not see: the port's opening, a device
    // started anew, a gap.
    if ((fehlend > 0 && !gewechselt) || neustart) m_nachLuecke = true;
    if (std::exchange(m_oeffnungOffen, false)) {
        m_geoeffnetZeit = oeffnungszeitpunkt(empfangenMs);
        m_nachLuecke = true;
    }
    if (einstellungenoffen == 1) eckendiagnose(satz, e.kalfaktor);
    const Mittelungsschritt schritt = satzAufnehmen(waage, satz, e);
    if (einstellungenoffen == 1) elektronikdiagnose(schritt, text);
    // The barriers are debounced record by record, not on the averaged values.
    const bool tauschen = e.lichtschrankentauschen != 0;
    lichtschrankenAusZiffer(satz.lichtschrankenziffer(), tauschen, l1status, l2status);
    elektronikempfang.schranken.satz(l1status, l2status);
    if (!schritt.stufe1) return;

    m_anzeige.rohgewichtSetzen(Str(waage.gewicht1));
    short l1gehalten = 0;
    short l2gehalten = 0;
    elektronikempfang.schranken.uebergeben(l1gehalten, l2gehalten,
                                           waage.gewicht1 < einstellungen.schwellenwert);
    if (kalibrierstatus == 0) {
        if (einstellungenoffen == 1) statusdiagnose(l1status, l2status);
        const short warOffen = m_ablauf.wiegungoffen;
        const qint32 warNummer = m_ablauf.wiegungnummer;
        const bool nachLuecke = std::exchange(m_nachLuecke, false);
        uebergeben(waage.gewicht1, l1gehalten, l2gehalten);
        nachDerUebergabe(warOffen, warNummer, nachLuecke);
        // An error of a barrier only colours its panel.
        lichtschrankenfehlerAnwenden(satz.fehlerziffer(), tauschen, l1status, l2status);
        if (einstellungen.lichtschranken == 1)
            lichtschrankenZeigen(l1status, l2status, farbe::hellblau, elektronikAlarmgrenze);
    }
    if (bearbeitungsmodus()) gewichtZeigen();
    stufe1Abschliessen(waage);
}

// The first record after the opening, on both clocks. The drain hands on the records measured
// since the opening late and all at once: on the program's clock the first of them counts from
// when the drain says it was measured, not from its receipt, which would move the opening on by
// the drain's time, so that a vehicle that came long after the opening counted as come right
// after it.
Wiegezeitpunkt Erfassung::oeffnungszeitpunkt(qint64 empfangenMs) {
    Wiegezeitpunkt zeitpunkt = m_ablauf.zeitpunkt();
    const std::optional<qint64> gemessen = std::exchange(m_oeffnungGemessenMs, std::nullopt);
    if (!gemessen) return zeitpunkt;
    // None across midnight or a clock set back: the receipt then stays the bound.
    const qint64 spaeter = std::max<qint64>(empfangenMs - *gemessen, 0);
    const Zeitzaehler& zeit = elektronikempfang.zeit;
    zeitpunkt.uhrzeit =
        std::min(zeitpunkt.uhrzeit, double(zeit.letzterEmpfangMs() - spaeter) / 1000);
    return zeitpunkt;
}
