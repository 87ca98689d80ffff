/*
 * Derives moisture and dry matter from a curve and a reading, and separately stores one dry matter
 * in many weighings as a single unit.
 */
#include "moisture/feuchteeditor.h"

#include "evaluation/kalibrierkurve.h"
#include "frame/datenbestand.h"
#include "frame/folgewerte.h"
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/werte.h"

namespace feuchteeditor {

Neuwerte neuberechnen(int kalibrierung, Currency messwert) {
    const Feuchteergebnis ergebnis = BerechnenFM(kalibrierung, messwert, {});
    Neuwerte neu{ergebnis.feuchte, {}, ergebnis.ohnePunkte};
    // A moisture of 14.5 gives a dry matter of 85.5.
    if (neu.feuchte > Currency()) neu.trockenmasse = Currency::ausGanzzahl(100) - neu.feuchte;
    return neu;
}

int trockenmasseSchreiben(const QList<int>& wiegungen, Currency ftm) {
    const QString datei = wiegungsdatenbank();
    db::Transaktion transaktion(datei);
    int geschrieben = 0;
    for (int lnummer : wiegungen) {
        // Only keys found in the table are counted; one listed twice is written and counted twice.
        if (db::sqliteWert(datei, QStringLiteral("SELECT 1 FROM Wiegungen WHERE Lnummer = ?"),
                           {lnummer})
                .isNull())
            continue;
        db::sqliteAbfrage(datei, QStringLiteral("UPDATE Wiegungen SET FTM = ? WHERE Lnummer = ?"),
                          {QVariant::fromValue(ftm), lnummer});
        ++geschrieben;
    }
    // Has to run before the commit, so that FTM and the figures depending on it become visible
    // together.
    folgewerteAbgleichen(datei, wiegungen);
    transaktion.commit();
    return geschrieben;
}

} // namespace feuchteeditor
