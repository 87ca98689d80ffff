// The main window's side of the radio remote: what the login asks of the window, and the radio
// feedback that the window adds to what the extra display shows.

#include "mainwindow/funkanbindung.h"

#include "acquisition/signale.h"
#include "acquisition/wiegeablauf.h"
#include "frame/voreinstellungen.h"
#include "mainwindow/funkbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "platform/ereignis.h"
#include "widgets/infozeile.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// isHidden reports only the button's own hiding, so a button whose parent is merely out of view
// still counts as ready; isVisible would refuse it. A disabled parent does make isEnabled false.
bool bereit(const QPushButton* knopf) {
    return knopf->isEnabled() && !knopf->isHidden();
}

} // namespace

void Haupt::funklageEintragen(Anzeigelage& lage) const {
    m_funk->funklageEintragen(lage);
}

bool Hauptfunkumgebung::manuellerModus() const {
    return m_haupt.wiege().optmanuell()->isChecked();
}

// Reads the radio button itself, so edit mode counts as soon as Haupt::laden checks it, before the
// devices are ready.
bool Hauptfunkumgebung::bearbeitungsmodus() const {
    return m_haupt.wiege().optbearbeiten()->isChecked();
}

bool Hauptfunkumgebung::wiegungLaeuft() const {
    return m_haupt.ablauf().wiegungoffen == 1;
}

bool Hauptfunkumgebung::einstellungenOffen() const {
    return m_haupt.erfassung().einstellungenoffen == 1;
}

bool Hauptfunkumgebung::eingangsknopfBereit() const {
    return bereit(m_haupt.wiege().cmdmlinks());
}

bool Hauptfunkumgebung::ausgangsknopfBereit() const {
    return bereit(m_haupt.wiege().cmdmrechts());
}

// Calls the window's handler directly, so the button's enabled or hidden state stops nothing here;
// eingangsknopfBereit answers that.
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

// An invalid colour, such as a default QColor(), puts the panel back to the window's button
// colour.
void Hauptfunkumgebung::infoFaerben(const QColor& farbe) {
    QLabel* panel = m_haupt.wiege().paninfo();
    QPalette p = panel->palette();
    p.setColor(QPalette::Window,
               farbe.isValid() ? farbe : m_haupt.palette().color(QPalette::Button));
    panel->setPalette(p);
    // A plain QLabel does not fill its background by default, so the palette colour alone would
    // not show.
    panel->setAutoFillBackground(true);
}

void Hauptfunkumgebung::senderpanelVerbergen() {
    m_voreinstellungen.senderpanelVerbergen();
}

// The leading :: picks the free function; without it the method would call itself without end. The
// traffic light methods below rely on the same.
void Hauptfunkumgebung::voreinstellungenanzeigen() {
    ::voreinstellungenanzeigen();
}

void Hauptfunkumgebung::angemeldetSetzen(bool angemeldet) {
    m_haupt.ablauf().funkangemeldet = angemeldet ? 1 : 0;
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
