// The traffic light and the extra display as the main window drives them.

#include "acquisition/signale.h"

#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegeanzeige.h"
#include "acquisition/zusatzanzeige.h"
#include "frame/globale.h"
#include "frame/protokoll.h"
#include "platform/fehler.h"

namespace {
// Without the scale link (a test of a single procedure, the end of the program) there is no
// light to switch.
void ampelStellen(Ampelschaltung schaltung) {
    if (Erfassung* erfassung = Erfassung::instanz()) erfassung->ampelStellen(schaltung);
}
} // namespace

void ampelaus() {
    ampelStellen(Ampelschaltung::aus);
}

void ampelgruen() {
    ampelStellen(Ampelschaltung::gruen);
}

void ampelrot() {
    ampelStellen(Ampelschaltung::rot);
}

void ampelbeide() {
    ampelStellen(Ampelschaltung::beide);
}

void Erfassung::ampelStellen(Ampelschaltung schaltung) {
    // The telegram light only listens: what comes back on its port is dropped.
    serampel.setNurSenden(einstellungen.ampeltyp == ampeltypen::telegramm);
    Ampellampen lampen{farbe::alsWindowsfarbe(m_anzeige.ampellampe(true)),
                       farbe::alsWindowsfarbe(m_anzeige.ampellampe(false))};
    ampelSchalten(schaltung, einstellungen.ampeltyp, serampel, relaisbox, seranzeige,
                  waagenlink.ampelziffer, waagenlink.anzeigetext, lampen);
    if (einstellungen.ampeltyp == ampeltypen::relaisbox && relaisbox.stumm && !relaisbox.gemeldet) {
        relaisbox.gemeldet = true;
        schritt([] {
            protokollschreiben(QStringLiteral("Ampelsteuerung an COM%1 antwortet nicht: Ampel "
                                              "wird nicht mehr geschaltet")
                                   .arg(einstellungen.ampelport));
        });
    }
    m_anzeige.ampellampenFaerben(farbe::alsQColor(lampen.rot), farbe::alsQColor(lampen.gruen));
}

QString Erfassung::KontrolleAmpel() {
    return relaisboxPruefen(serampel, relaisbox);
}

void Erfassung::timera_Timer() {
    Anzeigelage lage;
    lage.wiegemodus = istWiegemodus(m_ablauf.betriebsart);
    lage.funkbetrieb = einstellungen.funkbetrieb;
    lage.funkmodus = einstellungen.funkmodus;
    lage.funkangemeldet = programm.funkangemeldet;
    lage.alarml1 = waage.alarml1;
    lage.alarml2 = waage.alarml2;
    lage.wartemeldung = m_ablauf.wartemeldung;
    lage.gewichtsfeld = m_anzeige.gewichtsfeld();
    m_anzeige.funklageEintragen(lage);
    const auto rahmen = anzeigerahmen(einstellungen.anzeigetyp, lage, waagenlink.ampelziffer,
                                      waagenlink.anzeigetext);
    if (!rahmen) return;
    // The display only listens: what comes back on its port is dropped. A frame that cannot be
    // written is lost; the next tick sends anew.
    seranzeige.setNurSenden(true);
    try {
        seranzeige.output(*rahmen);
    } catch (const Fehler&) {
    }
}
