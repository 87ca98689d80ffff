// The dynamic weighing: a vehicle drives over the scale axle by axle; every weight at or above
// the threshold is a measuring point of the current axle.
#include "acquisition/signale.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/uhr.h"
#include "platform/widgets/textfeld.h"

#include <QPushButton>

using namespace wiegeablauf;

namespace {

constexpr short hoechstePunktzahl = 2999; // stored points per axle

// The camera at the first axle: the window comes to the front for the live picture, and the
// pictures of the weighing are numbered from 1.
void kameraVorbereiten(Haupt& h) {
    h.activateWindow();
    h.raise();
    h.fensterminimiert = 0;
    if (h.isMinimized()) {
        h.fensterminimiert = 1;
        h.showNormal();
        h.repaint();
        if (QWidget* pickamera = element(h, "pickamera")) pickamera->repaint();
        uhr::nachrichtenVerarbeiten();
    }
    h.bildwiegungnummer = h.wiegungnummer;
    h.bildlaufnummer = 1;
    if (auto* timerkamera = element<Zeitgeber>(h, "timerkamera")) {
        if (einstellungen.bildfortlaufend == 1) {
            timerkamera->setInterval(einstellungen.bildabstand * 1000);
            timerkamera->setEnabled(true);
        } else {
            timerkamera->setEnabled(false);
        }
    }
}

void neueAchse(Haupt& h) {
    modusknoepfeFreigeben(h, false);
    h.achseoffen = 1;
    zaehlen(h.achsenanzahl);
    h.messpunktzaehler = 0;
    const bool ersteAchse = h.achsenanzahl == 1;
    if (ersteAchse) wiegungsnummerBestimmen(h);
    infoZeigen(h, QStringLiteral("20"), u' ' + QString::number(h.achsenanzahl));
    h.wartemeldung = 0;
    if (ersteAchse) {
        if (einstellungen.kameraaktiv == 1) kameraVorbereiten(h);
        schritt([] { ampelrot(); });
        schritt([] { ampelrot(); });
    }
    if (einstellungen.kameraaktiv == 1 && einstellungen.bildachse == 1)
        schritt([&] { h.timerkamera_Timer(); });
    if (ersteAchse) {
        h.wiegungoffen = 1;
        h.fehlertext.clear();
        h.richtungbekannt = 0;
        if (auto* timerfunkablauf = element<Zeitgeber>(h, "timerfunkablauf"))
            timerfunkablauf->setEnabled(false);
        wiegungAnlegen(h);
        funkvorgabenAbgeben(h);
    }
    achseAnlegen(h, Wiegeart::dynamisch);
    if (!h.wiegungverworfen)
        protokollzeile(QStringLiteral("Dyn. Wiegung %1, Achse %2, Messverfahren %3")
                           .arg(h.wiegungnummer)
                           .arg(h.achsenanzahl)
                           .arg(einstellungen.messverfahren));
    h.lichtschrankenfolge = 0;
}

// Tandem axles keep the weight above the threshold; the barriers split them: the leading barrier
// interrupted, then free, then both interrupted begins the next axle.
void lichtschrankenfolgeFortschreiben(Haupt& h, short l1status, short l2status) {
    const short fuehrend = h.lichtschranke1zuerst == 1 ? l1status : l2status;
    if (h.lichtschrankenfolge == 2 && l1status == 1 && l2status == 1) h.lichtschrankenfolge = 3;
    if (h.lichtschrankenfolge == 1 && fuehrend == 0) h.lichtschrankenfolge = 2;
    if (h.lichtschrankenfolge == 0) h.lichtschrankenfolge = fuehrend;
}

} // namespace

void Haupt::messwertdyn(double& Messwert, short& l1status, short& l2status) {
    schritt([&] { txtgewicht->setText(gewichtstext(waage.gewicht2)); });
    if (einstellungen.funkbetrieb == 1 && einstellungen.funkmodus == 3 &&
        programm.funkangemeldet == 0)
        return;

    if (Messwert < einstellungen.schwellenwert) {
        fahrzeugendeAbwarten(*this, Wiegeart::dynamisch, Messwert);
        return;
    }

    if (achseoffen == 0 || lichtschrankenfolge == 3) neueAchse(*this);
    zaehlen(messpunktzaehler);
    if (messpunktzaehler <= hoechstePunktzahl) {
        Messpunkt punkt;
        punkt.gewicht = achselnummer;
        punkt.messwert = Messwert;
        punkt.l1 = l1status;
        punkt.l2 = l2status;
        punkt.zeit = einstellungen.waagentyp == 3 ? waage.telegrammzeit
                                                  : uhr::jetzt().time().msecsSinceStartOfDay();
        punkt.ecken = waage.eckengewicht;
        messpunktMerken(*this, punkt);
    }
    richtungErkennen(*this, l1status, l2status);
    lichtschrankenfolgeFortschreiben(*this, l1status, l2status);
}

void Haupt::cmdstop_Click() {
    achsenendezeit = 0;
    cmdstop->setEnabled(false);
}
