#include "acquisition/erfassung.h"

#include "acquisition/farben.h"
#include "acquisition/lichtschranken.h"
#include "acquisition/waagenlink.h"
#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "mainwindow/haupt.h"
#include "platform/werte.h"
#include "platform/widgets/panel3d.h"
#include "platform/widgets/textfeld.h"

#include <QApplication>
#include <QRadioButton>

Erfassung::Erfassung(Haupt& haupt) : QObject(&haupt), m_haupt(haupt) {
    Timer1.setInterval(100);
    timerwaageok.setEnabled(false);
    timerwaageok.setInterval(5000);
    timera.setEnabled(false);
    timera.setInterval(500);
    connect(&Timer1, &Zeitgeber::timer, this, &Erfassung::Timer1_Timer);
    connect(&timerwaageok, &Zeitgeber::timer, this, &Erfassung::timerwaageok_Timer);
    connect(&timera, &Zeitgeber::timer, this, &Erfassung::timera_Timer);
    for (Panel3D* panel : {haupt.panl1, haupt.panl2})
        panel->setHintergrund(farbe::alsQColor(farbe::weiss));
    haupt.txtgewicht->setHintergrund(farbe::alsQColor(farbe::weiss));
}

// A good reading restarts the watchdog and shows the link as alive.
void Erfassung::gutesLesen() {
    timerwaageok.setEnabled(false);
    timerwaageok.setEnabled(true);
    m_haupt.txtgewicht->setHintergrund(farbe::alsQColor(farbe::weiss));
}

void Erfassung::uebergeben(double& messwert, short& l1status, short& l2status) {
    if (m_haupt.optwiegen->isChecked() && messwertdyn) messwertdyn(messwert, l1status, l2status);
    if (m_haupt.optwiegens->isChecked() && messwertstat) messwertstat(messwert, l1status, l2status);
    if (m_haupt.optmanuell->isChecked() && messwertmanuell)
        messwertmanuell(messwert, l1status, l2status);
}

bool Erfassung::bearbeitungsmodus() const {
    return m_haupt.optbearbeiten->isChecked();
}

// The latest stage-2 weight, rounded to tens.
void Erfassung::gewichtZeigen() {
    Currency gewicht = Currency::ausDouble(waage.gewicht2);
    m_haupt.txtgewicht->setText(Format(rundenzehner(gewicht), QStringLiteral("###,###,##0")));
}

void Erfassung::lichtschrankenZeigen(short l1status, short l2status, int unterbrochenFarbe,
                                     int grenze) {
    for (auto [panel, status] : {std::pair{m_haupt.panl1, l1status}, {m_haupt.panl2, l2status}})
        panel->setHintergrund(farbe::alsQColor(lichtschrankenfarbe(
            status, farbe::alsWindowsfarbe(panel->hintergrund()), unterbrochenFarbe)));
    alarmPruefen(m_haupt.panl1, l1status, grenze, waage.unterbrechungl1, waage.alarml1);
    alarmPruefen(m_haupt.panl2, l2status, grenze, waage.unterbrechungl2, waage.alarml2);
}

void Erfassung::alarmPruefen(Panel3D* panel, short status, int grenze, short& unterbrechung,
                             short& alarm) {
    if (!lichtschrankenalarm(status, waage.gewichtaktuell, einstellungen.schwellenwert, grenze,
                             unterbrechung, alarm))
        return;
    QApplication::beep();
    panel->setHintergrund(farbe::alsQColor(farbe::rot));
}

#include "moc_erfassung.cpp"
