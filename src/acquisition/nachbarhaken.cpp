#include "acquisition/nachbarhaken.h"

#include "mainwindow/haupt.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"

namespace nachbarhaken {

void sortierungspeichern(const QString& schluessel, const QString& wert) {
    try {
        SaveSetting(anwendung::titel, QStringLiteral("Grd_Sortierung"), schluessel, wert);
    } catch (const Fehler&) {
    }
}

void ladenwiegungen(Haupt&) {}
void filteralle(Haupt&) {}

void funkempfangZuruecksetzen(Haupt&) {}

Currency BerechnenFM(Currency, Currency, Currency) {
    return {};
}

void berechnenprotokoll(short) {}

} // namespace nachbarhaken
