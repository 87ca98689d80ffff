#pragma once

#include <QString>
#include <functional>
#include <utility>

// What the devices use this run, apart from the stored settings: the scale's kind, the scale's
// port (the amplifier's channel) and the relay box's port. The start takes them from the stored
// settings; a search that finds another uses it from then on and has it stored in the settings
// row. Everyone who needs the device in use asks here; the settings window shows and edits the
// stored values, and what it saves is used from the next start.
class Geraetefund {
public:
    // Stores a found value in the row's column; it may raise.
    using Speicher = std::function<void(const QString& spalte, short wert)>;
    explicit Geraetefund(Speicher speicher = {}) : m_speicher(std::move(speicher)) {}

    short waagentyp() const { return m_waagentyp; }
    short waagenport() const { return m_waagenport; }
    short ampelport() const { return m_ampelport; }

    // The start: the values stored in the settings.
    void gespeicherteUebernehmen();

    // Found this run: in use at once, then stored; a failure of the store is raised with the
    // value in use.
    void waagentypGefunden(short typ);
    void waagenportGefunden(short port);
    void ampelportGefunden(short port);

private:
    void gefunden(short& feld, const QString& spalte, short wert);

    Speicher m_speicher;
    short m_waagentyp = 0;
    short m_waagenport = 0;
    short m_ampelport = 0;
};
