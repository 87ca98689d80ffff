/*
 * Holds the device values in use for this run: the start copies them from the settings, and a
 * search's find overwrites one and passes it to the store.
 */
#include "acquisition/geraetefund.h"

#include "frame/einstellungswerte.h"

void Geraetefund::gespeicherteUebernehmen() {
    m_waagentyp = einstellungen.waagentyp;
    m_waagenport = einstellungen.portwaage;
    m_ampelport = einstellungen.ampelport;
}

void Geraetefund::gefunden(short& feld, const QString& spalte, short wert) {
    feld = wert;
    // Without a store the value changes for this run only; calling an empty std::function would
    // throw.
    if (m_speicher) m_speicher(spalte, wert);
}

void Geraetefund::waagentypGefunden(short typ) {
    gefunden(m_waagentyp, QStringLiteral("Waage"), typ);
}

void Geraetefund::waagenportGefunden(short port) {
    gefunden(m_waagenport, QStringLiteral("Portwaage"), port);
}

void Geraetefund::ampelportGefunden(short port) {
    gefunden(m_ampelport, QStringLiteral("ampelcomport"), port);
}
