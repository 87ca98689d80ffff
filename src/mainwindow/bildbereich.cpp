#include "mainwindow/bildbereich.h"

#include "platform/ereignis.h"
#include "platform/twips.h"
#include "platform/uhr.h"
#include "widgets/bildfeld.h"

#include <QScrollBar>

// The live picture box and the stored pictures share the area below the editor, at their
// design places; the mode switch sets their heights.
Bildbereich::Bildbereich(Wiegeablauf& ablauf, Datenbestand& daten, Umgebung umgebung,
                         QWidget* seite)
    : QObject(seite), m_ablauf(ablauf), m_daten(daten), m_umgebung(std::move(umgebung)) {
    m_pickamera = new Bildfeld(seite);
    m_pickamera->setObjectName(QStringLiteral("pickamera"));
    m_pickamera->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pickamera->setGeometry(twips::pixel(3060), twips::pixel(150), twips::pixel(4850),
                             twips::pixel(3650));
    m_timerkamera = new Zeitgeber(this);
    m_timerkamera->setObjectName(QStringLiteral("timerkamera"));
    m_timerkamera->setEnabled(false);
    connect(m_timerkamera, &Zeitgeber::timer, this,
            [this] { ereignisAusfuehren([this] { timerkamera_Timer(); }); });

    m_picbilder = new Bildfeld(seite);
    m_picbilder->setObjectName(QStringLiteral("picbilder"));
    m_picbilder->setScaledContents(true);
    m_picbilder->setGeometry(m_pickamera->geometry());
    m_hsb1 = new QScrollBar(Qt::Horizontal, seite);
    m_hsb1->setObjectName(QStringLiteral("hsb1"));
    m_hsb1->setRange(1, 1);
    m_hsb1->setPageStep(1);
    m_hsb1->setGeometry(twips::pixel(3060), twips::pixel(3780), twips::pixel(4830),
                        twips::pixel(315));
    m_hsb1->hide();
    // With tracking on, every position of a dragged thumb is a change.
    connect(m_hsb1, &QScrollBar::valueChanged, this, &Bildbereich::hsb1_Change);
    connect(m_picbilder, &Bildfeld::clicked, this, &Bildbereich::picbilder_Click);
}

// The live camera picture and the stored pictures share the area below the editor; positions
// and heights in twips.
void Bildbereich::bildbereichSetzen(int kameraOben, int kameraHoehe, int bilderHoehe) {
    m_pickamera->setGeometry(m_pickamera->x(), twips::pixel(kameraOben), m_pickamera->width(),
                             twips::pixel(kameraHoehe));
    m_picbilder->resize(m_picbilder->width(), twips::pixel(bilderHoehe));
    m_bilderband = bilderHoehe > 0;
    bilderbandLegen();
}

// The presets' frame and the radio line stand at the weighing tab's foot. The stored pictures
// are browsed in edit mode, where the pickers take input: instead of their design place over the
// pickers they get the foot's band beside the presets' frame, in the picture's shape, as large as
// the band allows, with the scroll bar under them.
void Bildbereich::bilderbandLegen() {
    const QWidget* seite = m_picbilder->parentWidget();
    const int fuss = seite->height() - 4;
    m_umgebung.fussLegen(fuss);
    if (!m_bilderband) return;
    const QPoint anfang = m_umgebung.bandanfang();
    const int oben = anfang.y();
    const int links = anfang.x();
    const int leiste = m_hsb1->sizeHint().height();
    const QSize entwurf = twips::rechteck(3060, 150, 4850, 3650).size();
    const QSize bild =
        entwurf.scaled(seite->width() - 4 - links, fuss - leiste - oben, Qt::KeepAspectRatio);
    m_picbilder->setGeometry(links, oben, bild.width(), bild.height());
    m_hsb1->setGeometry(links, oben + bild.height(), bild.width(), leiste);
}
