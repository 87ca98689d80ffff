#pragma once

#include "platform/datensatzgruppe.h"
#include "platform/fehler.h"

#include <QVariant>

// The built-in printouts' one error rule: a step that meets a missing value (error 94) is
// passed over and the printout goes on with the next; any other error ends the printout.
template <class Schritt> void nullschritt(Schritt&& s) {
    try {
        s();
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::leerwert) throw;
    }
}

// A field's value; a missing one raises error 94.
inline QVariant feldwert(const Datensatzgruppe& zeilen, const QString& name) {
    QVariant wert = zeilen.field(name);
    if (wert.isNull()) throw Fehler(fehlernummer::nullUnzulaessig);
    return wert;
}
