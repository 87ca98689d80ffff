// The main window's weighing display: the mode bar, the information and unit panels, Stop, the
// zero button, the lamps and light barriers, the live weight and the manual buttons, and what
// the scale link and the weighing show in them.
#include "mainwindow/wiegebereich.h"

#include "acquisition/wiegeablauf.h"
#include "frame/einstellungswerte.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/ereignis.h"
#include "platform/twips.h"
#include "widgets/grossanzeige.h"
#include "widgets/infozeile.h"
#include "widgets/lampe.h"
#include "widgets/panel3d.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A click of the operator: an error of its action is reported instead of ending the program.
template <class Handler>
void klickVerbinden(Wiegebereich& bereich, QAbstractButton* knopf, Handler handler) {
    // bereich is also the connection's context: the connection ends when it is destroyed, so the
    // captured reference does not outlive it. The handler is copied into the outer lambda, as the
    // parameter is gone by the time of a click.
    QObject::connect(knopf, &QAbstractButton::clicked, &bereich,
                     [&bereich, handler] { ereignisAusfuehren([&] { (bereich.*handler)(); }); });
}

} // namespace

// Apart from m_panmodus the widgets are created without a parent; they get one, and with it an
// owner, when the layouts below take them in. A widget added here must go into a layout or be
// given a parent. m_panmodus is a child from the start but stands in none of these layouts.
Wiegebereich::Wiegebereich(Wiegeablauf& ablauf, Umgebung umgebung, QWidget* parent)
    : QWidget(parent), m_ablauf(ablauf), m_umgebung(std::move(umgebung)),
      m_panl1(new Panel3D(QStringLiteral("L1"))), m_panl2(new Panel3D(QStringLiteral("L2"))),
      m_shprot(new Lampe(Qt::red)), m_shpgrün(new Lampe(Qt::green)), m_txtgewicht(new Grossanzeige),
      m_cmdt(new QPushButton(QStringLiteral("+/- 0"))),
      m_optbearbeiten(new QRadioButton(QStringLiteral("bearbeiten"))),
      m_optwiegen(new QRadioButton(QStringLiteral("dynamisch wiegen"))),
      m_optwiegens(new QRadioButton(QStringLiteral("statisch wiegen"))),
      m_optmanuell(new QRadioButton(QStringLiteral("manuell wiegen"))),
      m_pankg(new QLabel(QStringLiteral("kg"))), m_paninfo(new Infozeile),
      m_cmdstop(new QPushButton(QStringLiteral("Stop"))),
      m_cmdmlinks(new QPushButton(QStringLiteral("Eingangswiegung"))),
      m_cmdmrechts(new QPushButton(QStringLiteral("Ausgangswiegung"))),
      m_panmodus(new QFrame(this)) {
    // The names are given as UTF-8 because shpgrün is not plain ASCII.
    const std::pair<QObject*, const char*> namen[] = {{m_panl1, "panl1"},
                                                      {m_panl2, "panl2"},
                                                      {m_shprot, "shprot"},
                                                      {m_shpgrün, "shpgrün"},
                                                      {m_txtgewicht, "txtgewicht"},
                                                      {m_cmdt, "cmdt"},
                                                      {m_optbearbeiten, "optbearbeiten"},
                                                      {m_optwiegen, "optwiegen"},
                                                      {m_optwiegens, "optwiegens"},
                                                      {m_optmanuell, "optmanuell"},
                                                      {m_pankg, "pankg"},
                                                      {m_paninfo, "paninfo"},
                                                      {m_cmdstop, "cmdstop"},
                                                      {m_cmdmlinks, "cmdmlinks"},
                                                      {m_cmdmrechts, "cmdmrechts"},
                                                      {m_panmodus, "panmodus"}};
    for (const auto& [objekt, name] : namen)
        objekt->setObjectName(QString::fromUtf8(name));
    m_panl1->setFixedSize(21, 17);
    m_panl2->setFixedSize(21, 17);
    m_shprot->setFixedSize(17, 13);
    m_shpgrün->setFixedSize(17, 13);
    // Stop waits for stopFreigeben, and the manual buttons stay hidden until manuellknoepfeZeigen
    // shows them.
    m_cmdstop->setEnabled(false);
    m_cmdmlinks->hide();
    m_cmdmrechts->hide();

    // The mode bar, which the window places across its top.
    m_panmodus->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The equal stretch gives the four buttons the same share of the bar. The layout also makes
    // them children of m_panmodus, and radio buttons exclude one another by sharing a parent: one
    // placed elsewhere could stay checked beside another.
    auto* modi = new QHBoxLayout(m_panmodus);
    for (QRadioButton* knopf : {m_optbearbeiten, m_optwiegen, m_optwiegens, m_optmanuell})
        modi->addWidget(knopf, 1);

    // The information line over the live weight, with Stop, the zero button, the lamps and the
    // light barriers beside it, the unit beside the weight and the manual buttons under it.
    auto* gewicht = new QGridLayout(this);
    gewicht->setContentsMargins({});
    auto* zustand = new QHBoxLayout;
    for (QWidget* element : std::initializer_list<QWidget*>{m_cmdstop, m_cmdt, m_shprot, m_shpgrün})
        zustand->addWidget(element);
    // The stretch takes up the free width, so Stop, the zero button and the lamps stand left and
    // the light barriers right.
    zustand->addStretch();
    zustand->addWidget(m_panl1);
    zustand->addWidget(m_panl2);
    gewicht->addWidget(m_paninfo, 0, 0);
    gewicht->addLayout(zustand, 0, 1);
    gewicht->addWidget(m_txtgewicht, 1, 0);
    gewicht->addWidget(m_pankg, 1, 1);
    gewicht->addWidget(m_cmdmlinks, 2, 0);
    gewicht->addWidget(m_cmdmrechts, 2, 1);
    // The fixed widths keep the two columns steady while weights and units of different length are
    // shown.
    m_txtgewicht->setFixedWidth(twips::pixel(4595));
    m_pankg->setFixedWidth(twips::pixel(3495));

    // A mode button's click is the window's, which rearranges itself for the mode.
    for (auto [knopf, art] : {std::pair{m_optbearbeiten, Betriebsart::bearbeiten},
                              {m_optwiegen, Betriebsart::dynamisch},
                              {m_optwiegens, Betriebsart::statisch},
                              {m_optmanuell, Betriebsart::manuell}})
        connect(knopf, &QRadioButton::clicked, this,
                [this, art] { emit betriebsartGeklickt(art); });
    // These three go through klickVerbinden because they act on the weighing sequence, whose
    // errors are to be reported. The mode buttons above merely emit a signal.
    klickVerbinden(*this, m_cmdstop, &Wiegebereich::cmdstop_Click);
    klickVerbinden(*this, m_cmdmlinks, &Wiegebereich::cmdmlinks_Click);
    klickVerbinden(*this, m_cmdmrechts, &Wiegebereich::cmdmrechts_Click);
    // The checked mode button is the mode whose sequence the scale tick feeds.
    for (auto [knopf, art] : {std::pair{m_optbearbeiten, Betriebsart::bearbeiten},
                              {m_optwiegen, Betriebsart::dynamisch},
                              {m_optwiegens, Betriebsart::statisch},
                              {m_optmanuell, Betriebsart::manuell}})
        connect(knopf, &QRadioButton::toggled, this, [this, art](bool an) {
            // A change of mode toggles two buttons, and the one switched off is passed over here.
            // Qt emits toggled before clicked, so the sequence already has the new mode when
            // betriebsartGeklickt goes out. A click on the button already checked emits clicked
            // alone.
            if (an) m_ablauf.betriebsart = art;
        });
    // Stop and the zero button are left out, so taking the focus there does not call
    // fokusErhalten.
    for (QWidget* knopf : std::initializer_list<QWidget*>{
             m_optbearbeiten, m_optwiegen, m_optwiegens, m_optmanuell, m_cmdmlinks, m_cmdmrechts})
        knopf->installEventFilter(this);
}

// The focus handlers of the mode and manual buttons arm the input check of the window's fields,
// as every input field's does; Enter on the edit-mode button moves on to the list's start date.
bool Wiegebereich::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The event is not held back: the button still receives its focus after the call.
    if (ereignis->type() == QEvent::FocusIn) m_umgebung.fokusErhalten();
    if (objekt == m_optbearbeiten && ereignis->type() == QEvent::KeyPress &&
        sprache.entertaste == 1) {
        // The cast is sound because the type was tested as KeyPress above. Return is the main key,
        // Enter the one on the number pad.
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            m_umgebung.weiterZumStartdatum();
            // True ends the key press here, so the button does not handle it as well. All other
            // events go on to their widget.
            return true;
        }
    }
    return false;
}

void Wiegebereich::cmdstop_Click() {
    m_ablauf.stoppen();
}

// The button's click and Haupt::cmdmlinks_Click both come here. An error is caught in the button's
// connection, not in this method, so Haupt's caller gets it itself. The same holds for
// cmdmrechts_Click.
void Wiegebereich::cmdmlinks_Click() {
    m_ablauf.eingangswiegung();
}

void Wiegebereich::cmdmrechts_Click() {
    m_ablauf.ausgangswiegung();
}

void Wiegebereich::gewichtsfeldSetzen(const QString& text) {
    m_txtgewicht->setText(text);
}

QString Wiegebereich::gewichtsfeld() const {
    return m_txtgewicht->text();
}

// The raw weight travels in the display's tag, apart from the text that gewichtsfeldSetzen writes;
// whoever needs both up to date sets both.
void Wiegebereich::rohgewichtSetzen(const QString& wert) {
    m_txtgewicht->setTag(wert);
}

QString Wiegebereich::rohgewicht() const {
    return m_txtgewicht->tag();
}

// Every record of the scale colours the field white: only a change is drawn, and at once.
void Wiegebereich::gewichtsfeldFaerben(const QColor& farbe) {
    if (m_txtgewicht->hintergrund() == farbe) return;
    m_txtgewicht->setHintergrund(farbe);
    // repaint draws before it returns, where update would wait for the event loop, which may be
    // held up while the scale's data is being worked on.
    m_txtgewicht->repaint();
}

// 1 is L1; any other number means L2. lichtschrankenfarbe chooses in the same way, so a colour is
// read back from the panel it was set on.
void Wiegebereich::lichtschrankeFaerben(int nummer, const QColor& farbe) {
    (nummer == 1 ? m_panl1 : m_panl2)->setHintergrund(farbe);
}

QColor Wiegebereich::lichtschrankenfarbe(int nummer) const {
    return (nummer == 1 ? m_panl1 : m_panl2)->hintergrund();
}

// Both lamps are set in one call, so a caller that changes one must pass the other's present
// colour too, which ampellampe gives.
void Wiegebereich::ampellampenFaerben(const QColor& rot, const QColor& gruen) {
    m_shprot->setFarbe(rot);
    m_shpgrün->setFarbe(gruen);
}

QColor Wiegebereich::ampellampe(bool rot) const {
    return (rot ? m_shprot : m_shpgrün)->farbe();
}

void Wiegebereich::infoSetzen(const QString& text) {
    // An open weighing drops the remembered hint for good. Example: after ausgabehinweisZeigen
    // with X, the text A appears together with X; once wiegungoffen is 1, A appears alone, and X
    // does not come back when the weighing ends.
    if (m_ablauf.wiegungoffen == 1) m_ausgabehinweis.clear();
    if (m_ausgabehinweis.isEmpty())
        m_paninfo->setText(text);
    else
        m_paninfo->setText(text, m_ausgabehinweis);
}

void Wiegebereich::ausgabehinweisZeigen(const QString& hinweis) {
    // The hint is remembered as well as shown: on its own now, and beside the text from the next
    // infoSetzen on.
    m_ausgabehinweis = hinweis;
    m_paninfo->setText(hinweis);
}

void Wiegebereich::ausgabehinweisLoeschen() {
    // Just the memory is cleared. The line keeps what it shows until it is next set.
    m_ausgabehinweis.clear();
}

void Wiegebereich::einheitSetzen(const QString& text) {
    m_pankg->setText(text);
}

void Wiegebereich::modusknoepfeFreigeben(bool frei) {
    // While the buttons are disabled betriebsartWaehlen has no effect either, because click does
    // nothing on a disabled button. To choose a mode from the program, free them first.
    for (QRadioButton* knopf : {m_optbearbeiten, m_optwiegens, m_optwiegen, m_optmanuell})
        knopf->setEnabled(frei);
}

void Wiegebereich::stopFreigeben(bool frei) {
    m_cmdstop->setEnabled(frei);
}

// Enabling is separate from showing: manuellknoepfeZeigen decides whether the buttons are seen,
// this whether they can be pressed.
void Wiegebereich::manuellknoepfeFreigeben(bool frei) {
    m_cmdmlinks->setEnabled(frei);
    m_cmdmrechts->setEnabled(frei);
}

void Wiegebereich::betriebsartWaehlen(Betriebsart art) {
    // click is used instead of setChecked because it emits both signals: toggled sets the
    // sequence's mode and clicked lets the window rearrange itself. setChecked would change the
    // mode and leave the window as it was.
    switch (art) {
    case Betriebsart::dynamisch:
        m_optwiegen->click();
        break;
    case Betriebsart::statisch:
        m_optwiegens->click();
        break;
    case Betriebsart::manuell:
        m_optmanuell->click();
        break;
    // Takes bearbeiten and any value without a case of its own, so an unknown mode ends in editing
    // and not in weighing.
    default:
        m_optbearbeiten->click();
        break;
    }
}

// A hidden widget takes no room in its layout, so the row closes up. Colours set meanwhile are
// kept and show when it is visible again; the same goes for the lamps.
void Wiegebereich::lichtschrankenZeigen(bool sichtbar) {
    m_panl1->setVisible(sichtbar);
    m_panl2->setVisible(sichtbar);
}

void Wiegebereich::ampellampenZeigen(bool sichtbar) {
    m_shprot->setVisible(sichtbar);
    m_shpgrün->setVisible(sichtbar);
}

void Wiegebereich::manuellknoepfeZeigen(bool sichtbar) {
    m_cmdmlinks->setVisible(sichtbar);
    m_cmdmrechts->setVisible(sichtbar);
}

// Replaces the fixed captions of the constructor. The texts and richtunglinks are read at each
// call, so it must run again after either changes.
void Wiegebereich::manuellknoepfeBeschriften() {
    const QString form = QStringLiteral("haupt");
    const QString eingang = textladen(form, QStringLiteral("allgemein"), QStringLiteral("eingang"));
    const QString ausgang = textladen(form, QStringLiteral("allgemein"), QStringLiteral("ausgang"));
    // Any value but 0 swaps the captions: with 1 the left button reads ausgang and the right one
    // eingang.
    const bool getauscht = einstellungen.richtunglinks != 0;
    m_cmdmlinks->setText(getauscht ? ausgang : eingang);
    m_cmdmrechts->setText(getauscht ? eingang : ausgang);
}
