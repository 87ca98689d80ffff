// The pictures of a weighing: the camera timer and the per-axle step take the camera's current
// frame into the live picture box and save it as a numbered bitmap file.
#include "mainwindow/kamerabild.h"

#include "acquisition/wiegeablauf.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/bitmap.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/kamera.h"
#include "platform/twips.h"
#include "platform/uhr.h"
#include "platform/widgets/bildfeld.h"
#include "records/wiegungsbilder.h"

#include <QScrollBar>

namespace {
constexpr short hoechsteLaufnummer = 1000;
} // namespace

QString bilddatei(qint32 wiegungnummer, short laufnummer) {
    return anwendung::pfad(einstellungen.bildpfad, bildname(wiegungnummer, laufnummer));
}

// The live picture box and the stored pictures share the area below the editor, at their
// design places; the mode switch sets their heights.
void Haupt::kamerabereichEinrichten() {
    pickamera = new Bildfeld(this);
    pickamera->setObjectName(QStringLiteral("pickamera"));
    pickamera->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pickamera->setGeometry(twips::pixel(3060), twips::pixel(150), twips::pixel(4850),
                           twips::pixel(3650));
    timerkamera = new Zeitgeber(this);
    timerkamera->setObjectName(QStringLiteral("timerkamera"));
    timerkamera->setEnabled(false);
    connect(timerkamera, &Zeitgeber::timer, this,
            [this] { ereignisAusfuehren([this] { timerkamera_Timer(); }); });

    picbilder = new Bildfeld(this);
    picbilder->setObjectName(QStringLiteral("picbilder"));
    picbilder->setScaledContents(true);
    picbilder->setGeometry(pickamera->geometry());
    hsb1 = new QScrollBar(Qt::Horizontal, this);
    hsb1->setObjectName(QStringLiteral("hsb1"));
    hsb1->setRange(1, 1);
    hsb1->setPageStep(1);
    hsb1->setGeometry(twips::pixel(3060), twips::pixel(3780), twips::pixel(4830),
                      twips::pixel(315));
    hsb1->hide();
    // With tracking on, every position of a dragged thumb is a change.
    connect(hsb1, &QScrollBar::valueChanged, this, &Haupt::hsb1_Change);
    connect(picbilder, &Bildfeld::clicked, this, &Haupt::picbilder_Click);
}

void Haupt::timerkamera_Timer() {
    if (ablauf->bildlaufnummer < 32767) ++ablauf->bildlaufnummer;
    bild(ablauf->bildwiegungnummer, ablauf->bildlaufnummer);
}

// A picture that cannot be taken or saved is left out without a word; the weighing goes on.
void Haupt::bild(qint32 wiegungnummer, short laufnummer) {
    if (laufnummer > hoechsteLaufnummer) return;
    try {
        bildholen(kamerafenster, pickamera);
        bitmapSpeichern(pickamera->bild(), bilddatei(wiegungnummer, laufnummer));
    } catch (const Fehler&) {
    }
}
