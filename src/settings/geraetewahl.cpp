// The device choices and the controls that follow them, the database choice, and the report
// templates' options and test print.

#include "frame/datenbestand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/datenansicht.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "printouts/berichtlauf.h"
#include "printouts/ticketzeilen.h"
#include "reports/listenbericht.h"
#include "settings/frmeinst.h"
#include "widgets/berichtmaschine.h"
#include "widgets/fensterhilfen.h"
#include "widgets/meldungen.h"
#include "widgets/sperreabwarten.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>

namespace {

const QString geraeteForm = QStringLiteral("frmeinst");

} // namespace

void Frmeinst::seiteFreigeben(int seite, bool frei) {
    tab1->setTabEnabled(seite, frei);
}

void Frmeinst::cbowaage_Click() {
    seiteFreigeben(1, cbowaage->currentIndex() > 0);
}

void Frmeinst::cbolichtschranken_Click() {
    seiteFreigeben(2, cbolichtschranken->currentIndex() > 0);
}

void Frmeinst::cboanzeige_Click() {
    const int zeile = cboanzeige->currentIndex();
    if (zeile <= 0) {
        seiteFreigeben(3, false);
        return;
    }
    seiteFreigeben(3, true);
    txtintervall->setVisible(zeile == 1);
    panintervall->setVisible(zeile == 1);
    // These displays carry the traffic light themselves.
    if (zeile == 3 || zeile == 4) cboAmpel->setCurrentIndex(0);
}

void Frmeinst::cboAmpel_Click() {
    seiteFreigeben(4, cboAmpel->currentIndex() > 0);
}

void Frmeinst::cbokamera_Click() {
    seiteFreigeben(5, cbokamera->currentIndex() > 0);
}

void Frmeinst::cboFeuchteMessg_Click() {
    const bool frei = cboFeuchteMessg->currentIndex() > 0;
    seiteFreigeben(8, frei);
    m_hauptfenster.feuchtemessgeraetGewaehlt(frei);
}

void Frmeinst::cbofunk_Click() {
    seiteFreigeben(9, cbofunk->currentIndex() > 0);
}

void Frmeinst::cbolinks_Click() {
    cborechts->setCurrentIndex(cbolinks->currentIndex() == 0 ? 1 : 0);
}

void Frmeinst::cborechts_Click() {
    cbolinks->setCurrentIndex(cborechts->currentIndex() == 0 ? 1 : 0);
}

void Frmeinst::cbomessverfahren_Click() {
    // Method 20 selects the points by the light barriers and falls back on the alternative.
    cboAltMessverfahren->setEnabled(cbomessverfahren->currentIndex() == 20);
}

void Frmeinst::chkNadeldrucker_Click() {
    cboComNadeldrucker[0]->setEnabled(chkNadeldrucker[0]->isChecked());
}

void Frmeinst::chkNadeldrucker1_Click() {
    cboComNadeldrucker[1]->setEnabled(chkNadeldrucker[1]->isChecked());
}

void Frmeinst::opt1_Click() {
    cmdpfad->setEnabled(false);
    cmdreorg->setEnabled(bool(m_wartung.reorg));
    for (QRadioButton* option : optIndividuell)
        option->setEnabled(true);
}

void Frmeinst::opt2_Click() {
    cmdpfad->setEnabled(true);
    cmdreorg->setEnabled(false);
    for (QRadioButton* option : optStandard)
        option->setChecked(true);
    for (QRadioButton* option : optIndividuell)
        option->setEnabled(false);
}

void Frmeinst::cmdpfad_Click() {
    const auto fehler = [] {
        meldung::MsgBox(
            textladen(geraeteForm, QStringLiteral("Ordner"), QStringLiteral("Fehler")) +
                QStringLiteral("\n\n") +
                textladen(geraeteForm, QStringLiteral("Ordner"), QStringLiteral("Fehler1")),
            meldung::Critical, sprache.titelbedienungsfehler);
    };
    const QString datei =
        dateiauswahl(this, txtpfad->text().trimmed(), QStringLiteral("*.0001")).trimmed();
    // A cancel leaves no name and is refused as a name too short. The path keeps its case: on
    // this system names that differ in case are different files.
    txtpfad->setText(datei);
    if (!datei.endsWith(QLatin1String("0001")) || datei.size() < 7) {
        txtpfad->clear();
        fehler();
    }
}

void Frmeinst::optIndividuellerWiegeschein_Click(int i) {
    cboLLFilter[i]->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(cmdLL[i]), static_cast<QWidget*>(cmdLLDown[i]),
                       static_cast<QWidget*>(cboLL[i])})
        w->setVisible(true);
    chkNadeldrucker[i]->setEnabled(true);
    if (i == 0)
        chkNadeldrucker_Click();
    else
        chkNadeldrucker1_Click();
}

void Frmeinst::optStandardwiegeschein_Click(int i) {
    cboLLFilter[i]->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(cmdLL[i]), static_cast<QWidget*>(cmdLLDown[i]),
                       static_cast<QWidget*>(cboLL[i])})
        w->setVisible(false);
    chkNadeldrucker[i]->setEnabled(false);
    chkNadeldrucker[i]->setChecked(false);
}

void Frmeinst::cmdLLDown_Click(int i) {
    comboaufklappen(cboLL[i], cmdLLDown[i]);
}

void Frmeinst::cboLL_Click(int i) {
    if (!cboLL[i]->isVisible()) return;
    const int zeile = cboLL[i]->currentIndex();
    cmdLL[i]->setProperty("tag", QString::number(zeile));
    cmdLL[i]->setText(textladen(QStringLiteral("LLButton"), QStringLiteral("cmdll"),
                                QStringLiteral("Caption%1").arg(zeile == 0 ? 2 : 3)));
    cmdLL_Click(i);
}

void Frmeinst::cmdLL_Click(int i) {
    Datensatzgruppe& wiegungen = datenbestand().datwiegungen->recordset();
    if (!wiegungen.hatAktuelleZeile()) {
        // Without a current weighing there is nothing to print the template with.
        meldung::MsgBox(textladen(geraeteForm, QStringLiteral("cmdLL"), QStringLiteral("1")),
                        meldung::Exclamation, sprache.titelbedienungsfehler);
        return;
    }
    // Page 0 tries the ticket's template, page 6 the protocol's; the button's tag chooses the
    // designer (0) or the printing options (1).
    const QString vorlage = cboLLFilter[i]->currentText();
    const short modus = short(Val(cmdLL[i]->property("tag").toString()) + 2);
    const QList<qint32> auswahl = m_hauptfenster.wiegescheinauswahl();
    try {
        Berichtmaschine ll;
        vorlageProbieren(ll, this, i == 0 ? Vorlagenart::wiegeschein : Vorlagenart::protokoll,
                         vorlage, modus, auswahl, m_hauptfenster.betriebsart());
        return;
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) throw;
    }
    // The ticket's lines wait for another program's lock beside the window; the template opens
    // once they are written, and not at all when the wait is given up.
    const auto ticket = std::make_shared<Ticketzeilen>();
    sperreAbwarten(
        *m_speicherwarten, wiegungsdatenbank(), geraeteForm, "probeWartet", vorlage,
        [](const QString&) {},
        [auswahl, ticket] {
            *ticket = EinzelheitenWiegeschein(auswahl);
            return ticket->fehlerstatus == 0;
        },
        [this, ticket, vorlage, modus, auswahl](bool geschrieben) {
            if (!geschrieben) return;
            Berichtmaschine ll;
            wiegescheinvorlageProbieren(ll, this, *ticket, vorlage, modus, auswahl);
        });
}
