// The pictures of a weighing: the camera timer and the per-axle step take the camera's current
// frame into the live picture box and save it as a numbered bitmap file.
#include "mainwindow/kamerabild.h"

#include "acquisition/wiegeablauf.h"
#include "frame/datenschreiben.h"
#include "frame/einstellungswerte.h"
#include "mainwindow/bildbereich.h"
#include "platform/anwendung.h"
#include "platform/bitmap.h"
#include "platform/fehler.h"
#include "platform/uhr.h"
#include "records/wiegungsbilder.h"
#include "widgets/bildfeld.h"
#include "widgets/kamera.h"

#include <QFileInfo>

namespace {
constexpr short hoechsteLaufnummer = 1000;
} // namespace

QString bilddatei(qint32 wiegungnummer, short laufnummer) {
    return anwendung::pfad(einstellungen.bildpfad, bildname(wiegungnummer, laufnummer));
}

// The capture window fills the live picture box from its top left corner and is clipped by it.
void Bildbereich::kameraOeffnen() {
    m_kamerafenster = kameraoeffnen(m_pickamera, 0, 0, 640, 480, 0);
}

void Bildbereich::bilderFortlaufend(bool ein, int abstandMs) {
    if (ein) m_timerkamera->setInterval(abstandMs);
    m_timerkamera->setEnabled(ein);
}

void Bildbereich::timerkamera_Timer() {
    if (m_ablauf.bildlaufnummer < 32767) ++m_ablauf.bildlaufnummer;
    bild(m_ablauf.bildwiegungnummer, m_ablauf.bildlaufnummer);
}

// A picture that the camera cannot give is left out with a line in the event log; one that cannot
// be saved is told, one box for the pictures' folder. The weighing goes on.
void Bildbereich::bild(qint32 wiegungnummer, short laufnummer) {
    if (laufnummer > hoechsteLaufnummer) return;
    schritt([&] {
        bildholen(m_kamerafenster, m_pickamera);
        const QString datei = bilddatei(wiegungnummer, laufnummer);
        datenSchreiben(
            datei, [&] { bitmapSpeichern(m_pickamera->bild(), datei); },
            QFileInfo(datei).absolutePath());
    });
}
