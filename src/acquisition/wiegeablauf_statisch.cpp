// The static weighing: the vehicle stops position by position; the mean of the first steady
// block of 100 weights is the position's one measuring point.
#include "acquisition/waagenlink.h"
#include "acquisition/wiegeablauf.h"
#include "frame/einstellungswerte.h"
#include "platform/uhr.h"
#include "platform/werte.h"

using namespace wiegeablauf;

namespace {

constexpr short erlaubteStatischeFehlversuche = 60; // the 61st unsteady block gives the position up

// What the weight field tells the driver: the live weight, "111111" while a barrier is
// interrupted before the reading, "0" once it is taken, the error text when it was given up.
void gewichtsfeldZeigen(Wiegeablauf& a, double messwert, short l1status, short l2status) {
    QString text;
    if (a.messstatus == 0)
        text = l1status != 0 || l2status != 0 ? QStringLiteral("111111")
                                              : gewichtstext(waage.gewicht2);
    else if (messwert < einstellungen.schwellenwert || a.messstatus == 1)
        text = Format(0.0, QStringLiteral("###,###,##0"));
    else if (a.messstatus == 9)
        text = fehleranzeigetext(einstellungen.anzeigetyp);
    if (!text.isNull()) a.anzeige.gewichtsfeldSetzen(text);
}

void statischenBlockAbschliessen(Wiegeablauf& a) {
    if (blockRuhig(a, einstellungen.abweichung.alsDouble())) {
        blockUebernehmen(a, false);
    } else if (blockVerwerfen(a, erlaubteStatischeFehlversuche)) {
        Messpunkt punkt;
        punkt.gewicht = a.achselnummer;
        punkt.ecken = waage.eckengewicht;
        messpunktMerken(a, punkt);
    }
}

} // namespace

void Wiegeablauf::messwertstat(double& Messwert, short& l1status, short& l2status) {
    schritt([&] { gewichtsfeldZeigen(*this, Messwert, l1status, l2status); });
    if (einstellungen.funkbetrieb == 1 && einstellungen.funkmodus == 3 && funkangemeldet == 0)
        return;

    // Once the reading is taken, both barriers interrupted mean that the vehicle moves on.
    const bool stehend =
        Messwert >= einstellungen.schwellenwert && !(l1status + l2status == 2 && messstatus == 1);
    if (!stehend) {
        // A position that ends unread would count nothing for its axle.
        if (achseoffen == 1 && messstatus == 0) vorRuhigerMessungVerlassen(*this);
        fahrzeugendeAbwarten(*this, Wiegeart::statisch, Messwert);
        return;
    }

    if (achseoffen == 0) standpositionBeginnen(*this, Wiegeart::statisch);
    if (messstatus != 0) return;
    richtungErkennen(*this, l1status, l2status);
    ueberlastMerken(*this);
    if (blockFuellen(*this, Messwert, l1status, l2status)) statischenBlockAbschliessen(*this);
}
