/*
 * Drives the scale on the amplifier through its driver: opening settles the channel and the
 * scaling factor, reading passes on by signal what the driver holds, and zeroing also restarts the
 * zero tracking in the shared averaging state. Reading, zeroing and closing use the channel that
 * m_fund names, so opening has to come first.
 */
#include "acquisition/verstaerkerwaage.h"

#include "acquisition/geraetefund.h"
#include "acquisition/waagenlink.h"
#include "acquisition/waagenmittelung.h"
#include "frame/einstellungswerte.h"
#include "platform/verstaerker.h"

#include <cmath>

namespace {

constexpr short hoechsterKanal = 32;

std::array<int, 4> block() {
    return {16, 1024, 1, waagenlink.baudrate};
}

} // namespace

Waagenart::Oeffnung Verstaerkerwaage::oeffnen(const Geraeteschritt& anweisung) {
    bool geoeffnet = verstaerker().oeffnen(m_fund.waagenport(), block()) == 0;
    for (short kanal = 1; kanal <= hoechsterKanal && !geoeffnet; ++kanal) {
        if (verstaerker().oeffnen(kanal, block()) != 0) continue;
        geoeffnet = true;
        anweisung([&] { m_fund.waagenportGefunden(kanal); });
    }
    if (!geoeffnet) {
        waagenlink.verstaerkerfaktor = 1.0;
        return Oeffnung::suchen;
    }
    // Read only after the loop, since a find on another channel must first be reported to m_fund.
    waagenlink.verstaerkerfaktor = verstaerker().faktor(m_fund.waagenport());
    return Oeffnung::offen;
}

void Verstaerkerwaage::lesen(const std::function<bool()>& weiterlesen) {
    double messwert = 0;
    unsigned char status = 0;
    // weiterlesen() is asked first, so that a stop takes no reading from the driver that would
    // then go unreported.
    while (weiterlesen() && verstaerker().statusLesen(m_fund.waagenport(), messwert, status) == 1)
        emit messwertGelesen(messwert, status);
    emit messwerteGelesen();
}

void Verstaerkerwaage::schliessen() {
    verstaerker().schliessen(m_fund.waagenport());
}

std::optional<bool> Verstaerkerwaage::nullstellen() {
    // The tracking offset belongs to the old zero, so it is dropped only once the driver confirms
    // the new one; otherwise it stays in force.
    if (verstaerker().nullstellen(m_fund.waagenport()) != 1) return false;
    verstaerkernachfuehrungZuruecksetzen(waage);
    return true;
}

void Verstaerkerwaage::nachDerWiegungNullstellen(bool dynamisch, double messwert) {
    if (einstellungen.schwellenwertt <= 0) return;
    // With a threshold of 50, a closing weight of 30 or -30 zeroes the scale and 50 does not; the
    // negated comparison also turns away a NaN. The dynamic mode skips this test.
    if (!dynamisch && !(std::abs(messwert) < einstellungen.schwellenwertt)) return;
    nullstellen();
}
