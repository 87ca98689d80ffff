#include "platform/ereignis.h"

#include "platform/meldungen.h"

namespace ereignis {

void laufzeitfehler(const Fehler& fehler) {
    // A log that cannot be written keeps nothing from the operator's message.
    fehlerProtokollieren(
        QStringLiteral("Laufzeitfehler '%1': %2").arg(fehler.nummer()).arg(fehler.beschreibung()));
    meldung::MsgBox(QStringLiteral("Laufzeitfehler '%1':\n\n%2")
                        .arg(fehler.nummer())
                        .arg(fehler.beschreibung()),
                    meldung::Critical);
}

void setProtokoll(std::function<void(const QString&)> schreiben) {
    setFehlerprotokoll(std::move(schreiben));
}

} // namespace ereignis
