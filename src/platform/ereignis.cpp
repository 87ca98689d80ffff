#include "platform/ereignis.h"

#include "platform/meldungen.h"

namespace ereignis {
namespace {

std::function<void(const QString&)>& protokoll() {
    static std::function<void(const QString&)> schreiben;
    return schreiben;
}

} // namespace

void laufzeitfehler(const Fehler& fehler) {
    // A log that cannot be written keeps nothing from the operator's message.
    if (protokoll()) {
        try {
            protokoll()(QStringLiteral("Laufzeitfehler '%1': %2")
                            .arg(fehler.nummer())
                            .arg(fehler.beschreibung()));
        } catch (const Fehler&) {
        }
    }
    meldung::MsgBox(QStringLiteral("Laufzeitfehler '%1':\n\n%2")
                        .arg(fehler.nummer())
                        .arg(fehler.beschreibung()),
                    meldung::Critical);
}

void setProtokoll(std::function<void(const QString&)> schreiben) {
    protokoll() = std::move(schreiben);
}

} // namespace ereignis
