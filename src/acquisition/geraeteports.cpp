/*
 * Tests a candidate port against the port of each configured device other than the searching one,
 * and stops at the first match. Scale and traffic light are compared by the port in use, which a
 * search may have moved away from the stored setting.
 */
#include "acquisition/geraeteports.h"

#include "acquisition/ampel.h"
#include "acquisition/geraetefund.h"
#include "acquisition/waagenart.h"
#include "frame/einstellungswerte.h"

bool portEinesAnderenGeraets(Portgeraet suchendes, short port, const Waagenart& waage,
                             const Geraetefund& fund) {
    // A device that is not set up blocks nothing, even if its stored port number equals the
    // candidate.
    const auto belegt = [&](Portgeraet geraet, bool eingerichtet, short geraeteport) {
        return geraet != suchendes && eingerichtet && port == geraeteport;
    };
    const Einstellungswerte& e = einstellungen;
    return belegt(Portgeraet::waage, waage.port() != nullptr, fund.waagenport()) ||
           belegt(Portgeraet::ampel,
                  e.ampeltyp == ampeltypen::telegramm || e.ampeltyp == ampeltypen::relaisbox,
                  fund.ampelport()) ||
           belegt(Portgeraet::zusatzanzeige, e.anzeigetyp >= 1 && e.anzeigetyp <= 4,
                  e.portanzeige) ||
           belegt(Portgeraet::funk, e.funkbetrieb == 1, e.funkcomport) ||
           belegt(Portgeraet::feuchtemessung, e.feuchtemessg > 0, e.fcomport);
}
