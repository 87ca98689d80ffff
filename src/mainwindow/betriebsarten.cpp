// The four operating modes as the main window shows them: edit mode and the dynamic, static and
// manual weighing. The mode is the checked mode button; switching it re-arranges the window and
// hands the rest to the weighing sequence.
#include "acquisition/erfassung.h"
#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/einstellungen.h"
#include "frame/einstellungswerte.h"
#include "mainwindow/bearbeitungsregeln.h"
#include "mainwindow/befehlsleiste.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/sortierung.h"
#include "mainwindow/voreinstellungsbereich.h"
#include "mainwindow/wiegebereich.h"
#include "platform/ereignis.h"
#include "platform/twips.h"
#include "platform/werte.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace wiegeablauf;

void Haupt::bearbeitungszustandSetzen(bool bearbeiten) {
    using enum Bearbeitungsregel;
    const std::pair<QWidget*, Bearbeitungsregel> regeln[] = {
        {m_liste->txtdatumvon(), frei},
        {m_liste->txtdatumbis(), frei},
        {m_liste->cbofilterartikel(), eigeneDatenbank},
        {m_liste->cbofilteradresse(), eigeneDatenbank},
        {m_liste->cbofilterschlag(), eigeneDatenbank},
        {m_liste->cboFZuordnung(), eigeneDatenbank},
        {m_liste->cboFFahrzeug1(), eigeneDatenbank},
        {m_liste->cboFFahrzeug2(), eigeneDatenbank},
        {m_liste->chklinks(), frei},
        {m_liste->chkrechts(), frei},
        {m_liste->cmdlinks(), frei},
        {m_liste->cmdrechts(), frei},
        {m_liste->grdwiegungen(), frei},
        {m_wiegebereich->cmdstop(), gesperrt},
        {m_tabwiegungen, frei},
        {m_wiegebereich->cmdt(), waagenart},
    };
    for (const auto& [element, regel] : regeln)
        if (const std::optional<bool> an = freigabe(regel, bearbeiten, &m_erfassung->waagenart()))
            element->setEnabled(*an);
    m_befehlsleiste->bearbeitungszustandSetzen(bearbeiten);
}

void Haupt::wiegemodusEinschalten(Betriebsart art) {
    // The scale weighs only with settings that pass the settings window's rules.
    if (!einstellungsmaengel().isEmpty()) {
        wiegenVerweigern();
        return;
    }
    // The weighing in the editor is checked and saved before edit mode ends: a refused entry
    // keeps edit mode (its message told), and a save that waits for another program's lock
    // holds the switch until it went through, in edit mode meanwhile.
    if (m_ablauf->wiegemodus == 0 && !m_editor->editorVerlassen([this, art] {
            ereignisAusfuehren([&] { betriebsartWaehlen(art); });
        })) {
        m_wiegebereich->optbearbeiten()->setChecked(true);
        return;
    }
    m_wiegebereich->ausgabehinweisLoeschen();
    m_liste->sortierungSetzen(QStringLiteral("Nummer"));
    sortierungspeichern(QStringLiteral("grdwiegungen"), m_liste->sortierung());
    // The filters are reset without a reload of their own: the list is read once, when the
    // weighing mode begins or a direction box changed.
    const bool richtungen = m_liste->chklinks()->isChecked() && m_liste->chkrechts()->isChecked();
    const short sperre = anzeigesperre;
    anzeigesperre = 1;
    m_liste->filteralle();
    anzeigesperre = sperre;
    if (m_ablauf->wiegemodus == 0 || !richtungen) m_liste->anzeigewiegungen();
    m_bildbereich->bildbereichSetzen(150, 3650, 0);
    m_tabwiegungen->setCurrentIndex(0);
    const bool manuell = art == Betriebsart::manuell;
    m_wiegebereich->manuellknoepfeZeigen(manuell);
    bearbeitungszustandSetzen(false);
    m_ablauf->wiegemodusEinschalten(art);
}

void Haupt::wiegenVerweigern() {
    if (m_ablauf->betriebsart == Betriebsart::bearbeiten)
        m_wiegebereich->optbearbeiten()->setChecked(true);
    else
        m_wiegebereich->betriebsartWaehlen(Betriebsart::bearbeiten);
    infoSetzen(einstellungsmaengelZeile());
}

void Haupt::einstellungenNeuLaden() {
    einstellungenladen(*this);
    if (!einstellungsmaengel().isEmpty() && m_ablauf->wiegemodus == 1) wiegenVerweigern();
}

// A window taller than 13,000 twips shows the live camera below the stored picture while the
// camera is on; otherwise the stored picture stands alone.
void Haupt::bearbeitungsbilderLegen() {
    if (twips::ausPixel(height()) > 13000 && einstellungen.kameraaktiv == 1)
        m_bildbereich->bildbereichSetzen(7350, 3650, 3650);
    else
        m_bildbereich->bildbereichSetzen(150, 0, 3650);
}

void Haupt::optbearbeiten_Click() {
    m_wiegebereich->ausgabehinweisLoeschen();
    bearbeitungsbilderLegen();
    m_wiegebereich->manuellknoepfeZeigen(false);
    bearbeitungszustandSetzen(true);
    m_voreinstellungen->voreinstellungenAusblenden();
    // From here on a step that fails is passed over.
    schritt([&] { m_bildbereich->bilderLaden(); });
    m_ablauf->bearbeitungsmodusEinschalten();
    schritt([&] { m_editor->ladenwiegungen(); });
}

void Haupt::optwiegen_Click() {
    wiegemodusEinschalten(Betriebsart::dynamisch);
}

void Haupt::optwiegens_Click() {
    wiegemodusEinschalten(Betriebsart::statisch);
}

void Haupt::optmanuell_Click() {
    wiegemodusEinschalten(Betriebsart::manuell);
}
