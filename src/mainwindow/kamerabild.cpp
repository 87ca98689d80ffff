// The pictures of a weighing: the camera timer and the per-axle step take the camera's current
// frame into the live picture box and save it as a numbered bitmap file.
#include "mainwindow/kamerabild.h"

#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/bitmap.h"
#include "platform/fehler.h"
#include "platform/kamera.h"
#include "platform/uhr.h"
#include "platform/widgets/bildfeld.h"

namespace {
constexpr int twipsProPixel = 15;
constexpr short hoechsteLaufnummer = 1000;

QString ziffern(qint32 zahl, int stellen) {
    return (QString(stellen, u'0') + QString::number(zahl)).right(stellen);
}
} // namespace

QString bilddatei(qint32 wiegungnummer, short laufnummer) {
    return anwendung::pfad(bildpfad, ziffern(wiegungnummer, 5) + ziffern(laufnummer, 3) +
                                         QStringLiteral(".bmp"));
}

void Haupt::kamerabereichEinrichten() {
    pickamera = new Bildfeld(this);
    pickamera->setObjectName(QStringLiteral("pickamera"));
    pickamera->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pickamera->setGeometry(3060 / twipsProPixel, 150 / twipsProPixel, 4850 / twipsProPixel,
                           3650 / twipsProPixel);
    timerkamera = new Zeitgeber(this);
    timerkamera->setObjectName(QStringLiteral("timerkamera"));
    timerkamera->setEnabled(false);
    connect(timerkamera, &Zeitgeber::timer, this, &Haupt::timerkamera_Timer);
}

void Haupt::timerkamera_Timer() {
    if (bildlaufnummer < 32767) ++bildlaufnummer;
    bild(bildwiegungnummer, bildlaufnummer);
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
