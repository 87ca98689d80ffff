// The radio remote on the main window: the receiver's port and timers, their handlers, and what
// the extra display shows of a login.

#include "mainwindow/funkanbindung.h"

#include "acquisition/erfassung.h"
#include "acquisition/signale.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/zusatzanzeige.h"
#include "frame/globale.h"
#include "frame/voreinstellungen.h"
#include "mainwindow/haupt.h"
#include "mainwindow/wiegebereich.h"
#include "platform/ereignis.h"
#include "platform/widgets/infozeile.h"
#include "platform/widgets/panel3d.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool bereit(const QPushButton* knopf) {
    return knopf->isEnabled() && !knopf->isHidden();
}

} // namespace

void Haupt::funkEinrichten() {
    const auto zeitgeber = [this](const char* name, int intervall) {
        auto* t = new Zeitgeber(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setEnabled(false);
        t->setInterval(intervall);
        return t;
    };
    timerfunk = zeitgeber("timerfunk", 200);
    timerfunkablauf = zeitgeber("timerfunkablauf", 65000);
    timerfunksignalisierung = zeitgeber("timerfunksignalisierung", 500);
    m_funkumgebung = std::make_unique<Hauptfunkumgebung>(*this);
    m_funkempfang = std::make_unique<Funkempfang>(serfunk, *timerfunksignalisierung,
                                                  *timerfunkablauf, *m_funkumgebung);
    for (auto [zeitgeber, handler] :
         {std::pair{timerfunk, &Haupt::timerfunk_Timer},
          {timerfunkablauf, &Haupt::timerfunkablauf_Timer},
          {timerfunksignalisierung, &Haupt::timerfunksignalisierung_Timer}})
        connect(zeitgeber, &Zeitgeber::timer, this,
                [this, handler] { ereignisAusfuehren([this, handler] { (this->*handler)(); }); });
    erfassung->funkempfaengerSetzen(&serfunk, [this] {
        timerfunk->setEnabled(true);
        timerfunksignalisierung->setEnabled(false);
        timerfunkablauf->setEnabled(false);
    });
}

void Haupt::timerfunk_Timer() {
    m_funkempfang->timerfunk_Timer();
}

void Haupt::timerfunkablauf_Timer() {
    m_funkempfang->timerfunkablauf_Timer();
}

void Haupt::timerfunksignalisierung_Timer() {
    m_funkempfang->timerfunksignalisierung_Timer();
}

void Haupt::funklageEintragen(Anzeigelage& lage) const {
    lage.funksignalisierung = timerfunksignalisierung->isEnabled();
    lage.funksender = funkvorgabe.sender;
    lage.funktaste = funkvorgabe.taste;
    lage.funkeingabemodus = funkvorgabe.eingabeschritt;
}

bool Hauptfunkumgebung::manuellerModus() const {
    return m_haupt.wiege().optmanuell()->isChecked();
}

bool Hauptfunkumgebung::bearbeitungsmodus() const {
    return m_haupt.wiege().optbearbeiten()->isChecked();
}

bool Hauptfunkumgebung::wiegungLaeuft() const {
    return m_haupt.ablauf->wiegungoffen == 1;
}

bool Hauptfunkumgebung::eingangsknopfBereit() const {
    return bereit(m_haupt.wiege().cmdmlinks());
}

bool Hauptfunkumgebung::ausgangsknopfBereit() const {
    return bereit(m_haupt.wiege().cmdmrechts());
}

void Hauptfunkumgebung::cmdmlinks_Click() {
    m_haupt.cmdmlinks_Click();
}

void Hauptfunkumgebung::cmdmrechts_Click() {
    m_haupt.cmdmrechts_Click();
}

void Hauptfunkumgebung::infoSetzen(const QString& text) {
    m_haupt.infoSetzen(text);
}

QString Hauptfunkumgebung::info() const {
    return m_haupt.wiege().paninfo()->text();
}

void Hauptfunkumgebung::infoFaerben(const QColor& farbe) {
    QLabel* panel = m_haupt.wiege().paninfo();
    QPalette p = panel->palette();
    p.setColor(QPalette::Window,
               farbe.isValid() ? farbe : m_haupt.palette().color(QPalette::Button));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

void Hauptfunkumgebung::senderpanelVerbergen() {
    m_haupt.panvfunk->hide();
}

void Hauptfunkumgebung::voreinstellungenanzeigen() {
    ::voreinstellungenanzeigen();
}

void Hauptfunkumgebung::ampelbeide() {
    ::ampelbeide();
}

void Hauptfunkumgebung::ampelrot() {
    ::ampelrot();
}

void Hauptfunkumgebung::ampelgruen() {
    ::ampelgruen();
}
