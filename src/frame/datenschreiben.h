#pragma once

#include "frame/ausgabehinweis.h"
#include "platform/fehler.h"

#include <QString>

// A write of data that the program goes on without when it fails (a picture, an export, a mark,
// a moisture reading, a clean-up) is never passed over in silence: it runs here, and a failure
// is told as schreibfehlerHinweisen tells it (frame/ausgabehinweis.h); the caller learns false,
// so that it shows nothing as stored that is not.
template <class Schreiben>
bool datenSchreiben(const QString& datei, Schreiben&& schreiben, const QString& schluessel = {}) {
    try {
        schreiben();
        return true;
    } catch (const Fehler& fehler) {
        schreibfehlerHinweisen(datei, fehler, schluessel);
        return false;
    }
}
