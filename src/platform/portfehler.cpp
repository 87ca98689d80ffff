#include "platform/portfehler.h"

namespace {

constexpr int ungueltigerEigenschaftswert = 380;

int nummerDer(Portfehler::Ursache ursache) {
    using U = Portfehler::Ursache;
    switch (ursache) {
    case U::schonOffen:
    case U::belegt:
        return fehlernummer::schnittstelleBereitsOffen;
    case U::einstellung:
        return ungueltigerEigenschaftswert;
    case U::keineNummer:
    case U::gibtEsNicht:
    case U::verweistInsLeere:
    case U::nichtOeffenbar:
        break;
    }
    return fehlernummer::schnittstelleAllgemein;
}

QString beschreibungDer(Portfehler::Ursache ursache, int port, const QString& pfad,
                        const QString& detail) {
    using U = Portfehler::Ursache;
    const QString name = QStringLiteral("COM%1 '%2'").arg(port).arg(pfad);
    switch (ursache) {
    case U::keineNummer:
        return QStringLiteral("Ungültige Schnittstellennummer %1").arg(port);
    case U::schonOffen:
        return QStringLiteral("%1 ist bereits geöffnet").arg(name);
    case U::belegt:
        return QStringLiteral("%1 wird von einem anderen Programm verwendet oder ist gesperrt")
            .arg(name);
    case U::gibtEsNicht:
        return QStringLiteral("%1 gibt es nicht").arg(name);
    case U::verweistInsLeere:
        return QStringLiteral("%1 verweist auf '%2', das es nicht gibt").arg(name, detail);
    case U::nichtOeffenbar:
        return QStringLiteral("%1 lässt sich nicht öffnen").arg(name);
    case U::einstellung:
        return QStringLiteral("Ungültige Einstellung '%1' für COM%2").arg(detail).arg(port);
    }
    return {};
}

} // namespace

Portfehler::Portfehler(Ursache ursache, int port, QString pfad, QString detail)
    : Fehler(nummerDer(ursache), beschreibungDer(ursache, port, pfad, detail)), m_ursache(ursache),
      m_port(port), m_pfad(std::move(pfad)), m_detail(std::move(detail)) {}
