// The main window's controls of the weighing: the unit and information panels, Stop and the
// manual buttons, the mode buttons, and what the scale link and the weighing show in them.
#include "acquisition/erfassung.h"
#include "acquisition/wiegeablauf.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/ereignis.h"
#include "platform/kamera.h"
#include "platform/werte.h"
#include "platform/widgets/bildfeld.h"
#include "platform/widgets/datumsfeld.h"
#include "platform/widgets/grossanzeige.h"
#include "platform/widgets/infozeile.h"
#include "platform/widgets/lampe.h"
#include "platform/widgets/panel3d.h"
#include "platform/widgets/textfeld.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The focus handlers of the mode and manual buttons arm the input check of the window's fields,
// as every input field's does; Enter on the edit-mode button moves on to the list's start date.
class Fokusbeobachter : public QObject {
public:
    explicit Fokusbeobachter(Haupt& h) : QObject(&h), m_h(h) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::FocusIn) m_h.fokuspruefung = 1;
        if (objekt == m_h.optbearbeiten && ereignis->type() == QEvent::KeyPress &&
            sprache.entertaste == 1) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                m_h.liste().txtdatumvon()->setFocus();
                return true;
            }
        }
        return false;
    }

private:
    Haupt& m_h;
};

// A click of the operator: an error of the switch is reported instead of ending the program.
template <class Handler> void klickVerbinden(Haupt& h, QAbstractButton* knopf, Handler handler) {
    QObject::connect(knopf, &QAbstractButton::clicked, &h,
                     [&h, handler] { ereignisAusfuehren([&] { (h.*handler)(); }); });
}

} // namespace

void Haupt::wiegebedienungEinrichten() {
    pankg = new QLabel(QStringLiteral("kg"), this);
    paninfo = new Infozeile(this);
    cmdstop = new QPushButton(QStringLiteral("Stop"), this);
    cmdmlinks = new QPushButton(QStringLiteral("Eingangswiegung"), this);
    cmdmrechts = new QPushButton(QStringLiteral("Ausgangswiegung"), this);
    const std::pair<QObject*, const char*> namen[] = {{pankg, "pankg"},
                                                      {paninfo, "paninfo"},
                                                      {cmdstop, "cmdstop"},
                                                      {cmdmlinks, "cmdmlinks"},
                                                      {cmdmrechts, "cmdmrechts"}};
    for (const auto& [objekt, name] : namen)
        objekt->setObjectName(QString::fromLatin1(name));
    cmdstop->setEnabled(false);
    cmdmlinks->hide();
    cmdmrechts->hide();

    klickVerbinden(*this, optbearbeiten, &Haupt::optbearbeiten_Click);
    klickVerbinden(*this, optwiegen, &Haupt::optwiegen_Click);
    klickVerbinden(*this, optwiegens, &Haupt::optwiegens_Click);
    klickVerbinden(*this, optmanuell, &Haupt::optmanuell_Click);
    klickVerbinden(*this, cmdstop, &Haupt::cmdstop_Click);
    klickVerbinden(*this, cmdmlinks, &Haupt::cmdmlinks_Click);
    klickVerbinden(*this, cmdmrechts, &Haupt::cmdmrechts_Click);
    // The checked mode button is the mode whose sequence the scale tick feeds.
    for (auto [knopf, art] : {std::pair{optbearbeiten, Betriebsart::bearbeiten},
                              {optwiegen, Betriebsart::dynamisch},
                              {optwiegens, Betriebsart::statisch},
                              {optmanuell, Betriebsart::manuell}})
        connect(knopf, &QRadioButton::toggled, this, [this, art](bool an) {
            if (an) ablauf->betriebsart = art;
        });
    auto* beobachter = new Fokusbeobachter(*this);
    for (QWidget* knopf : std::initializer_list<QWidget*>{optbearbeiten, optwiegen, optwiegens,
                                                          optmanuell, cmdmlinks, cmdmrechts})
        knopf->installEventFilter(beobachter);
}

void Haupt::cmdstop_Click() {
    ablauf->stoppen();
}

void Haupt::cmdmlinks_Click() {
    ablauf->eingangswiegung();
}

void Haupt::cmdmrechts_Click() {
    ablauf->ausgangswiegung();
}

void Haupt::gewichtsfeldSetzen(const QString& text) {
    txtgewicht->setText(text);
}

QString Haupt::gewichtsfeld() const {
    return txtgewicht->text();
}

void Haupt::rohgewichtSetzen(const QString& wert) {
    txtgewicht->setTag(wert);
}

QString Haupt::rohgewicht() const {
    return txtgewicht->tag();
}

// Every record of the scale colours the field white: only a change is drawn, and at once.
void Haupt::gewichtsfeldFaerben(const QColor& farbe) {
    if (txtgewicht->hintergrund() == farbe) return;
    txtgewicht->setHintergrund(farbe);
    txtgewicht->repaint();
}

void Haupt::lichtschrankeFaerben(int nummer, const QColor& farbe) {
    (nummer == 1 ? panl1 : panl2)->setHintergrund(farbe);
}

QColor Haupt::lichtschrankenfarbe(int nummer) const {
    return (nummer == 1 ? panl1 : panl2)->hintergrund();
}

void Haupt::ampellampenFaerben(const QColor& rot, const QColor& gruen) {
    shprot->setFarbe(rot);
    shpgrün->setFarbe(gruen);
}

QColor Haupt::ampellampe(bool rot) const {
    return (rot ? shprot : shpgrün)->farbe();
}

void Haupt::infoSetzen(const QString& text) {
    if (ablauf->wiegungoffen == 1) ausgabehinweis.clear();
    paninfo->setText(ausgabehinweis.isEmpty() ? text
                                              : text + QStringLiteral(" –") + ausgabehinweis);
}

void Haupt::ausgabehinweisZeigen(const QString& hinweis) {
    ausgabehinweis = hinweis;
    paninfo->setText(hinweis);
}

void Haupt::einheitSetzen(const QString& text) {
    pankg->setText(text);
}

void Haupt::modusknoepfeFreigeben(bool frei) {
    for (QRadioButton* knopf : {optbearbeiten, optwiegens, optwiegen, optmanuell})
        knopf->setEnabled(frei);
}

void Haupt::stopFreigeben(bool frei) {
    cmdstop->setEnabled(frei);
}

void Haupt::manuellknoepfeFreigeben(bool frei) {
    cmdmlinks->setEnabled(frei);
    cmdmrechts->setEnabled(frei);
}

void Haupt::betriebsartWaehlen(Betriebsart art) {
    switch (art) {
    case Betriebsart::dynamisch:
        optwiegen->click();
        break;
    case Betriebsart::statisch:
        optwiegens->click();
        break;
    case Betriebsart::manuell:
        optmanuell->click();
        break;
    default:
        optbearbeiten->click();
        break;
    }
}

bool Haupt::listeGesperrt() const {
    return anzeigesperre == 1;
}

void Haupt::wiegungZeigen(qint32 lnummer) {
    Datenansicht* ansicht = datenbestand().datwiegungen;
    if (!ansicht->recordSource().endsWith(QStringLiteral(" order by Nummer"))) {
        m_liste->sortierungSetzen(QStringLiteral("Nummer"));
        m_liste->anzeigewiegungen();
    }
    // Taken in by its key, the weighing is the list's last row without reading the list to its
    // end (a list read again passes it over when it gets there). A notice of a commit may have
    // taken it in before, and a list read again holds it among its rows: the list stands on it
    // wherever it is. One the filter leaves out is not shown.
    Datensatzgruppe& liste = ansicht->recordset();
    liste.aufnehmen(lnummer);
    const int position = liste.positionVon(lnummer);
    if (position >= 0) liste.setBookmark(position);
}

// The capture window fills the live picture box from its top left corner and is clipped by it.
void Haupt::kameraOeffnen() {
    kamerafenster = kameraoeffnen(pickamera, 0, 0, 640, 480, 0);
}

void Haupt::bildAufnehmen() {
    timerkamera_Timer();
}

void Haupt::bilderFortlaufend(bool ein, int abstandMs) {
    if (ein) timerkamera->setInterval(abstandMs);
    timerkamera->setEnabled(ein);
}

bool Haupt::fensterNachVorn() {
    activateWindow();
    raise();
    if (!isMinimized()) return false;
    showNormal();
    repaint();
    pickamera->repaint();
    return true;
}

// Also before the window is first shown: it then comes up minimised.
void Haupt::fensterMinimieren() {
    setWindowState(windowState() | Qt::WindowMinimized);
}
