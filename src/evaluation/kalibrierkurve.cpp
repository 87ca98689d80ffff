#include "evaluation/kalibrierkurve.h"

#include "frame/datenbestand.h"
#include "frame/eingebautezeilen.h"
#include "frame/hilfsfunktionen.h"
#include "platform/abfrage.h"
#include "platform/fehler.h"
#include "platform/werte.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// The largest moisture a line may give; above it the reading lies outside any sensible curve.
constexpr Currency hoechstefeuchte = Currency::ausZehntausendsteln(999000);

} // namespace

Kalibrierkurve::Kalibrierkurve(QList<Punkt> punkte) : m_punkte(std::move(punkte)) {
    std::stable_sort(m_punkte.begin(), m_punkte.end(),
                     [](const Punkt& a, const Punkt& b) { return a.messwert < b.messwert; });
}

Kalibrierkurve Kalibrierkurve::lesen(int lnummer) {
    QSqlQuery abfrage =
        db::sqliteAbfrage(wiegungsdatenbank(),
                          QStringLiteral("SELECT Messwert, Feuchtigkeit FROM Kalibrierungswerte "
                                         "WHERE Kalibrierung = ? ORDER BY Messwert"),
                          {lnummer});
    QList<Punkt> punkte;
    while (abfrage.next())
        punkte.append({CCur(abfrage.value(0)), CCur(abfrage.value(1))});
    return Kalibrierkurve(std::move(punkte));
}

Currency Kalibrierkurve::feuchte(Currency messwert) const {
    if (messwert == Currency() || m_punkte.isEmpty()) return {};
    try {
        const auto treffer = std::find_if(m_punkte.begin(), m_punkte.end(),
                                          [&](const Punkt& p) { return messwert <= p.messwert; });
        if (treffer != m_punkte.end() && treffer->messwert == messwert) {
            Currency eigene = treffer->feuchtigkeit;
            return rundenhundertstel(eigene);
        }
        if (m_punkte.size() == 1) return {};
        // Below the first point the first two points make the line; above the last, the last two.
        const qsizetype oben = treffer == m_punkte.end()     ? m_punkte.size() - 1
                               : treffer == m_punkte.begin() ? 1
                                                             : treffer - m_punkte.begin();
        return geradenwert(m_punkte[oben - 1], m_punkte[oben], messwert);
    } catch (const Fehler&) {
        return {};
    }
}

Currency Kalibrierkurve::geradenwert(const Punkt& unten, const Punkt& oben,
                                     Currency messwert) const {
    const double steigung = (oben.feuchtigkeit - unten.feuchtigkeit).alsDouble() /
                            (oben.messwert - unten.messwert).alsDouble();
    // Two points of one reading give no slope; Currency::ausDouble refuses the infinity.
    Currency wert = Currency::ausDouble(unten.feuchtigkeit.alsDouble() +
                                        (messwert - unten.messwert).alsDouble() * steigung);
    rundenhundertstel(wert);
    return wert > hoechstefeuchte ? Currency() : wert;
}

Feuchteergebnis BerechnenFM(int LNrKalibrierung, Currency dblMesswert, Currency) {
    if (dblMesswert == Currency() || LNrKalibrierung == eingebautezeilen.kalibrierungaktiv)
        return {};
    try {
        const Kalibrierkurve kurve = Kalibrierkurve::lesen(LNrKalibrierung);
        return {kurve.feuchte(dblMesswert), kurve.leer()};
    } catch (const Fehler& fehler) {
        // A curve that cannot be read gives 0 as one without points does; the log says why.
        schrittfehlerProtokollieren(fehler, std::source_location::current());
        return {};
    }
}
