#include "acquisition/funkabmeldung.h"

#include "platform/prozesszustand.h"

namespace funkabmeldung {

namespace {
std::function<void()>& haken() {
    static std::function<void()> abmeldung;
    return abmeldung;
}
const bool funkabmeldungZuruecksetzbar = prozesszustand::anmelden([] { haken() = nullptr; });
} // namespace

void setzen(std::function<void()> abmeldung) {
    haken() = std::move(abmeldung);
}

void abmelden() {
    if (haken()) haken()();
}

} // namespace funkabmeldung
