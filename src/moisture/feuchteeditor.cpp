#include "moisture/feuchteeditor.h"

#include "evaluation/kalibrierkurve.h"
#include "frame/datenbestand.h"
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/werte.h"

namespace feuchteeditor {

Neuwerte neuberechnen(int kalibrierung, Currency messwert) {
    const Feuchteergebnis ergebnis = BerechnenFM(kalibrierung, messwert, {});
    Neuwerte neu{ergebnis.feuchte, {}, ergebnis.ohnePunkte};
    if (neu.feuchte > Currency()) neu.trockenmasse = Currency::ausGanzzahl(100) - neu.feuchte;
    return neu;
}

int trockenmasseSchreiben(const QList<int>& wiegungen, Currency ftm) {
    const QString datei = wiegungsdatenbank();
    db::Transaktion transaktion(datei);
    int geschrieben = 0;
    for (int lnummer : wiegungen) {
        QSqlQuery zeile = db::sqliteAbfrage(
            datei, QStringLiteral("SELECT Nettogewicht FROM Wiegungen WHERE Lnummer = ?"),
            {lnummer});
        if (!zeile.next()) continue;
        const QVariant netto = zeile.value(0);
        zeile.finish();
        QString sql = QStringLiteral("UPDATE Wiegungen SET FTM = ?");
        QVariantList werte{QVariant::fromValue(ftm)};
        if (!netto.isNull()) {
            sql += QStringLiteral(", NettoTM = ?");
            werte << QVariant::fromValue(
                Currency::ausDouble(CCur(netto).alsDouble() * ftm.alsDouble() / 100));
        }
        db::sqliteAbfrage(datei, sql + QStringLiteral(" WHERE Lnummer = ?"), werte << lnummer);
        ++geschrieben;
    }
    transaktion.commit();
    return geschrieben;
}

} // namespace feuchteeditor
