/*
 * Stores one setting through SaveSetting inside datenSchreiben(), which is given the name of the
 * settings file for its report.
 */
#include "frame/benutzerwert.h"

#include "frame/datenschreiben.h"
#include "platform/anwendung.h"
#include "platform/registrierung.h"

void benutzerwertSpeichern(const QString& abschnitt, const QString& schluessel,
                           const QVariant& wert) {
    datenSchreiben(benutzerwertdatei(anwendung::titel),
                   [&] { SaveSetting(anwendung::titel, abschnitt, schluessel, wert); });
}
