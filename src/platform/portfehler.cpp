/*
 * Builds a port error from a table indexed by the cause: the row gives the base class its error
 * number and the German text, whose places take the port, the path and the further values. The
 * same parts are kept as members, so that stellen() can hand them out again for a text found by
 * the row's key.
 */
#include "platform/portfehler.h"

#include "platform/ursachen.h"

#include <iterator>

namespace {

constexpr int ungueltigerEigenschaftswert = 380;

struct Portursache {
    const char* schluessel;
    const char* deutsch;
    int nummer;
};
// In the order of Ursache.
constexpr Portursache portursachen[] = {
    {"keineNummer", "Ungültige Schnittstellennummer %1", fehlernummer::schnittstelleAllgemein},
    {"schonOffen", "COM%1 '%2' ist bereits geöffnet", fehlernummer::schnittstelleBereitsOffen},
    {"belegt", "COM%1 '%2' wird von einem anderen Programm verwendet oder ist gesperrt",
     fehlernummer::schnittstelleBereitsOffen},
    {"keineBerechtigung", "COM%1 '%2' darf von diesem Benutzer nicht geöffnet werden",
     fehlernummer::schnittstelleAllgemein},
    {"gibtEsNicht", "COM%1 '%2' gibt es nicht", fehlernummer::schnittstelleAllgemein},
    {"verweistInsLeere", "COM%1 '%2' verweist auf '%3', das es nicht gibt",
     fehlernummer::schnittstelleAllgemein},
    {"nichtOeffenbar", "COM%1 '%2' lässt sich nicht öffnen", fehlernummer::schnittstelleAllgemein},
    {"einstellung", "Ungültige Einstellung '%3' für COM%1", ungueltigerEigenschaftswert},
    {"nichtOffen", "COM%1 '%2' ist nicht geöffnet", fehlernummer::schnittstelleNichtOffen},
    {"sendenAbgelehnt", "COM%1 '%2': Senden von %3 Bytes fehlgeschlagen, das System lehnt es ab",
     fehlernummer::schnittstelleAllgemein},
    {"sendenGeraetWeg",
     "COM%1 '%2': Senden von %3 Bytes fehlgeschlagen, das Gerät ist nicht mehr verbunden",
     fehlernummer::schnittstelleAllgemein},
    {"sendenFrist", "COM%1 '%2': %3 von %4 Bytes nach %5 ms nicht gesendet",
     fehlernummer::schnittstelleAllgemein},
    {"lesenFehlgeschlagen", "COM%1 '%2': Lesen fehlgeschlagen, das System lehnt es ab",
     fehlernummer::schnittstelleAllgemein},
    {"lesenGeraetWeg", "COM%1 '%2': Lesen fehlgeschlagen, das Gerät ist nicht mehr verbunden",
     fehlernummer::schnittstelleAllgemein},
};
// Ties the table's length to the last cause: lesenGeraetWeg is 13, so 14 rows are needed. A cause
// added behind it must be named here instead. The length alone is compared, so the order of the
// rows has to be kept by hand.
static_assert(std::size(portursachen) == int(Portfehler::Ursache::lesenGeraetWeg) + 1);

} // namespace

// The base class is initialised before the members, so the description is made from pfad and werte
// before they are moved from.
Portfehler::Portfehler(Ursache ursache, int port, QString pfad, QStringList werte)
    : Fehler(
          portursachen[int(ursache)].nummer,
          ursachen::einsetzen(deutsch(ursache), QStringList{QString::number(port), pfad} + werte)),
      m_ursache(ursache), m_port(port), m_pfad(std::move(pfad)), m_werte(std::move(werte)) {}

// An empty path still takes its place, so the further values begin at %3 whatever the cause.
QStringList Portfehler::stellen() const {
    return QStringList{QString::number(m_port), m_pfad} + m_werte;
}

const char* Portfehler::schluessel(Ursache ursache) {
    return portursachen[int(ursache)].schluessel;
}

QString Portfehler::deutsch(Ursache ursache) {
    return QString::fromUtf8(portursachen[int(ursache)].deutsch);
}
