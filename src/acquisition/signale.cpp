// The traffic light and the extra display as the main window drives them.

#include "acquisition/signale.h"

#include "acquisition/erfassung.h"
#include "acquisition/farben.h"
#include "acquisition/zusatzanzeige.h"
#include "frame/globale.h"
#include "frame/protokoll.h"
#include "mainwindow/haupt.h"
#include "platform/fehler.h"
#include "platform/widgets/lampe.h"
#include "platform/widgets/textfeld.h"

#include <QRadioButton>

void ampelaus() {
    haupt().erfassung->ampelStellen(Ampelschaltung::aus);
}

void ampelgruen() {
    haupt().erfassung->ampelStellen(Ampelschaltung::gruen);
}

void ampelrot() {
    haupt().erfassung->ampelStellen(Ampelschaltung::rot);
}

void ampelbeide() {
    haupt().erfassung->ampelStellen(Ampelschaltung::beide);
}

void Erfassung::ampelStellen(Ampelschaltung schaltung) {
    // The telegram light only listens: what comes back on its port is dropped.
    serampel.setNurSenden(ampeltyp == ampeltypen::telegramm);
    Ampellampen lampen{farbe::alsWindowsfarbe(m_haupt.shprot->farbe()),
                       farbe::alsWindowsfarbe(m_haupt.shpgrün->farbe())};
    ampelSchalten(schaltung, ampeltyp, serampel, seranzeige, ampelziffer, anzeigetext, lampen);
    if (ampeltyp == ampeltypen::relaisbox && relaisboxlage.stumm && !relaisboxlage.gemeldet) {
        relaisboxlage.gemeldet = true;
        try {
            protokollschreiben(QStringLiteral("Ampelsteuerung an COM%1 antwortet nicht: Ampel "
                                              "wird nicht mehr geschaltet")
                                   .arg(ampelport));
        } catch (const Fehler&) {
        }
    }
    m_haupt.shprot->setFarbe(farbe::alsQColor(lampen.rot));
    m_haupt.shpgrün->setFarbe(farbe::alsQColor(lampen.gruen));
}

QString Erfassung::KontrolleAmpel() {
    return relaisboxPruefen(serampel);
}

void Erfassung::timera_Timer() {
    Anzeigelage lage;
    lage.wiegemodus = m_haupt.optwiegen->isChecked() || m_haupt.optwiegens->isChecked() ||
                      m_haupt.optmanuell->isChecked();
    lage.funkbetrieb = funkbetrieb;
    lage.funkmodus = funkmodus;
    lage.funkangemeldet = funkangemeldet;
    lage.alarml1 = waage.alarml1;
    lage.alarml2 = waage.alarml2;
    lage.wartemeldung = m_haupt.wartemeldung;
    lage.gewichtsfeld = m_haupt.txtgewicht->text();
    const auto rahmen = anzeigerahmen(anzeigetyp, lage, ampelziffer, anzeigetext);
    if (!rahmen) return;
    // The display only listens: what comes back on its port is dropped. A frame that cannot be
    // written is lost; the next tick sends anew.
    seranzeige.setNurSenden(true);
    try {
        seranzeige.output(*rahmen);
    } catch (const Fehler&) {
    }
}
