#include "frame/fehlerursache.h"

#include "frame/texte.h"
#include "platform/portfehler.h"

namespace {

using U = Portfehler::Ursache;

// The text table's key of each cause (form "Schnittstelle", control "ursache").
const struct {
    U ursache;
    const char* schluessel;
} portursachen[] = {
    {U::keineNummer, "keineNummer"},
    {U::schonOffen, "schonOffen"},
    {U::belegt, "belegt"},
    {U::gibtEsNicht, "gibtEsNicht"},
    {U::verweistInsLeere, "verweistInsLeere"},
    {U::nichtOeffenbar, "nichtOeffenbar"},
    {U::einstellung, "einstellung"},
};

// %1 the port's number, %2 its device path, %3 the detail, each put in once where it stands: a
// path that holds "%3" stays as it is.
QString einsetzen(const QString& text, const Portfehler& fehler) {
    const QString werte[] = {QString::number(fehler.port()), fehler.pfad(), fehler.detail()};
    QString ergebnis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'3') {
            ergebnis += werte[text[i + 1].unicode() - u'1'];
            ++i;
        } else {
            ergebnis += text[i];
        }
    }
    return ergebnis;
}

} // namespace

QString fehlerursache(const Fehler& fehler) {
    const auto* port = dynamic_cast<const Portfehler*>(&fehler);
    if (!port) return fehler.beschreibung();
    for (const auto& art : portursachen) {
        if (art.ursache != port->ursache()) continue;
        const QString text = textladen(QStringLiteral("Schnittstelle"), QStringLiteral("ursache"),
                                       QString::fromLatin1(art.schluessel), {});
        // Without the text table the German description is the best there is.
        return text.isEmpty() ? fehler.beschreibung() : einsetzen(text, *port);
    }
    return fehler.beschreibung();
}
