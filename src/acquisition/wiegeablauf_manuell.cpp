// The manual weighing: the operator (or the radio remote) presses the entry or the exit button
// while the vehicle stands on the scale; the mean of the first steady block of 100 weights is
// the weighing's one measuring point.
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "frame/einstellungswerte.h"
#include "frame/texte.h"
#include "platform/werte.h"

using namespace wiegeablauf;

namespace {

constexpr short erlaubteFehlversuche = 10; // the 11th unsteady block gives the reading up

// A press counts only while the weight on the scale reaches the threshold; it arms the weighing
// with the button's direction.
void druecken(Wiegeablauf& a, short& knopf) {
    if (Val(a.anzeige.rohgewicht()) < einstellungen.schwellenwert) return;
    knopf = 1;
    a.anzeige.manuellknoepfeFreigeben(false);
}

void aufgegebenMerken(Wiegeablauf& a) {
    Messpunkt punkt;
    punkt.gewicht = a.achselnummer;
    messpunktMerken(a, punkt);
}

void blockAbschliessen(Wiegeablauf& a) {
    if (blockRuhig(a, einstellungen.abweichung.alsDouble())) {
        // A steady weight below the start threshold is the empty scale, not the vehicle.
        if (a.messwertpuffer[0] < einstellungen.schwellenwert) {
            vorRuhigerMessungVerlassen(a);
            return;
        }
        blockUebernehmen(a, true);
        a.manuelllinks = 0;
        a.manuellrechts = 0;
    } else if (blockVerwerfen(a, erlaubteFehlversuche)) {
        aufgegebenMerken(a);
    }
}

} // namespace

void Wiegeablauf::messwertmanuell(double& Messwert, short& l1status, short& l2status) {
    schritt([&] {
        if (messstatus <= 1) {
            anzeige.gewichtsfeldSetzen(gewichtstext(waage.gewicht2));
        } else if (messstatus == 9) {
            const QString fehler = fehleranzeigetext(einstellungen.anzeigetyp);
            if (!fehler.isNull()) anzeige.gewichtsfeldSetzen(fehler);
        }
    });

    const bool schliessen = (l1status + l2status == 2 && messstatus == 1) ||
                            (manuelllinks == 0 && manuellrechts == 0) || messstatus == 9;
    if (schliessen) {
        if (wiegungoffen == 1 && achseoffen == 0) abschliessen(*this, Wiegeart::manuell, Messwert);
        if (achseoffen == 1) achseoffen = 0;
        return;
    }

    if (achseoffen == 0) {
        standpositionBeginnen(*this, Wiegeart::manuell);
        // A weighing that could not be stored is not read: it is closed with the next calls.
        if (wiegungverworfen) {
            manuelllinks = 0;
            manuellrechts = 0;
        }
    }
    if (messstatus != 0) return;
    if (richtungbekannt == 0) {
        if (manuelllinks == 1) {
            wiegerichtung = 0;
            lichtschranke1zuerst = 0;
            richtungbekannt = 1;
        }
        if (manuellrechts == 1) {
            wiegerichtung = 1;
            lichtschranke1zuerst = 1;
            richtungbekannt = 1;
        }
    }
    ueberlastMerken(*this);
    if (blockFuellen(*this, Messwert, l1status, l2status)) blockAbschliessen(*this);
}

void Wiegeablauf::eingangswiegung() {
    druecken(*this, manuelllinks);
}

void Wiegeablauf::ausgangswiegung() {
    druecken(*this, manuellrechts);
}
