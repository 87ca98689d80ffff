#include "acquisition/gehalteneeinstellungen.h"

#include "acquisition/wiegeanzeige.h"
#include "frame/datenbestand.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"

#include <QDir>

namespace {

// The row through the main window's settings view, as the device steps have always written it;
// the device search and the scale tick go on: another program's lock is met at once, not waited
// for.
void schreiben(const std::pair<QString, short>& wert) {
    const db::OhneWarten sofort(hauptdatenbank());
    Datenansicht* ansicht = datenbestand().datEinstellungen;
    ansicht->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    ansicht->refresh();
    Datensatzgruppe& zeile = ansicht->recordset();
    zeile.moveFirst();
    zeile.edit();
    try {
        zeile.setField(wert.first, wert.second);
        zeile.update();
    } catch (const Fehler&) {
        if (zeile.isEditing()) zeile.cancelUpdate();
        throw;
    }
}

} // namespace

GehalteneEinstellungen::GehalteneEinstellungen(Wiegeanzeige& anzeige, QObject* parent)
    : QObject(parent), m_anzeige(anzeige) {
    m_takt.setEnabled(false);
    m_takt.setInterval(1000);
    connect(&m_takt, &Zeitgeber::timer, this,
            [this] { ereignisAusfuehren([this] { nachholen(); }); });
}

void GehalteneEinstellungen::melden(const char* schluessel, const std::pair<QString, short>& wert) {
    const QString text = textladen(QStringLiteral("haupt"), QStringLiteral("einstellungWartet"),
                                   QString::fromLatin1(schluessel))
                             .arg(QStringLiteral("%1 = %2").arg(wert.first).arg(wert.second),
                                  QDir::toNativeSeparators(hauptdatenbank()));
    m_anzeige.infoSetzen(u' ' + text);
    protokollschreiben(text);
}

void GehalteneEinstellungen::speichern(const QString& spalte, short wert) {
    // A later value of the same column replaces the one kept.
    m_gehalten.removeIf([&](const auto& gehalten) { return gehalten.first == spalte; });
    const std::pair<QString, short> neu{spalte, wert};
    if (m_gehalten.isEmpty()) {
        try {
            schreiben(neu);
            return;
        } catch (const Fehler& fehler) {
            if (!fehler.gesperrt()) throw;
        }
    }
    m_gehalten.append(neu);
    melden("info", neu);
    m_takt.setEnabled(true);
}

void GehalteneEinstellungen::nachholen() {
    while (!m_gehalten.isEmpty()) {
        const std::pair<QString, short> wert = m_gehalten.first();
        try {
            schreiben(wert);
        } catch (const Fehler& fehler) {
            if (fehler.gesperrt()) return;
            // Another failure is the value's end: logged, and not tried again.
            m_gehalten.removeFirst();
            schrittfehlerProtokollieren(fehler, std::source_location::current());
            continue;
        }
        m_gehalten.removeFirst();
        melden("durch", wert);
    }
    m_takt.setEnabled(false);
}
