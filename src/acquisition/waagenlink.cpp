/*
 * Holds the single link state and averaging state, registers a function that sets both back to
 * their initial values, and looks up the link's texts.
 */
#include "acquisition/waagenlink.h"

#include "frame/texte.h"
#include "platform/prozesszustand.h"

Waagenlink waagenlink;
Waagenzustand waage;

namespace {
const bool waagenlinkZuruecksetzbar = prozesszustand::anmelden([] {
    waagenlink = {};
    waage = {};
});
} // namespace

QString waagenlinktext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("waagenlink"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}
