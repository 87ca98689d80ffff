// What the switch between edit mode and the three weighing modes does to the weighing; the
// main window rearranges itself around it.
#include "acquisition/signale.h"
#include "acquisition/wiegeablauf.h"
#include "evaluation/messpunkte.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/voreinstellungen.h"

using namespace wiegeablauf;

void Wiegeablauf::wiegemodusEinschalten(Betriebsart art) {
    betriebsart = art;
    wiegemodus = 1;
    // The coming axles' points are added through this view, which is read when they are written:
    // it need not read the points stored.
    datenbestand().datmesswerte1->setRecordSource(
        QStringLiteral("Select * from %1 where 0 = 1").arg(messwertetabelle()));
    for (int i = 0; i < 2; ++i) {
        if (einstellungen.funkbetrieb == 1 && einstellungen.funkmodus > 1)
            ampelrot();
        else
            ampelgruen();
    }
    infoZeigen(*this, art == Betriebsart::manuell ? QStringLiteral("19m") : QStringLiteral("19"));
    voreinstellungenanzeigen();
}

void Wiegeablauf::bearbeitungsmodusEinschalten() {
    betriebsart = Betriebsart::bearbeiten;
    wiegemodus = 0;
    gewichtsanzeigeaktiv = 0;
    nummernanzeigeaktiv = 0;
    // From here on a step that fails is passed over.
    schritt([] { ampelrot(); });
    schritt([] { ampelrot(); });
    funkangemeldet = 0;
    infoZeigen(*this, QStringLiteral("18"));
}
