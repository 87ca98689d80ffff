#include "mainwindow/sortierung.h"

#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"

namespace {
const QString abschnitt = QStringLiteral("Grd_Sortierung");
}

QString sortierungladen(const QString& schluessel, const QString& vorgabe) {
    try {
        return GetSetting(anwendung::titel, abschnitt, schluessel, vorgabe).toString();
    } catch (const Fehler&) {
        return {};
    }
}

void sortierungspeichern(const QString& schluessel, const QString& wert) {
    try {
        SaveSetting(anwendung::titel, abschnitt, schluessel, wert);
    } catch (const Fehler&) {
    }
}
