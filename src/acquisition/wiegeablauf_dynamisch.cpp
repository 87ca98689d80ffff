// The dynamic weighing: a vehicle drives over the scale axle by axle; every weight at or above
// the threshold is a measuring point of the current axle.
#include "acquisition/signale.h"
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "frame/einstellungswerte.h"
#include "platform/uhr.h"

using namespace wiegeablauf;

namespace {

constexpr short hoechstePunktzahl = 2999; // stored points per axle

// The camera at the first axle: the window comes to the front for the live picture, and the
// pictures of the weighing are numbered from 1.
void kameraVorbereiten(Wiegeablauf& a) {
    a.fensterminimiert = a.anzeige.fensterNachVorn() ? 1 : 0;
    a.bildwiegungnummer = a.wiegungnummer;
    a.bildlaufnummer = 1;
    a.anzeige.bilderFortlaufend(einstellungen.bildfortlaufend == 1,
                                einstellungen.bildabstand * 1000);
}

void neueAchse(Wiegeablauf& a) {
    a.anzeige.modusknoepfeFreigeben(false);
    a.achseoffen = 1;
    zaehlen(a.achsenanzahl);
    a.messpunktzaehler = 0;
    const bool ersteAchse = a.achsenanzahl == 1;
    if (ersteAchse) wiegungsnummerBestimmen(a);
    infoZeigen(a, QStringLiteral("20"), u' ' + QString::number(a.achsenanzahl));
    a.wartemeldung = 0;
    if (ersteAchse) {
        if (einstellungen.kameraaktiv == 1) kameraVorbereiten(a);
        schritt([] { ampelrot(); });
        schritt([] { ampelrot(); });
    }
    if (einstellungen.kameraaktiv == 1 && einstellungen.bildachse == 1)
        schritt([&] { a.anzeige.bildAufnehmen(); });
    if (ersteAchse) {
        a.wiegungoffen = 1;
        a.fehlertext.clear();
        a.ueberlastachsen.clear();
        a.richtungbekannt = 0;
        wiegungAnlegen(a);
        funkvorgabenAbgeben(a);
    }
    achseAnlegen(a, Wiegeart::dynamisch);
    if (!a.wiegungverworfen)
        protokollzeile(QStringLiteral("Dyn. Wiegung %1, Achse %2, Messverfahren %3")
                           .arg(a.wiegungnummer)
                           .arg(a.achsenanzahl)
                           .arg(einstellungen.messverfahren));
    a.lichtschrankenfolge = 0;
}

// Tandem axles keep the weight above the threshold; the barriers split them: the leading barrier
// interrupted, then free, then both interrupted begins the next axle.
void lichtschrankenfolgeFortschreiben(Wiegeablauf& a, short l1status, short l2status) {
    const short fuehrend = a.lichtschranke1zuerst == 1 ? l1status : l2status;
    if (a.lichtschrankenfolge == 2 && l1status == 1 && l2status == 1) a.lichtschrankenfolge = 3;
    if (a.lichtschrankenfolge == 1 && fuehrend == 0) a.lichtschrankenfolge = 2;
    if (a.lichtschrankenfolge == 0) a.lichtschrankenfolge = fuehrend;
}

} // namespace

void Wiegeablauf::messwertdyn(double& Messwert, short& l1status, short& l2status) {
    schritt([&] { anzeige.gewichtsfeldSetzen(gewichtstext(waage.gewicht2)); });
    if (einstellungen.funkbetrieb == 1 && einstellungen.funkmodus == 3 && funkangemeldet == 0)
        return;

    if (Messwert < einstellungen.schwellenwert) {
        fahrzeugendeAbwarten(*this, Wiegeart::dynamisch, Messwert);
        return;
    }

    if (achseoffen == 0 || lichtschrankenfolge == 3) neueAchse(*this);
    ueberlastMerken(*this);
    zaehlen(messpunktzaehler);
    if (messpunktzaehler <= hoechstePunktzahl) {
        Messpunkt punkt;
        punkt.gewicht = achselnummer;
        punkt.messwert = Messwert;
        punkt.l1 = l1status;
        punkt.l2 = l2status;
        punkt.zeit = punktzeit();
        punkt.ecken = waage.eckengewicht;
        messpunktMerken(*this, punkt);
    }
    richtungErkennen(*this, l1status, l2status);
    lichtschrankenfolgeFortschreiben(*this, l1status, l2status);
}

void Wiegeablauf::stoppen() {
    achsenendezeit = {};
    anzeige.stopFreigeben(false);
}
