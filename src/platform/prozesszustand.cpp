#include "platform/prozesszustand.h"

#include <QList>

namespace prozesszustand {
namespace {
// Reached through a function: registrations run while statics of other files are initialised.
QList<std::function<void()>>& ruecksetzer() {
    static QList<std::function<void()>> liste;
    return liste;
}
} // namespace

bool anmelden(std::function<void()> zuruecksetzen) {
    ruecksetzer().append(std::move(zuruecksetzen));
    return true;
}

void zuruecksetzen() {
    // A copy: ending an instance may make another one on first use, which registers anew.
    const QList<std::function<void()>> liste = ruecksetzer();
    for (auto it = liste.crbegin(); it != liste.crend(); ++it)
        (*it)();
}

} // namespace prozesszustand
