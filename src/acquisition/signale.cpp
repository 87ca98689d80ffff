// The traffic light and the extra display as the main window drives them.

#include "acquisition/signale.h"

#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegeanzeige.h"
#include "acquisition/zusatzanzeige.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/fehler.h"

#include <utility>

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
    if (einstellungen.ampeltyp == ampeltypen::relaisbox) {
        relaisbox.schalten(schaltung);
        return;
    }
    // The telegram light only listens: what comes back on its port is dropped.
    serampel.setNurSenden(einstellungen.ampeltyp == ampeltypen::telegramm);
    Ampellampen lampen{farbe::alsWindowsfarbe(m_anzeige.ampellampe(true)),
                       farbe::alsWindowsfarbe(m_anzeige.ampellampe(false))};
    ampelSchalten(schaltung, einstellungen.ampeltyp, serampel, seranzeige, waagenlink.ampelziffer,
                  waagenlink.anzeigetext, lampen);
    m_anzeige.ampellampenFaerben(farbe::alsQColor(lampen.rot), farbe::alsQColor(lampen.gruen));
}

namespace {
QString relaisboxtext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("ampel"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}

QString anzeigetext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("zusatzanzeige"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}
} // namespace

// The relay box's lamps as it acknowledges them; its failures and its return in the event log,
// in the operator's language.
void Erfassung::relaisboxVerbinden() {
    connect(&relaisbox, &Relaisbox::lampeGeschaltet, this, [this](bool rot, int farbe) {
        const QColor neu = farbe::alsQColor(farbe);
        m_anzeige.ampellampenFaerben(rot ? neu : m_anzeige.ampellampe(true),
                                     rot ? m_anzeige.ampellampe(false) : neu);
    });
    connect(&relaisbox, &Relaisbox::stoerung, this, [this](const QString& ergebnis) {
        const QString grund =
            ergebnis.isEmpty() ? relaisboxtext("unruhig", "Eingang wird nicht ruhig") : ergebnis;
        protokollschreiben(relaisboxtext("stoerung", "Ampelsteuerung an COM%1 antwortet nicht: %2")
                               .arg(m_fund.ampelport())
                               .arg(grund));
    });
    connect(&relaisbox, &Relaisbox::wiederDa, this, [this] {
        protokollschreiben(relaisboxtext("wieder", "Ampelsteuerung an COM%1 antwortet wieder")
                               .arg(m_fund.ampelport()));
    });
}

QString Erfassung::KontrolleAmpel() {
    return relaisboxPruefen(serampel);
}

void Erfassung::timera_Timer() {
    Anzeigelage lage;
    lage.wiegemodus = istWiegemodus(m_ablauf.betriebsart);
    lage.funkbetrieb = einstellungen.funkbetrieb;
    lage.funkmodus = einstellungen.funkmodus;
    lage.funkangemeldet = m_ablauf.funkangemeldet;
    lage.alarml1 = waage.alarml1;
    lage.alarml2 = waage.alarml2;
    lage.wartemeldung = m_ablauf.wartemeldung;
    lage.gewichtsfeld = m_anzeige.gewichtsfeld();
    lage.ohneWaage = m_ohneWaage;
    m_anzeige.funklageEintragen(lage);
    const auto rahmen = anzeigerahmen(einstellungen.anzeigetyp, lage, waagenlink.ampelziffer,
                                      waagenlink.anzeigetext);
    if (!rahmen) return;
    // The display only listens: what comes back on its port is dropped. A frame that cannot be
    // written is lost; the next tick sends anew. The event log tells where a streak of failures
    // begins and ends, with the frames lost, not every tick of it.
    seranzeige.setNurSenden(true);
    try {
        seranzeige.output(*rahmen);
    } catch (const Fehler& fehler) {
        m_anzeigestoerung.eingetreten([&] {
            return anzeigetext("stoerung", "Zusatzanzeige an COM%1 nimmt nichts an: %2")
                .arg(einstellungen.portanzeige)
                .arg(fehlerursache(fehler));
        });
        return;
    }
    m_anzeigestoerung.beendet([](const auto& z) {
        return anzeigetext("wieder",
                           "Zusatzanzeige an COM%1 nimmt wieder an (%2 Anzeigen verloren)")
            .arg(einstellungen.portanzeige)
            .arg(z.mal);
    });
}
