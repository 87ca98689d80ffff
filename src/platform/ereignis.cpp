#include "platform/ereignis.h"

#include "platform/meldungen.h"

namespace ereignis {

namespace {

void melden(const QString& kopf, const QString& ursache) {
    // A log that cannot be written keeps nothing from the operator's message.
    fehlerProtokollieren(kopf + QStringLiteral(": ") + ursache);
    meldung::MsgBox(kopf + QStringLiteral(":\n\n") + ursache, meldung::Critical);
}

} // namespace

void laufzeitfehler(const Fehler& fehler) {
    melden(QStringLiteral("Laufzeitfehler '%1'").arg(fehler.nummer()), fehler.beschreibung());
}

void unerwarteterFehler(const QString& ursache) {
    melden(QStringLiteral("Unerwarteter Fehler"), ursache);
}

void setProtokoll(std::function<void(const QString&)> schreiben) {
    setFehlerprotokoll(std::move(schreiben));
}

} // namespace ereignis
