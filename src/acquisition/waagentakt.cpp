// The scale tick: reads what the configured electronics delivered since the last tick, averages
// it, shows it and hands every stage-1 weight to the weighing sequence of the mode that is on.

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
#include "frame/globale.h"
#include "platform/fehler.h"
#include "platform/verstaerker.h"
#include "platform/werte.h"
#include "platform/widgets/textfeld.h"

namespace {

// What one tick reads of a port at most: twice what the line carries in a tick, more than a
// device sends meanwhile, so that a backlog drains, and yet a flood cannot hold the tick.
constexpr int lesezeitMs = 200;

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
    if (einstellungen.waagentyp < 1 || einstellungen.waagentyp > 3) return;
    // Off while the tick runs, so that the weighing sequences it calls never overlap a tick.
    Timer1.setEnabled(false);
    try {
        if (einstellungen.waagentyp == 1)
            verstaerkerLesen();
        else if (einstellungen.waagentyp == 2)
            kv7Lesen();
        else
            elektronikLesen();
        Timer1.setEnabled(true);
    } catch (const Fehler&) {
        // The tick stays off: without readings the watchdog marks the link silent and brings it
        // back. Damaged records never get here: the reading drops them.
    }
    // The measuring points that the weighing sequences collected in this tick, and the list.
    m_ablauf.nachDemTakt();
    if (programm.einstellungenoffen == 1) emit diagnoseGeschrieben();
}

void Erfassung::verstaerkerLesen() {
    const Waageneinstellungen e = waageneinstellungen();
    short l1status = 0;
    short l2status = 0;
    double messwert = 0;
    unsigned char status = 0;
    while (verstaerker().statusLesen(einstellungen.portwaage, messwert, status) == 1) {
        gutesLesen();
        uhr::nachrichtenVerarbeiten();
        lesezaehlerErhoehen(waagenlink.lesezaehler);
        if (programm.einstellungenoffen == 1) {
            const double gewicht =
                verstaerkerUmrechnen(messwert, waagenlink.verstaerkerfaktor, e.kalfaktor);
            verstaerkerlesungZeigen(gewicht);
        }
        const Mittelungsschritt schritt =
            messungAufnehmen(waage, messwert, waagenlink.verstaerkerfaktor, e);
        if (!schritt.stufe1) continue;
        m_anzeige.rohgewichtSetzen(Str(waage.gewicht1));
        if (programm.einstellungenoffen == 1) verstaerkerdiagnose(schritt);
        if (programm.kalibrierstatus == 0) {
            lichtschrankenAusStatusbyte(status, einstellungen.lichtschrankentauschen == 1, l1status,
                                        l2status);
            uebergeben(waage.gewicht1, l1status, l2status);
        }
        if (bearbeitungsmodus()) gewichtZeigen();
        stufe1Abschliessen(waage);
    }
    if (einstellungen.lichtschranken == 1)
        lichtschrankenZeigen(l1status, l2status, farbe::dunkelblau, verstaerkerAlarmgrenze);
}

void Erfassung::kv7Lesen() {
    if (!serkv7.portOpen()) return;
    // A frame split across two ticks is lost: the next "=" starts a new one.
    Kv7Empfang empfang;
    for (qsizetype rest = serkv7.bytesInZeit(lesezeitMs); rest > 0 && serkv7.inBufferCount() > 0;) {
        const QByteArray gelesen = serkv7.input(rest);
        rest -= gelesen.size();
        for (const char zeichen : gelesen)
            if (const auto telegramm = empfang.zeichen(zeichen)) kv7Uebernehmen(*telegramm);
    }
}

void Erfassung::kv7Uebernehmen(const Kv7Telegramm& telegramm) {
    if (!telegramm.gueltig) {
        m_anzeige.gewichtsfeldSetzen(QString::fromLatin1(kv7Ungueltig));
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

void Erfassung::elektronikLesen() {
    // The port search reads the port itself while it runs.
    if (m_suchtWaage || !serwaage.portOpen() || serwaage.inBufferCount() == 0) return;
    elektronikVerarbeiten(serwaage.input(serwaage.bytesInZeit(lesezeitMs)));
}

void Erfassung::elektronikVerarbeiten(const QByteArray& eingang) {
    elektronikpuffer::anfuegen(waagenlink.empfangspuffer, eingang);
    const Waageneinstellungen e = waageneinstellungen();
    // The barrier states carry from record to record within a tick.
    short l1status = 0;
    short l2status = 0;
    elektronikempfang.verworfeneSaetze +=
        elektronikpuffer::saetzeEntnehmen(
            waagenlink.empfangspuffer, elektronikpuffer::satzlaenge(waagenlink.telegrammart),
            [&](const QByteArray& text) { satzVerarbeiten(text, e, l1status, l2status); })
            .verworfen;
}

void Erfassung::satzVerarbeiten(const QByteArray& text, const Waageneinstellungen& e,
                                short& l1status, short& l2status) {
    gutesLesen();
    lesezaehlerErhoehen(waagenlink.lesezaehler);
    const Elektronikdatensatz satz = Elektronikdatensatz::lesen(text);
    if (programm.einstellungenoffen == 1) eckendiagnose(satz, e.kalfaktor);
    const Mittelungsschritt schritt = satzAufnehmen(waage, satz, e);
    if (programm.einstellungenoffen == 1) elektronikdiagnose(schritt, text);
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
    if (programm.kalibrierstatus == 0) {
        if (programm.einstellungenoffen == 1) statusdiagnose(l1status, l2status);
        uebergeben(waage.gewicht1, l1gehalten, l2gehalten);
        // An error of a barrier only colours its panel.
        lichtschrankenfehlerAnwenden(satz.fehlerziffer(), tauschen, l1status, l2status);
        if (einstellungen.lichtschranken == 1)
            lichtschrankenZeigen(l1status, l2status, farbe::hellblau, elektronikAlarmgrenze);
    }
    if (bearbeitungsmodus()) gewichtZeigen();
    stufe1Abschliessen(waage);
}
