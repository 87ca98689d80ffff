/*
 * Turns a stored direction and the setting into an entry flag, from which the short text and both
 * SQL fragments are derived.
 */
#include "frame/richtung.h"

#include "frame/texte.h"
#include "platform/sqltext.h"

namespace richtung {

bool istEingang(const QVariant& richtung, short richtunglinks) {
    const bool null = !richtung.isNull() && richtung.toInt() == 0;
    // Setting 1 inverts the test: a stored 0 then gives false, while 1 and a NULL give true.
    return null != (richtunglinks == 1);
}

QString kurztext(bool eingang) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("liste"),
                     eingang ? QStringLiteral("19") : QStringLiteral("20"));
}

QString bedingung(bool eingang, short richtunglinks) {
    return QStringLiteral("Richtung = ") +
           (istEingang(0, richtunglinks) == eingang ? QStringLiteral("0") : QStringLiteral("1"));
}

QString textspalte(short richtunglinks) {
    return QStringLiteral("CASE WHEN Wiegungen.Richtung = 0 THEN %1 ELSE %2 END")
        .arg(sqlText(kurztext(istEingang(0, richtunglinks))),
             sqlText(kurztext(istEingang(1, richtunglinks))));
}

} // namespace richtung
