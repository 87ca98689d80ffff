/*
 * Shows one page of a Seitenmodell as an image in a scroll area. Buttons, keys and the zoom list
 * all end in setSeite or setZoom, which store the new state and call zeigen. zeigen alone derives
 * the label, the enabled buttons and the picture from m_seite, m_zoom and the page count. Printing
 * hands over the whole model, whichever page is shown.
 */
#include "platform/vorschaufenster.h"

#include "platform/drucker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The resolution at zoom 1.0; at 150 % a page is rendered with 96 * 1.5 = 144 dpi.
constexpr double bildschirmDpi = 96;
}

Vorschaufenster::Vorschaufenster(const Seitenmodell& seiten, QWidget* parent)
    : QDialog(parent), cmdErste(new QPushButton(QStringLiteral("|<"), this)),
      cmdZurueck(new QPushButton(QStringLiteral("<"), this)),
      cmdWeiter(new QPushButton(QStringLiteral(">"), this)),
      cmdLetzte(new QPushButton(QStringLiteral(">|"), this)), cboZoom(new QComboBox(this)),
      cmdDrucken(new QPushButton(tr("&Drucken"), this)),
      cmdSchliessen(new QPushButton(tr("&Schließen"), this)), lblSeite(new QLabel(this)),
      bild(new QLabel), m_seiten(seiten), m_flaeche(new QScrollArea(this)) {
    setObjectName(QStringLiteral("Vorschaufenster"));
    // The list's element type is deduced from the first entry, which therefore spells out
    // std::pair.
    for (const auto& [knopf, name] : {std::pair{cmdErste, "cmdErste"},
                                      {cmdZurueck, "cmdZurueck"},
                                      {cmdWeiter, "cmdWeiter"},
                                      {cmdLetzte, "cmdLetzte"},
                                      {cmdDrucken, "cmdDrucken"},
                                      {cmdSchliessen, "cmdSchliessen"}})
        knopf->setObjectName(QString::fromLatin1(name));
    // The factor travels as the item's data (150 gives 1.5), so the handler below need not parse
    // the text.
    for (int prozent : {50, 75, 100, 150, 200})
        cboZoom->addItem(QStringLiteral("%1 %").arg(prozent), prozent / 100.0);
    // Index 2 is 100 %, matching the initial m_zoom of 1.0. It is set before the signal is
    // connected, so setZoom does not run here.
    cboZoom->setCurrentIndex(2);
    cmdDrucken->setEnabled(drucker::vorhanden());
    auto* leiste = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdErste, cmdZurueck, lblSeite, cmdWeiter,
                                                      cmdLetzte, cboZoom, cmdDrucken})
        leiste->addWidget(w);
    leiste->addStretch();
    leiste->addWidget(cmdSchliessen);
    // bild was made without a parent; the scroll area takes ownership of it here.
    m_flaeche->setWidget(bild);
    m_flaeche->setAlignment(Qt::AlignHCenter);
    m_flaeche->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(leiste);
    layout->addWidget(m_flaeche, 1);
    connect(cmdErste, &QPushButton::clicked, this, [this] { setSeite(0); });
    // The buttons may ask for an index out of range; setSeite limits it.
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { setSeite(m_seite - 1); });
    connect(cmdWeiter, &QPushButton::clicked, this, [this] { setSeite(m_seite + 1); });
    connect(cmdLetzte, &QPushButton::clicked, this,
            [this] { setSeite(m_seiten.seitenzahl() - 1); });
    connect(cboZoom, &QComboBox::currentIndexChanged, this,
            [this] { setZoom(cboZoom->currentData().toDouble()); });
    connect(cmdDrucken, &QPushButton::clicked, this, &Vorschaufenster::drucken);
    connect(cmdSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 1000);
    zeigen();
}

void Vorschaufenster::setSeite(int index) {
    // Of 5 pages, index 5 becomes 4 and -1 becomes 0. Without pages the inner qMax keeps the upper
    // limit at 0 instead of -1.
    m_seite = qBound(0, index, qMax(0, m_seiten.seitenzahl() - 1));
    zeigen();
}

void Vorschaufenster::setZoom(double faktor) {
    m_zoom = faktor;
    zeigen();
}

bool Vorschaufenster::drucken() {
    return drucker::drucken(m_seiten, {}, windowTitle());
}

void Vorschaufenster::zeigen() {
    const int anzahl = m_seiten.seitenzahl();
    // An empty model reads "Seite 0 von 0", though m_seite is 0 there as on a first page.
    lblSeite->setText(tr("Seite %1 von %2").arg(anzahl ? m_seite + 1 : 0).arg(anzahl));
    cmdErste->setEnabled(m_seite > 0);
    cmdZurueck->setEnabled(m_seite > 0);
    cmdWeiter->setEnabled(m_seite + 1 < anzahl);
    cmdLetzte->setEnabled(m_seite + 1 < anzahl);
    // No page may be requested from an empty model, and a picture shown before must go.
    if (anzahl == 0) {
        bild->clear();
        return;
    }
    bild->setPixmap(QPixmap::fromImage(m_seiten.bild(m_seite, bildschirmDpi * m_zoom)));
    // The scroll area does not resize its widget by itself, so the label has to take the size of
    // the new picture.
    bild->adjustSize();
}

void Vorschaufenster::keyPressEvent(QKeyEvent* ereignis) {
    switch (ereignis->key()) {
    case Qt::Key_PageDown:
        setSeite(m_seite + 1);
        break;
    case Qt::Key_PageUp:
        setSeite(m_seite - 1);
        break;
    case Qt::Key_Home:
        setSeite(0);
        break;
    case Qt::Key_End:
        setSeite(m_seiten.seitenzahl() - 1);
        break;
    default:
        QDialog::keyPressEvent(ereignis); // Esc closes
    }
}
