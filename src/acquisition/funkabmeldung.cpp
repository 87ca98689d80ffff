#include "acquisition/funkabmeldung.h"

namespace funkabmeldung {

namespace {
std::function<void()>& haken() {
    static std::function<void()> abmeldung;
    return abmeldung;
}
} // namespace

void setzen(std::function<void()> abmeldung) {
    haken() = std::move(abmeldung);
}

void abmelden() {
    if (haken()) haken()();
}

} // namespace funkabmeldung
